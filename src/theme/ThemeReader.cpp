/*
 * Loads a theme from line-based text files into the fields of one shared object. `checkDirectory`
 * calls `parse`, which clears the old theme, opens the given or the built-in master and follows
 * the files it names; dancer files come last, because part lines supply their paths. The parse
 * methods open files through `openNested` and read them with a `LineReader`, which closes them
 * again. Commands such as "#ANIMINTERVAL" set fields that later "#PARTS" lines copy, so the order
 * of lines and files matters. Finally the drum pictures are decoded to find their opaque areas.
 */
#include "theme/ThemeReader.h"

#include <algorithm>
#include <string_view>

#include "chart/Encoding.h"
#include "engine/Backend.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "text/AsciiText.h"
#include "text/PathText.h"
#include "text/TextNumbers.h"
#include "text/TextSplit.h"
#include "theme/ThemeLine.h"

using themeline::commandValue;
using themeline::splitKeepingFields;

namespace {

ThemeReader* instance = nullptr;

constexpr const char* kBuiltInMaster = "theme/default/default.csv";
constexpr const char* kBuiltInDirectory = "theme/default/";

// Keeps the low eight bits rather than clamping: 256 becomes 0 and -1 becomes 255.
uint8_t lowByte(int32_t value) {
    return static_cast<uint8_t>(static_cast<uint32_t>(value) & 0xFFu);
}

}  // namespace

void ImageParts::clear() {
    *this = ImageParts();
}

void FontParts::clear() {
    *this = FontParts();
}

void DancerAnimation::clear() {
    *this = DancerAnimation();
}

// Reads lines of one open file, each stripped, and closes the file when done.
class ThemeReader::LineReader {
  public:
    // Takes over an already open handle. The raised depth tells `openNested` that files opened
    // meanwhile belong to the same reading and share its allowance.
    LineReader(ThemeReader& reader, int handle) : reader_(reader), handle_(handle) {
        ++reader_.readingDepth_;
    }
    // Frees the slot on whichever path the parse method is left; views handed out by `next` must
    // not be used afterwards.
    ~LineReader() {
        reader_.closeFile(handle_);
        --reader_.readingDepth_;
    }
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    /// The next stripped line; false at the end.
    bool next(std::string_view& line) {
        if (!reader_.readFile(line, handle_)) return false;
        ++lineNo_;
        line = trimAscii(line);
        return true;
    }
    int lineNo() const { return lineNo_; }

  private:
    ThemeReader& reader_;
    int handle_;
    int lineNo_ = 0;
};

ThemeReader* ThemeReader::getInstance() {
    if (!instance) instance = new ThemeReader();
    return instance;
}

void ThemeReader::destroyInstance() {
    delete instance;
    instance = nullptr;
}

ThemeReader::ThemeReader() {
    clear();
}

void ThemeReader::clear() {
    themeId.clear();
    themeName.clear();
    resolution = {};
    bgScrollSpeed = {};
    for (auto& p : parts) p.clear();
    for (auto& f : fonts) f.clear();
    opaqueRects = {};
    partColor = {0, 0, 0, 255};
    noteBound = {};
    animInterval = 0;
    targetArea = 0;
    stretchRate = {};
    numberSpacing = 1.f;
    mobJumpHeight = 0.f;
    for (auto& d : dancers) d.clear();
    donSound.clear();
    kaSound.clear();
    balloonSound.clear();
    branchUpSound.clear();
    branchDownSound.clear();
    fullComboVoice = {};
    comboVoices.clear();
    targetAreaLine_ = false;
}

// ---- file slots

int ThemeReader::openFile(const std::string& path) {
    // An including file keeps its slot while the files it names are read, so the number of slots
    // also limits how deep includes can nest.
    auto slot = std::find_if(files.begin(), files.end(), [](const FileSlot& s) { return !s.open; });
    if (slot == files.end() || path.empty()) return -1;
    const bool absolute = path[0] == '/';
    const std::string full = absolute ? path : engine::FileUtils::getInstance().fullPathForFilename(path);
    if (full.empty() || !slot->data.open(full)) return -1;
    if (!absolute && slot->data.bytes().empty()) return -1;
    slot->open = true;
    return static_cast<int>(slot - files.begin());
}

bool ThemeReader::readFile(std::string_view& line, int handle) {
    if (handle < 0 || handle >= kFileSlots || !files[handle].open) return false;
    return files[handle].data.nextLine(line);
}

void ThemeReader::closeFile(int handle) {
    if (handle < 0 || handle >= kFileSlots) return;
    files[handle].open = false;
    files[handle].data.assign(std::string());
}

// The allowance is refilled only when no `LineReader` is alive, that is, at the start of an
// outermost reading. Without that test an include cycle would renew its own allowance. Only files
// that really open are counted.
int ThemeReader::openNested(const std::string& path) {
    if (readingDepth_ == 0) filesLeft_ = kMaxFilesPerReading;
    if (filesLeft_ <= 0) return -1;
    int handle = openFile(path);
    if (handle >= 0) --filesLeft_;
    return handle;
}

void ThemeReader::reportMissingInclude(const std::string& file, const std::string& from, int lineNo) {
    // A file that is there but found no slot or allowance left ends an include cycle: no fault.
    if (!engine::FileUtils::getInstance().isFileExist(file))
        report(ThemeProblem::Kind::MissingInclude, from, lineNo, file);
}

void ThemeReader::report(ThemeProblem::Kind kind, const std::string& path, int lineNo, std::string name) {
    if (problemLog_) problemLog_->push_back({kind, path, lineNo, std::move(name)});
}

// ---- reading

void ThemeReader::checkDirectory(std::string directory) {
    // The result can be ignored: a failed `parse` leaves the parts cleared, so the loop below
    // finds no files and the rectangles stay zero.
    parse(directory + "/theme/default/default.csv");
    constexpr ThemePart drums[kOpaqueRectCount] = {ThemePart::MTAIKO, ThemePart::MTAIKO_RED,
                                                   ThemePart::MTAIKO_BLUE, ThemePart::MTAIKO_FLOWER};
    for (int k = 0; k < kOpaqueRectCount; ++k) {
        const std::string& file = part(drums[k]).file;
        if (!file.empty()) opaqueRects[k] = getImageRect(file);
    }
}

bool ThemeReader::parse(const std::string& path) {
    clear();
    std::string directory = directoryOf(path);
    std::string master = path;
    int handle = openNested(path);
    if (handle < 0) {
        // Names inside a master are relative to its own folder, so the fallback has to replace
        // `directory` and `master` along with the handle.
        handle = openNested(kBuiltInMaster);
        directory = kBuiltInDirectory;
        master = kBuiltInMaster;
    }
    if (handle < 0) return false;
    return readMaster(handle, directory, master);
}

bool ThemeReader::readMaster(int handle, const std::string& directory, const std::string& master) {
    LineReader lines(*this, handle);
    std::string_view text;
    while (lines.next(text)) {
        if (!text.starts_with('#')) continue;
        if (auto v = commandValue(text, "#ZOVUZEVUV")) {
            auto tokens = splitSkippingEmpty(*v);
            if (!tokens.empty()) themeId = tokens[0];
        } else if (auto v = commandValue(text, "#NAME")) {
            auto tokens = splitSkippingEmpty(*v);
            if (!tokens.empty()) themeName = tokens[0];
        } else if (auto v = commandValue(text, "#RESOLUTION")) {
            const size_t comma = v->find(',');
            // Parsing stops at the comma, so "1280,720" gives 1280 here and 720 from the rest.
            // With no comma the height is 0, for which `getScale` uses a factor of 1.
            resolution = {parseDecimal(*v),
                          comma == std::string_view::npos ? 0.f : parseDecimal(v->substr(comma + 1))};
        } else if (auto v = commandValue(text, "#SINGLE")) {
            auto tokens = splitSkippingEmpty(*v);
            if (!tokens.empty() && !parseSingle(directory + tokens[0]))
                reportMissingInclude(directory + tokens[0], master, lines.lineNo());
        } else if (commandValue(text, "#COUPLE")) {
            // two-player layouts are not played
        } else if (auto v = commandValue(text, "#SONGSELECT")) {
            auto tokens = splitSkippingEmpty(*v);
            if (!tokens.empty() && !parseSongSelect(directory + tokens[0]))
                reportMissingInclude(directory + tokens[0], master, lines.lineNo());
        } else if (auto v = commandValue(text, "#SOUND")) {
            auto tokens = splitSkippingEmpty(*v);
            if (!tokens.empty() && !parseSound(directory + tokens[0]))
                reportMissingInclude(directory + tokens[0], master, lines.lineNo());
        }
    }
    // For a dancer part, `file` names a text file with the animation, not a picture. Reading waits
    // for the end of the master, since a later "#PARTS" line may replace the path. The dancer
    // entries of `ThemePart` must be consecutive. `lines` is still alive, so these files count
    // against the same allowance.
    for (int n = 0; n < kDancerCount; ++n) {
        const std::string& file = parts[static_cast<int>(ThemePart::DANCER_1) + n].file;
        if (!file.empty()) parseDancer(file, n);
    }
    return true;
}

bool ThemeReader::parseSongSelect(const std::string& path) {
    return parseSingle(path);
}

// The values set by commands are members, not locals: what an included file sets stays in force
// when the including file continues, and in part files read after it, until `clear`.
bool ThemeReader::parseSingle(const std::string& path) {
    int handle = openNested(path);
    if (handle < 0) return false;
    const std::string directory = directoryOf(path);
    LineReader lines(*this, handle);
    std::string_view text;
    while (lines.next(text)) {
        // Only the line directly after "#TARGETAREA" counts: if it starts with a comma, the area
        // goes back to 0. Even a blank line between them ends the effect. Being a member, the flag
        // also carries from the last line of an included file to the next line of the including
        // one.
        bool afterTargetArea = targetAreaLine_;
        targetAreaLine_ = false;
        if (afterTargetArea && text.starts_with(',')) targetArea = 0;
        if (!text.starts_with('#')) continue;
        if (auto v = commandValue(text, "#PARTS")) {
            readPartLine(*v, directory, path, lines.lineNo());
        } else if (auto v = commandValue(text, "#INCLUDE")) {
            auto tokens = splitSkippingEmpty(*v);
            // A file that includes itself recurses until the slots or the allowance run out; then
            // `openNested` gives -1 and the calls unwind.
            if (!tokens.empty() && !parseSingle(directory + tokens[0]))
                reportMissingInclude(directory + tokens[0], path, lines.lineNo());
        } else if (auto v = commandValue(text, "#COLOR")) {
            auto tokens = splitSkippingEmpty(*v);
            // Empty fields are skipped, so values move up: "255,,0" sets red to 255 and green to
            // 0. Channels without a value keep the previous colour.
            uint8_t* channels[4] = {&partColor.r, &partColor.g, &partColor.b, &partColor.a};
            for (size_t i = 0; i < tokens.size() && i < 4; ++i)
                *channels[i] = lowByte(parseInteger(tokens[i]));
        } else if (auto v = commandValue(text, "#BGSCROLLSPEED")) {
            auto tokens = splitSkippingEmpty(*v);
            if (tokens.size() > 0) bgScrollSpeed.x = parseDecimal(tokens[0]);
            if (tokens.size() > 1) bgScrollSpeed.y = parseDecimal(tokens[1]);
        } else if (auto v = commandValue(text, "#NOTEBOUND")) {
            auto tokens = splitSkippingEmpty(*v);
            for (size_t i = 0; i < tokens.size() && i < 2; ++i) noteBound[i] = parseInteger(tokens[i]);
        } else if (auto v = commandValue(text, "#FONT")) {
            readFontLine(*v, directory, path, lines.lineNo());
        } else if (auto v = commandValue(text, "#TARGETAREA")) {
            targetArea = parseInteger(*v);
            targetAreaLine_ = true;
        } else if (auto v = commandValue(text, "#ANIMINTERVAL")) {
            auto tokens = splitSkippingEmpty(*v);
            if (!tokens.empty()) animInterval = parseInteger(tokens[0]);
        } else if (auto v = commandValue(text, "#STRETCHRATE")) {
            auto tokens = splitSkippingEmpty(*v);
            if (tokens.size() > 0) stretchRate.width = parseDecimal(tokens[0]);
            if (tokens.size() > 1) stretchRate.height = parseDecimal(tokens[1]);
        } else if (auto v = commandValue(text, "#NUMBERSPACING")) {
            numberSpacing = parseDecimal(*v);
        } else if (auto v = commandValue(text, "#MOBJUMPHEIGHT")) {
            auto tokens = splitSkippingEmpty(*v);
            if (!tokens.empty()) mobJumpHeight = parseDecimal(tokens[0]);
        }
    }
    return true;
}

void ThemeReader::readPartLine(std::string_view value, const std::string& directory, const std::string& path,
                               int lineNo) {
    auto tokens = splitKeepingFields(value);
    if (tokens.empty()) return;
    int index = findThemePart(tokens[0]);
    if (index < 0) {
        report(ThemeProblem::Kind::UnknownPart, path, lineNo, tokens[0]);
        return;
    }
    ImageParts& p = parts[index];
    // Copied before the file is looked at, so these four are set even when the line names no file.
    // Commands further down do not change parts already read.
    p.animInterval = animInterval;
    p.stretchRate = stretchRate;
    p.numberSpacing = numberSpacing;
    p.color = partColor;
    if (tokens.size() > 1) {
        p.file = directory + textToUtf8(tokens[1]);
        if (!engine::FileUtils::getInstance().isFileExist(p.file)) {
            // An empty field names no file, so there is nothing to report.
            if (tokens[1].find_first_not_of(' ') != std::string::npos)
                report(ThemeProblem::Kind::MissingFile, path, lineNo, p.file);
            p.file.clear();
        }
    }
    float* numbers[6] = {&p.position.x,  &p.position.y, &p.size.width,
                         &p.size.height, &p.grid.width, &p.grid.height};
    // For "NOTE,note.png,10,20,64,64,4,2" token 2 gives x = 10 and token 7 gives 2 rows. An empty
    // field is a space here and reads as 0, while fields missing at the end of the line keep what
    // an earlier line for the part had set.
    for (size_t i = 2; i < tokens.size() && i < 8; ++i) *numbers[i - 2] = parseDecimal(tokens[i]);
}

void ThemeReader::readFontLine(std::string_view value, const std::string& directory, const std::string& path,
                               int lineNo) {
    auto tokens = splitKeepingFields(value);
    if (tokens.empty()) return;
    int index = findThemeFont(tokens[0]);
    if (index < 0) {
        report(ThemeProblem::Kind::UnknownFont, path, lineNo, tokens[0]);
        return;
    }
    FontParts& f = fonts[index];
    f.defined = true;
    // Unlike a part's picture, the font file is not looked up here, so `defined` says only that a
    // line named the style.
    if (tokens.size() > 1) f.file = directory + textToUtf8(tokens[1]);
    // The fifth value is read past: it has no use.
    float* numbers[6] = {&f.position.x, &f.position.y, nullptr, &f.fontSize, &f.outlineWidth, &f.spare};
    for (size_t i = 2; i < tokens.size() && i < 8; ++i) {
        if (numbers[i - 2]) *numbers[i - 2] = parseDecimal(tokens[i]);
    }
}

bool ThemeReader::parseSound(const std::string& path) {
    int handle = openNested(path);
    if (handle < 0) return false;
    const std::string directory = directoryOf(path);
    LineReader lines(*this, handle);
    std::string_view text;
    while (lines.next(text)) {
        if (!text.starts_with('#')) continue;
        auto v = commandValue(text, "#SE");
        if (!v) continue;
        auto tokens = splitKeepingFields(*v);
        if (tokens.size() < 2) continue;
        const std::string file = directory + textToUtf8(tokens[1]);
        const std::string& kind = tokens[0];
        if (kind == "DONG") {
            donSound = file;
        } else if (kind == "KA") {
            kaSound = file;
        } else if (kind == "BALLOON") {
            balloonSound = file;
        } else if (kind == "BRANCHUP") {
            branchUpSound = file;
        } else if (kind == "BRANCHDOWN") {
            branchDownSound = file;
        } else if (kind == "COMBOVOICE") {
            // Voices are added in file order, without sorting or dropping repeated counts; a line
            // without a count adds nothing.
            if (tokens.size() > 2) comboVoices.push_back({file, parseInteger(tokens[2])});
        } else if (kind == "FULLCOMBOVOICE") {
            // The delay is the fourth field: "FULLCOMBOVOICE,full.ogg,,500" gives 500. With fewer
            // fields the line is ignored.
            if (tokens.size() > 3) fullComboVoice = {file, parseInteger(tokens[3])};
        }
    }
    return true;
}

// Adds to `dancers[index]` without clearing it, so reading a second file into the same index
// outside `parse` would append its frames to the first one's.
bool ThemeReader::parseDancer(const std::string& path, int index) {
    if (index < 0 || index >= kDancerCount) return false;
    int handle = openNested(path);
    if (handle < 0) return false;
    DancerAnimation& dancer = dancers[index];
    dancer.directory = directoryOf(path);
    // Together with `image` and `grid` this is the state of the file: each "#FRAME" takes the
    // move, image and grid in force at its line. Frames before any "#MOVETYPE" go to move 0.
    int moveType = 0;
    std::string image;
    engine::Size grid{1.f, 1.f};
    LineReader lines(*this, handle);
    std::string_view text;
    while (lines.next(text)) {
        if (!text.starts_with('#')) continue;
        if (auto v = commandValue(text, "#LOOPBEAT")) {
            auto tokens = splitSkippingEmpty(*v);
            if (!tokens.empty()) dancer.loopBeat = parseDecimal(tokens[0]);
        } else if (auto v = commandValue(text, "#MOVETYPE")) {
            auto tokens = splitKeepingFields(*v);
            // Clamped because it indexes the three moves: "#MOVETYPE,7" selects move 2.
            if (!tokens.empty()) moveType = std::clamp(parseInteger(tokens[0]), 0, 2);
            dancer.moves[moveType].defined = true;
        } else if (auto v = commandValue(text, "#IMAGE")) {
            auto tokens = splitKeepingFields(*v);
            // Reset first, so an image line without cell counts means one cell and does not
            // inherit the previous image's grid.
            grid = {1.f, 1.f};
            if (tokens.size() > 0) image = tokens[0];
            if (tokens.size() > 1) grid.width = parseDecimal(tokens[1]);
            if (tokens.size() > 2) grid.height = parseDecimal(tokens[2]);
        } else if (auto v = commandValue(text, "#FRAME")) {
            auto tokens = splitKeepingFields(*v);
            DancerFrame frame{image, grid, 0, 0};
            if (tokens.size() > 0) frame.column = parseInteger(tokens[0]);
            if (tokens.size() > 1) frame.row = parseInteger(tokens[1]);
            dancer.moves[moveType].frames.push_back(std::move(frame));
        }
    }
    return true;
}

// ---- scale and opaque areas

engine::Size ThemeReader::getScale() const {
    return getScale(engine::Director::getInstance().getWinSize());
}

// A window 1920 wide over a resolution of 1280 gives 1.5. The zero test avoids a division by zero
// before a theme is loaded or when its master gives no resolution.
engine::Size ThemeReader::getScale(engine::Size window) const {
    return {resolution.width != 0.f ? window.width / resolution.width : 1.f,
            resolution.height != 0.f ? window.height / resolution.height : 1.f};
}

// A missing back end, an unreadable file and a failed decode give the same zero rectangle as a
// fully transparent picture, so callers cannot tell these apart.
engine::Rect ThemeReader::getImageRect(const std::string& path) {
    engine::Backend* backend = engine::Backend::active();
    if (!backend) return {};
    auto bytes = engine::FileUtils::getInstance().getDataFromFile(path);
    if (!bytes) return {};
    engine::Image image;
    if (!backend->decodeImage(std::vector<uint8_t>(bytes->begin(), bytes->end()), image)) return {};
    return opaqueImageRect(image);
}

engine::Rect opaqueImageRect(const engine::Image& image) {
    const int w = image.width;
    const int h = image.height;
    // Pixels take four bytes with alpha last. Widening to `size_t` before multiplying keeps large
    // sizes from overflowing `int`, and the test keeps the row pointers below inside the buffer.
    if (w <= 0 || h <= 0 || image.pixels.size() < static_cast<size_t>(w) * h * 4) return {};
    int minX = w, maxX = 0, minY = h, maxY = 0;
    bool any = false;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = image.pixels.data() + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            if (row[x * 4 + 3] == 0) continue;
            any = true;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (!any) return {};
    // Returns an even length where possible, growing at the high end first. With limit 10, pixels
    // 2 to 6 become length 6 from 2; pixels 5 to 9 touch the edge, so `low` drops to 4. Pixels 0
    // to 4 of 5 have no room and stay at length 5.
    auto widen = [](int& low, int high, int limit) {
        int length = high - low + 1;
        if (length % 2 == 0) return length;
        if (high < limit - 1) return length + 1;
        if (low > 0) {
            --low;
            return length + 1;
        }
        return length;
    };
    // `widen` may move `minX` and `minY`, so both calls must come before the rectangle is built.
    int width = widen(minX, maxX, w);
    int height = widen(minY, maxY, h);
    return {static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(width),
            static_cast<float>(height)};
}
