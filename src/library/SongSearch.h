#pragma once
// Finding songs by a typed text. A song matches when the text is found in its title, subtitle,
// genre name or chart file name, with letter case, full-width and half-width forms and hiragana
// and katakana folded together, so "ｔａｉｋｏ", "TAIKO" and "taiko" find the same songs, and so
// do "さくら", "サクラ" and "ｻｸﾗ". The library's texts are folded once, when the search is made,
// so each keystroke only compares bytes.

#include <string>
#include <string_view>
#include <vector>

#include "library/Genre.h"

class SongSearch {
  public:
    /// One found song: its genre's index in the library and its index in that genre.
    struct Match {
        int genre = 0;
        int song = 0;
        bool operator==(const Match&) const = default;
    };

    /// `text` (UTF-8) folded for comparing: ASCII and Latin-1 capitals to small letters,
    /// full-width ASCII and the ideographic space to ASCII, half-width katakana (with a following
    /// voiced or semi-voiced mark joined) and katakana to hiragana. Bytes that are no UTF-8 are
    /// kept as they are.
    static std::string fold(std::string_view text);

    /// Folds the texts of every song of `genres`; the genres must outlive the search and not
    /// change while it is used.
    explicit SongSearch(const std::vector<Genre>& genres);

    /// The songs matching `text`, in the order song select shows them for song order `order`:
    /// genre by genre as the library stands, then, for order 1 by file name and for order 2 by
    /// title, sorted by that key across genres (ties keep the library's order). An empty text
    /// matches every song.
    std::vector<Match> find(std::string_view text, int order) const;

    /// Songs searched.
    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        size_t begin = 0;  // of the song's folded texts in `folded_`
        size_t length = 0;
        Match match;
    };
    const std::vector<Genre>& genres_;
    std::string folded_;  // every song's folded texts, each separated by a NUL byte
    std::vector<Entry> entries_;
};
