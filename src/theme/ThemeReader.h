#pragma once
// The loaded theme: every screen reads its pictures, fonts, sounds and dancers from here by
// fixed part index. Theme files are CSV-like text read whole and then line by line; a reading
// starts with `clear` and refills everything. Main thread only; the open-file slots make it
// non-reentrant.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"
#include "engine/GraphicsDevice.h"
#include "text/TextFile.h"
#include "theme/ThemeCatalogue.h"
#include "theme/ThemeParts.h"

/// Something a theme author may want to hear about; the game never reports these, tools may
/// collect them through `ThemeReader::setProblemLog`.
struct ThemeProblem {
    enum class Kind {
        MissingFile,     ///< a "#PARTS" line names a file that does not exist
        UnknownPart,     ///< a "#PARTS" name outside the catalogue
        UnknownFont,     ///< a "#FONT" name outside the four styles
        MissingInclude,  ///< a part, song select or sound file named by the master or an include that cannot
                         ///< be read
    };
    Kind kind = Kind::MissingFile;
    std::string themeFile;  ///< the definition file holding the line
    int line = 0;           ///< 1-based line number in `themeFile`
    std::string name;       ///< the missing path, or the unknown name
};

class ThemeReader {
  public:
    static constexpr int kFontCount = 4;
    static constexpr int kOpaqueRectCount = 4;
    static constexpr int kDancerCount = 5;
    static constexpr int kFileSlots = 16;
    /// Files one reading call (`parse` or any other) may open in all, its own included. Each include level
    /// reads its file again, so a file including itself more than once would otherwise take exponential time
    /// before the slots run out; real themes open a few dozen files.
    static constexpr int kMaxFilesPerReading = 1024;

    /// The instance, created cleared on first use.
    static ThemeReader* getInstance();
    static void destroyInstance();

    /// Reads "<directory>/theme/default/default.csv" (or the built-in theme) and then computes the
    /// opaque rectangles of the four drum parts.
    void checkDirectory(std::string directory);
    /// Clears the theme and reads the master file at `path`, falling back to the built-in
    /// "theme/default/default.csv" from the application's files; then the dancer files. False
    /// when neither master opens (the theme stays cleared).
    bool parse(const std::string& path);
    /// Reads one part file; false when it cannot be opened.
    bool parseSingle(const std::string& path);
    /// Reads the song select file, which has the grammar of a part file.
    bool parseSongSelect(const std::string& path);
    /// Reads one sound file; false when it cannot be opened.
    bool parseSound(const std::string& path);
    /// Reads one dancer file into `dancers[index]` (0 to 4); false when it cannot be opened.
    bool parseDancer(const std::string& path, int index);

    /// Reads the regular file `path` whole into the lowest free slot: a path beginning with "/"
    /// as it is, any other through the engine's search paths (where an empty file fails). A
    /// UTF-8 byte-order mark is skipped. Returns the slot index, or −1.
    int openFile(const std::string& path);
    /// The next line of `handle`, whole and without its line feed; false at the end or for a
    /// handle that is not open. The view stays valid until the slot is closed.
    bool readFile(std::string_view& line, int handle);
    /// Frees the slot `handle`; out-of-range handles are ignored.
    void closeFile(int handle);

    /// The director's window size (design units) ÷ `resolution` on each axis; an axis whose
    /// resolution is 0 gets 1.
    engine::Size getScale() const;
    /// The same for a given window size.
    engine::Size getScale(engine::Size window) const;
    /// The opaque area of the picture at `path` in image pixels (y down), widened to even
    /// sizes where the picture allows; zero when it cannot be decoded or is fully transparent.
    /// Decodes through the active engine back end.
    engine::Rect getImageRect(const std::string& path);

    /// Resets every field to its default (the file slots excepted).
    void clear();

    /// The part `which` of `parts`.
    ImageParts& part(ThemePart which) { return parts[static_cast<int>(which)]; }
    const ImageParts& part(ThemePart which) const { return parts[static_cast<int>(which)]; }

    /// Collects problems of later readings into `log` (null stops collecting). Not owned.
    void setProblemLog(std::vector<ThemeProblem>* log) { problemLog_ = log; }

    std::string themeId;
    std::string themeName;
    engine::Size resolution;
    engine::Vec2 bgScrollSpeed;
    std::array<ImageParts, kThemePartCount> parts;
    std::array<FontParts, kFontCount> fonts;
    /// For "MTAIKO", "MTAIKO_RED", "MTAIKO_BLUE", "MTAIKO_FLOWER", in image pixels.
    std::array<engine::Rect, kOpaqueRectCount> opaqueRects;
    // Parse state: the latest values read, copied into each part as its "#PARTS" line is read.
    engine::Color4B partColor{0, 0, 0, 255};
    std::array<int32_t, 2> noteBound{};
    int32_t animInterval = 0;
    int32_t targetArea = 0;
    engine::Size stretchRate;
    float numberSpacing = 1.f;
    float mobJumpHeight = 0.f;
    std::array<DancerAnimation, kDancerCount> dancers;
    std::string donSound;
    std::string kaSound;
    std::string balloonSound;
    /// Played when the branch in force goes up, or down.
    std::string branchUpSound;
    std::string branchDownSound;
    ComboSE fullComboVoice;
    std::vector<ComboSE> comboVoices;

  private:
    struct FileSlot {
        TextFile data;
        bool open = false;
    };

    class LineReader;

    ThemeReader();
    bool readMaster(int handle, const std::string& directory, const std::string& master);
    void reportMissingInclude(const std::string& file, const std::string& from, int lineNo);
    void readPartLine(std::string_view value, const std::string& directory, const std::string& path,
                      int lineNo);
    void readFontLine(std::string_view value, const std::string& directory, const std::string& path,
                      int lineNo);
    void report(ThemeProblem::Kind kind, const std::string& path, int lineNo, std::string name);
    // Opens a file named inside a theme file, within the reading's allowance.
    int openNested(const std::string& path);

    std::array<FileSlot, kFileSlots> files;
    bool targetAreaLine_ = false;  // the previous part-file line was "#TARGETAREA"
    int readingDepth_ = 0;         // reading calls in progress
    int filesLeft_ = 0;
    std::vector<ThemeProblem>* problemLog_ = nullptr;
};

/// The opaque area of a decoded picture, as `ThemeReader::getImageRect` gives it.
engine::Rect opaqueImageRect(const engine::Image& image);
