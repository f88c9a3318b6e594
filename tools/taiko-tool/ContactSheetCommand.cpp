// contact-sheet: one picture of every part of the theme under a chart folder (the built-in theme
// when the folder has none), each with its name, its grid and its cell numbers, followed by the
// application's own pictures, drawn through the headless engine page by page.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Commands.h"
#include "JsonWriter.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/backend/headless/HeadlessEngine.h"
#include "theme/ThemeReader.h"

namespace {

using namespace engine;

// One page is one frame of the headless window; one design unit is one pixel.
constexpr float kPageW = 1920, kPageH = 720;
constexpr int kColumns = 4, kRowsPerPage = 2;
constexpr float kBoxW = 440, kBoxH = 236, kLabelH = 104, kMargin = 12;
const char* const kFont = "fonts/migmix-1p-bold.ttf";

struct Entry {
    std::string label;
    std::string file;
    int columns = 1;
    int rows = 1;
    /// The theme's grid was larger than `kCountLimit` in one direction.
    bool cut = false;
};

const char* const kAppPictures[] = {
    "taiko01.png",     "taiko02.png",      "taiko03.png",        "taiko04.png",
    "barline.png",     "dialog_frame.png", "settings.png",       "help.png",
    "star.png",        "return.png",       "twitter.png",        "line.png",
    "num_hiscore.png", "sliderTrack.png",  "sliderProgress.png", "sliderThumb.png"};

// Cell counts beyond this are shown as this (a theme value may be 1e30), so every product of two
// counts fits 64 bits.
constexpr int kCountLimit = 100000;
// What one tile draws at most: grid lines closer than this are left out, and cell numbers when
// there are more than this many.
constexpr float kMinLineGap = 3;
constexpr long long kMaxCellNumbers = 400;

int whole(float v) {
    if (!(v >= 1.f)) return 1;
    return v >= kCountLimit ? kCountLimit : static_cast<int>(v);
}

bool beyondLimit(float v) {
    return v > kCountLimit;
}

// Parts that share a picture and its cutting are shown once under all their names.
void addEntry(std::vector<Entry>& entries, Entry entry) {
    for (Entry& e : entries) {
        if (e.file == entry.file && e.columns == entry.columns && e.rows == entry.rows) {
            e.label += ", " + entry.label;
            return;
        }
    }
    entries.push_back(std::move(entry));
}

std::vector<Entry> collect(const ThemeReader& theme) {
    std::vector<Entry> entries;
    for (int i = 0; i < kThemePartCount; ++i) {
        const ImageParts& part = theme.parts[i];
        auto which = static_cast<ThemePart>(i);
        if (part.file.empty() || (which >= ThemePart::DANCER_1 && which <= ThemePart::DANCER_5)) continue;
        // These three take their cell division from their position.
        bool byPosition = which == ThemePart::CLEARMARK || which == ThemePart::SONGSELECT_STAR ||
                          which == ThemePart::FONT_S;
        float columns = byPosition ? part.position.x : part.grid.width;
        float rows = byPosition ? part.position.y : part.grid.height;
        addEntry(entries, {std::string(kThemePartNames[i]), part.file, whole(columns), whole(rows),
                           beyondLimit(columns) || beyondLimit(rows)});
    }
    for (int n = 0; n < ThemeReader::kDancerCount; ++n) {
        const DancerAnimation& dancer = theme.dancers[n];
        for (const DancerFrame& frame : dancer.moves[0].frames) {
            addEntry(entries, {"DANCER_" + std::to_string(n + 1), dancer.directory + frame.image,
                               whole(frame.grid.width), whole(frame.grid.height),
                               beyondLimit(frame.grid.width) || beyondLimit(frame.grid.height)});
        }
    }
    for (const char* name : kAppPictures) {
        if (FileUtils::getInstance().isFileExist(name)) entries.push_back({name, name, 1, 1});
    }
    return entries;
}

void addText(Node* page, const std::string& text, float size, Vec2 topLeft, Color4B colour,
             float wrapWidth = 0) {
    RefPtr<Label> label = Label::createWithTTF(text, kFont, size, Size(wrapWidth, 0));
    if (!label) return;
    label->setTextColor(colour);
    label->setAnchorPoint({0.f, 1.f});
    label->setPosition(topLeft.x, kPageH - topLeft.y);
    page->addChild(label.get(), 4);
}

// One tile: the picture fitted into its box over a grey field, the grid over it, the cell
// numbers in the cells' top-left corners, and the names and sizes below.
// What a tile did not draw, for the report.
struct LeftOut {
    std::string file;
    std::string what;
};

void addTile(Node* page, DrawNode* fields, DrawNode* lines, const Entry& entry, float left, float top,
             std::vector<std::string>& failed, std::vector<LeftOut>& leftOut) {
    RefPtr<Sprite> sprite = Sprite::create(entry.file);
    addText(page, entry.label, 15, {left, top + kBoxH + 24}, {255, 255, 255, 255}, kBoxW);
    // A picture larger than the device takes loads with no pixels.
    if (!sprite || sprite->getContentSize().width <= 0) {
        failed.push_back(entry.file);
        addText(page, sprite ? "too large to draw" : "does not load", 16, {left, top + 8},
                {255, 96, 96, 255});
        return;
    }
    Size size = sprite->getContentSize();
    float scale = std::min({1.f, kBoxW / size.width, kBoxH / size.height});
    float w = size.width * scale, h = size.height * scale;
    float x = left + (kBoxW - w) / 2, y = top + (kBoxH - h) / 2;
    fields->drawSolidRect({x, kPageH - y - h}, {x + w, kPageH - y}, {96, 96, 108, 255});
    sprite->setScale(scale);
    sprite->setPosition(x + w / 2, kPageH - y - h / 2);
    page->addChild(sprite.get(), 2);
    char dims[96];
    std::snprintf(dims, sizeof dims, "%d x %d px, grid %d x %d", int(size.width), int(size.height),
                  entry.columns, entry.rows);
    addText(page, dims, 14, {left, top + kBoxH + 4}, {190, 194, 210, 255});

    const Color4B pink{255, 45, 122, 255};
    const float cw = w / entry.columns, ch = h / entry.rows;
    const long long cells = static_cast<long long>(entry.columns) * entry.rows;
    std::vector<std::string> notes;
    if (entry.cut)
        notes.push_back("grid beyond " + std::to_string(kCountLimit) + " cut to " +
                        std::to_string(kCountLimit));
    if (cw >= kMinLineGap) {
        for (int c = 0; c <= entry.columns; ++c)
            lines->drawLine({x + c * cw, kPageH - y}, {x + c * cw, kPageH - y - h}, pink);
    } else {
        notes.push_back("column lines");
    }
    if (ch >= kMinLineGap) {
        for (int r = 0; r <= entry.rows; ++r)
            lines->drawLine({x, kPageH - y - r * ch}, {x + w, kPageH - y - r * ch}, pink);
    } else {
        notes.push_back("row lines");
    }
    // Number every cell when there is room, else every fifth.
    const int step = cw >= 14 ? 1 : 5;
    if (cells > 1 && (cells + step - 1) / step > kMaxCellNumbers) {
        notes.push_back("cell numbers");
    } else if (cells > 1) {
        float fontSize = std::clamp(std::min(cw, ch) * 0.45f, 9.f, 14.f);
        for (long long cell = 0; cell < cells; cell += step) {
            float cx = x + (cell % entry.columns) * cw + 1, cy = y + (cell / entry.columns) * ch + 1;
            addText(page, std::to_string(cell), fontSize, {cx, cy}, pink);
        }
    }
    if (notes.empty()) return;
    std::string text = "left out: ";
    for (size_t i = 0; i < notes.size(); ++i) text += (i ? ", " : "") + notes[i];
    addText(page, text, 14, {left, top + 4}, {255, 200, 96, 255}, kBoxW);
    leftOut.push_back({entry.file, text.substr(10)});
}

RefPtr<Scene> buildPage(const std::vector<Entry>& entries, size_t first, std::vector<std::string>& failed,
                        std::vector<LeftOut>& leftOut) {
    RefPtr<Scene> scene = Scene::create();
    RefPtr<LayerColor> background = LayerColor::create({40, 40, 50, 255}, kPageW, kPageH);
    scene->addChild(background.get(), 0);
    RefPtr<DrawNode> fields = DrawNode::create();
    scene->addChild(fields.get(), 1);
    RefPtr<DrawNode> lines = DrawNode::create();
    scene->addChild(lines.get(), 3);
    const float tileW = (kPageW - kMargin) / kColumns;
    for (size_t i = first; i < entries.size() && i < first + kColumns * kRowsPerPage; ++i) {
        size_t slot = i - first;
        float left = kMargin + (slot % kColumns) * tileW;
        float top = kMargin + (slot / kColumns) * (kBoxH + kLabelH + kMargin);
        addTile(scene.get(), fields.get(), lines.get(), entries[i], left, top, failed, leftOut);
    }
    return scene;
}

struct ContactSheetArguments {
    std::string out;
    std::string folder;
};

int runContactSheet(const ContactSheetArguments& args) {
    auto headless = createHeadlessEngine({kPageW, kPageH});
    if (!headless) {
        std::fputs("taiko-tool contact-sheet: no headless renderer\n", stderr);
        return 1;
    }
    ThemeReader& theme = *ThemeReader::getInstance();
    // A folder without "theme/default/default.csv" gives the built-in theme.
    theme.checkDirectory(args.folder.empty() ? std::string("/nonexistent") : args.folder);
    std::vector<Entry> entries = collect(theme);

    Director& director = Director::getInstance();
    HeadlessBackend& backend = headless->backend();
    director.setBackend(&backend);
    const size_t perPage = kColumns * kRowsPerPage;
    const size_t pages = std::max<size_t>(1, (entries.size() + perPage - 1) / perPage);
    Image sheet;
    std::vector<std::string> failed;
    std::vector<LeftOut> leftOut;
    for (size_t page = 0; page < pages; ++page) {
        RefPtr<Scene> scene = buildPage(entries, page * perPage, failed, leftOut);
        if (page == 0)
            director.runWithScene(scene.get());
        else
            director.replaceScene(scene.get());
        director.mainLoop();
        Image frame = backend.graphics().readPixels();
        if (sheet.pixels.empty()) {
            sheet.width = frame.width;
            sheet.height = frame.height * static_cast<int>(pages);
            sheet.pixels.resize(static_cast<size_t>(sheet.width) * sheet.height * 4);
        }
        size_t bytes = std::min(frame.pixels.size(), static_cast<size_t>(sheet.width) * frame.height * 4);
        std::memcpy(sheet.pixels.data() + page * bytes, frame.pixels.data(), bytes);
    }
    bool written = backend.encodePng(sheet, args.out);
    director.reset();
    TextureCache::getInstance().removeAllTextures();
    ThemeReader::destroyInstance();

    JsonWriter out(true);
    out.beginObject();
    out.key("path").string(args.out);
    out.key("written").boolean(written);
    out.key("pictures").integer(static_cast<int>(entries.size()));
    out.key("failed").beginArray();
    for (const std::string& file : failed) out.string(file);
    out.endArray();
    out.key("leftOut").beginArray();
    for (const LeftOut& item : leftOut)
        out.beginObject().key("file").string(item.file).key("what").string(item.what).endObject();
    out.endArray();
    out.endObject();
    std::printf("%s\n", out.str().c_str());
    return written && failed.empty() ? 0 : 1;
}

}  // namespace

CommandRun defineContactSheet(CLI::App& command) {
    auto args = std::make_shared<ContactSheetArguments>();
    command.add_option("OUT.png", args->out, "The picture to write")->required();
    command.add_option("CHARTFOLDER", args->folder,
                       "The chart folder holding the theme; the built-in theme without");
    return [args] { return runContactSheet(*args); };
}
