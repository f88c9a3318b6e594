#include "library/SongSearch.h"

#include <algorithm>
#include <cstdint>

namespace {

// Full-width katakana for the half-width ones U+FF66 (ｦ) to U+FF9D (ﾝ).
constexpr char32_t kHalfWidthKana[] = {
    0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5, 0x30E7, 0x30C3, 0x30FC, 0x30A2,
    0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9,
    0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD, 0x30CE,
    0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6,
    0x30E8, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3};

// Half-width punctuation U+FF61 to U+FF65: 。「」、・
constexpr char32_t kHalfWidthPunctuation[] = {0x3002, 0x300C, 0x300D, 0x3001, 0x30FB};

constexpr char32_t kVoicedMarks[] = {0xFF9E, 0x3099};      // half-width and combining
constexpr char32_t kSemiVoicedMarks[] = {0xFF9F, 0x309A};  // half-width and combining

template <size_t N>
bool isOneOf(char32_t c, const char32_t (&set)[N]) {
    return std::find(std::begin(set), std::end(set), c) != std::end(set);
}

// Hiragana that a voiced mark turns into the next code point: か to と (but not the small つ)
// and は to ほ.
bool takesVoicedMark(char32_t c) {
    if (c >= 0x304B && c <= 0x3062) return c % 2 == 1;  // か..ぢ: voiceless ones are odd
    if (c >= 0x3064 && c <= 0x3069) return c % 2 == 0;  // つ て と
    return c >= 0x306F && c <= 0x307D && (c - 0x306F) % 3 == 0;
}

bool takesSemiVoicedMark(char32_t c) {
    return c >= 0x306F && c <= 0x307D && (c - 0x306F) % 3 == 0;
}

char32_t foldCodePoint(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 0x20;
    if (c >= 0xFF01 && c <= 0xFF5E) return foldCodePoint(c - 0xFF01 + 0x21);
    if (c == 0x3000) return ' ';
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c >= 0xFF61 && c <= 0xFF65) return foldCodePoint(kHalfWidthPunctuation[c - 0xFF61]);
    if (c >= 0xFF66 && c <= 0xFF9D) return foldCodePoint(kHalfWidthKana[c - 0xFF66]);
    if (c == 0xFF9E) return 0x309B;
    if (c == 0xFF9F) return 0x309C;
    if (c >= 0x30A1 && c <= 0x30F6) return c - 0x60;
    if (c == 0x30FD || c == 0x30FE) return c - 0x60;
    return c;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Decodes the code point at `at`, moving `at` past it; false (and `at` one byte on) for a byte
// that does not start a well-formed sequence.
bool decode(std::string_view text, size_t& at, char32_t& c) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    if (length == 0 || at + length > text.size()) {
        ++at;
        return false;
    }
    c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            ++at;
            return false;
        }
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    // Over-long forms and surrogates are not text.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kLeast[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++at;
        return false;
    }
    at += length;
    return true;
}

}  // namespace

std::string SongSearch::fold(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    char32_t last = 0;  // the last code point written, 0 after a byte that is no text
    size_t lastAt = 0;  // where it starts in `out`
    for (size_t at = 0; at < text.size();) {
        const size_t start = at;
        char32_t c = 0;
        if (!decode(text, at, c)) {
            out += text[start];
            last = 0;
            continue;
        }
        // A mark after a kana that takes it makes one voiced kana, as the full-width forms are.
        const bool voiced = isOneOf(c, kVoicedMarks), semiVoiced = isOneOf(c, kSemiVoicedMarks);
        if ((voiced && (takesVoicedMark(last) || last == 0x3046)) ||
            (semiVoiced && takesSemiVoicedMark(last))) {
            const char32_t joined = last == 0x3046 ? 0x3094 : last + (voiced ? 1 : 2);
            out.resize(lastAt);
            appendUtf8(out, joined);
            last = 0;
            continue;
        }
        last = foldCodePoint(c);
        lastAt = out.size();
        appendUtf8(out, last);
    }
    return out;
}

SongSearch::SongSearch(const std::vector<Genre>& genres) : genres_(genres) {
    size_t count = 0;
    for (const Genre& genre : genres) count += genre.songs.size();
    entries_.reserve(count);
    for (size_t g = 0; g < genres.size(); ++g) {
        const std::string genreName = fold(genres[g].name);
        for (size_t s = 0; s < genres[g].songs.size(); ++s) {
            const Song& song = genres[g].songs[s];
            Entry entry;
            entry.begin = folded_.size();
            for (const std::string* text : {&song.title, &song.subtitle, &genreName, &song.fileName}) {
                folded_ += text == &genreName ? genreName : fold(*text);
                folded_ += '\0';
            }
            entry.length = folded_.size() - entry.begin;
            entry.match = {int(g), int(s)};
            entries_.push_back(entry);
        }
    }
}

std::vector<SongSearch::Match> SongSearch::find(std::string_view text, int order) const {
    std::string wanted = fold(text);
    // A NUL would match across two of a song's texts.
    std::erase(wanted, '\0');
    const std::string_view all(folded_);
    std::vector<Match> found;
    for (const Entry& entry : entries_) {
        if (all.substr(entry.begin, entry.length).find(wanted) != std::string_view::npos)
            found.push_back(entry.match);
    }
    const auto song = [this](const Match& m) -> const Song& {
        return genres_[size_t(m.genre)].songs[size_t(m.song)];
    };
    if (order == 1) {
        std::stable_sort(found.begin(), found.end(), [&](const Match& a, const Match& b) {
            return Song::compareFileAcsending(song(a), song(b));
        });
    } else if (order == 2) {
        std::stable_sort(found.begin(), found.end(), [&](const Match& a, const Match& b) {
            return Song::compareNameAcsending(song(a), song(b));
        });
    }
    return found;
}
