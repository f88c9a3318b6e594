// The rows of song select's lists: genre and song rows, and the course panel's course and offset
// rows. Every row is a menu of one item whose normal look is a frame in the genre's colour and
// whose selected look is a white frame with the same decorations.

#include <cstdio>
#include <string>

#include "app/LocalizedString.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "fx/Actor.h"
#include "fx/LabelAtlasExt.h"
#include "select/SongSelectLayer.h"
#include "select/widgets/SelectFrameNode.h"
#include "settings/Config.h"
#include "text/FormatText.h"
#include "text/TextNumbers.h"
#include "theme/ThemeReader.h"

namespace {

const engine::Color3B kWhite{255, 255, 255};
constexpr int kMaxStars = 10;

// The text style of every row: size 24 following the font setting, a grey shadow, left aligned on
// the row's middle. On the white selected look the text takes a dark shade of the row's colour,
// so a highlighted row stays readable.
engine::RefPtr<engine::Label> rowLabel(const std::string& text, float x,
                                       const engine::Color3B* dark = nullptr) {
    auto label = Config::createLabel(text, 24.f, true);
    // A null label is passed on, and the row builders test for it, so a row whose text cannot be
    // made still appears with its frame.
    if (!label) return nullptr;
    if (dark)
        label->setTextColor({dark->r, dark->g, dark->b, 255});
    else
        label->enableShadow({64, 64, 64, 255}, {2.f, -2.f});
    // With the anchor at the left edge, a label narrowed by squeeze keeps its start at `x` and
    // gives up room on the right.
    label->setAnchorPoint({0.f, 0.5f});
    label->setPosition(x, Config::getInstance()->tk_system_font ? 33.f : 32.f);
    return label;
}

// Squeezes `label` horizontally to `width` when it is wider.
void squeeze(engine::Node* label, float width) {
    // Going back to full width first keeps a text that now fits from staying narrowed by an
    // earlier call. A label 750 wide squeezed to 600 gets scale 0.8.
    label->setScaleX(1.f);
    const float w = label->getContentSize().width;
    if (w > width) label->setScaleX(width / w);
}

// The two lines of a narrow row: its `title` above the name of the course it acts on, both
// squeezed into `width`; returns the course's line.
engine::RefPtr<engine::Label> addTitleOverCourse(engine::Node* look, const engine::Color3B* dark,
                                                 const std::string& title, const std::string& course,
                                                 float width) {
    engine::RefPtr<engine::Label> courseLine;
    for (const bool name : {false, true}) {
        auto label = Config::createLabel(name ? course : title, name ? 16.f : 20.f, true);
        if (!label) continue;
        if (dark)
            label->setTextColor({dark->r, dark->g, dark->b, 255});
        else
            label->enableShadow({64, 64, 64, 255}, {2.f, -2.f});
        label->setPosition(width * 0.5f, name ? 18.f : 42.f);
        squeeze(label.get(), width - 12.f);
        look->addChild(label.get());
        if (name) courseLine = label;
    }
    return courseLine;
}

// A row menu of one item with two looks made by `decorate`, not swallowing touches, at `position`.
template <class Decorate>
engine::RefPtr<my::Menu> makeRow(const engine::Color3B& color, engine::Size size, Decorate decorate,
                                 engine::MenuItem::Callback callback, engine::Vec2 position) {
    auto normal = SelectFrameNode::create(color, size, 4.f, 6.f);
    auto selected = SelectFrameNode::create(kWhite, size, 4.f, 6.f);
    // Integer halves of the row's colour: 200, 101, 50 becomes 100, 50, 25.
    const engine::Color3B dark{uint8_t(color.r / 2), uint8_t(color.g / 2), uint8_t(color.b / 2)};
    // A node has one parent, so `decorate` runs once per look and must make fresh children on both
    // runs. Both runs end before makeRow returns, which is why the callers' lambdas may capture
    // their locals by reference.
    decorate(normal.get(), nullptr);
    decorate(selected.get(), &dark);
    auto item = engine::MenuItemSprite::create(normal.get(), selected.get(), std::move(callback));
    auto menu = my::Menu::createWithItem(item.get());
    // A touch that starts on a row must also reach the list behind it, or the list could not be
    // dragged by its rows. tapTest later tells a tap from such a drag.
    menu->setSwallowTouches(false);
    menu->setPosition(position);
    return menu;
}

// A picture of cell `cell` of a sheet part whose position holds its columns and rows.
engine::RefPtr<Actor> sheetCell(const ImageParts& part, int cell) {
    auto actor = Actor::create(part.file, int(part.position.x), int(part.position.y));
    if (actor) actor->gotoAndStop(cell, cell, 1.f, true);
    return actor;
}

}  // namespace

std::string SongSelectLayer::rowText(const Genre& genre) {
    return genre.name.empty() ? genre.folderName : genre.name;
}

// The title, or else the file name without its last extension: "a.b.tja" gives "a.b". A name whose
// only dot comes first, such as ".tja", is kept whole.
std::string SongSelectLayer::rowText(const Song& song) {
    if (!song.title.empty()) return song.title;
    const size_t dot = song.fileName.rfind('.');
    return dot == std::string::npos || dot == 0 ? song.fileName : song.fileName.substr(0, dot);
}

engine::RefPtr<my::Menu> SongSelectLayer::createGenreItem(engine::Node* container, int index,
                                                          const engine::Color3B& color,
                                                          const std::string& name) {
    const std::string text = "\u25a0" + name;
    // `container` may be null, in which case the caller places the returned menu itself, as the
    // row builder in init does. Text starting at 20 and at most 600 wide leaves 20 free at the
    // right of the 640 frame.
    auto menu = makeRow(
        color, {640.f, 60.f},
        [&](engine::Node* look, const engine::Color3B* dark) {
            if (auto label = rowLabel(text, 20.f, dark)) {
                squeeze(label.get(), 600.f);
                look->addChild(label.get());
            }
        },
        [this, index](engine::Ref* sender) { selectGenreItem(sender, index); },
        {320.f, -70.f * float(index) - 35.f});
    if (container) container->addChild(menu.get());
    return menu;
}

engine::RefPtr<my::Menu> SongSelectLayer::createSongItem(engine::Node* container, int index,
                                                         const engine::Color3B& color,
                                                         const std::string& title) {
    // Centred on 335 and 610 wide, a song row spans 30 to 640, so it is indented by 30 against the
    // genre rows, which span 0 to 640.
    auto menu = makeRow(
        color, {610.f, 60.f},
        [&](engine::Node* look, const engine::Color3B* dark) {
            if (auto label = rowLabel(title, 20.f, dark)) {
                squeeze(label.get(), 570.f);
                look->addChild(label.get());
            }
        },
        [this, index](engine::Ref* sender) { selectSongItem(sender, index); },
        {335.f, -70.f * float(index) - 35.f});
    if (container) container->addChild(menu.get());
    return menu;
}

engine::RefPtr<my::Menu> SongSelectLayer::createLevelItem(engine::Node* panel, int row,
                                                          const engine::Color3B& color,
                                                          const std::string& name, int level,
                                                          const HiScore& hiScore, int stopLine, bool stars) {
    ThemeReader* theme = ThemeReader::getInstance();
    const engine::Size themeScale = theme->getScale();
    const ImageParts& clearMark = theme->part(ThemePart::CLEARMARK);
    const ImageParts& star = theme->part(ThemePart::SONGSELECT_STAR);
    const int slots = starSlots(row);
    const std::string unreadable =
        stopLine > 0 ? formatText(LocalizedString::getInstance()->getValueForKey("course_unreadable"),
                                  {std::to_string(stopLine)})
                     : std::string();
    char score[16];
    if (hiScore.crown != Crown::None)
        std::snprintf(score, sizeof score, "%d", hiScore.score);
    else
        std::snprintf(score, sizeof score, ":");

    auto decorate = [&](engine::Node* look, const engine::Color3B* dark) {
        engine::Size scale = themeScale;
        float w = 0.f;
        if (!clearMark.file.empty()) {
            if (auto mark = sheetCell(clearMark, hiScore.crown)) {
                w = mark->getContentSize().width * scale.width;
                if (w > 50.f) {
                    scale.width *= 50.f / w;
                    w = 50.f;
                }
                mark->setScale(scale.width, scale.height);
                mark->setPosition(14.f + w / 2.f, 30.f);
                look->addChild(mark.get());
            }
        }
        if (auto label = rowLabel(name, w + 19.f, dark)) look->addChild(label.get());
        if (!unreadable.empty()) {
            // In place of the stars: the course would play cut short.
            if (auto label = rowLabel(unreadable, 560.f, dark)) {
                label->setAnchorPoint({1.f, 0.5f});
                squeeze(label.get(), 330.f);
                look->addChild(label.get());
            }
        } else if (stars && !star.file.empty()) {
            // Slots 0 to 9: lit up to the level, unlit up to the row's count.
            for (int j = kMaxStars - 1; j >= 0; --j) {
                const int cell = j < level ? 1 : j < slots ? 0 : -1;
                if (cell < 0) continue;
                auto picture = sheetCell(star, cell);
                if (!picture) break;
                const float width =
                    picture->sheetSize.width / float(std::max(1, int(star.position.x))) * themeScale.width;
                picture->setAnchorPoint({1.f, 0.5f});
                picture->setScale(scale.width, scale.height);
                picture->setPosition(560.f - float(j) * width, 32.f);
                look->addChild(picture.get());
            }
        }
        if (auto digits = LabelAtlasExt::create(score, "num_hiscore.png", 16.f, 16.f, '0', 0.8f)) {
            digits->setAnchorPoint({1.f, 0.5f});
            digits->setPosition(580.f, -10.f);
            digits->setCascadeOpacityEnabled(true);
            if (auto mark = engine::Sprite::create("num_hiscore.png", {176.f, 0.f, 32.f, 16.f})) {
                mark->setPosition(-16.f, 8.f);
                digits->addChild(mark.get());
            }
            look->addChild(digits.get());
        }
    };
    auto menu = makeRow(color, {580.f, 60.f}, decorate,
                        [this, row](engine::Ref* sender) { selectLevelItem(sender, row); },
                        {350.f, -80.f * float(row) - 35.f});
    if (panel) panel->addChild(menu.get());
    return menu;
}

engine::RefPtr<my::Menu> SongSelectLayer::createPracticeItem(engine::Node* panel, int row,
                                                             const engine::Color3B& color) {
    const std::string title = LocalizedString::getInstance()->getValueForKey("course_practice");
    // Narrow, at the left of the offset row's line, leaving room between them for another row.
    const engine::Size size{kPracticeRowWidth, 60.f};
    auto decorate = [&](engine::Node* look, const engine::Color3B* dark) {
        // The course it opens is named once a course row has been highlighted.
        if (auto course = addTitleOverCourse(look, dark, title, " ", size.width))
            practiceLabels_.push_back(course);
    };
    auto menu = makeRow(color, size, decorate, [this](engine::Ref* sender) { selectPracticeItem(sender); },
                        {60.f + size.width * 0.5f, -80.f * float(row) - 40.f});
    if (panel) panel->addChild(menu.get());
    return menu;
}

engine::RefPtr<my::Menu> SongSelectLayer::createOffsetItem(engine::Node* panel, int row,
                                                           const engine::Color3B& color, Song* song) {
    const std::string value = formatTrimmedDecimal(song->settings.offset);
    const std::string title = LocalizedString::getInstance()->getValueForKey("song_offset");
    auto decorate = [&](engine::Node* look, const engine::Color3B* dark) {
        if (auto icon = engine::Sprite::create("settings.png")) {
            icon->setScale(0.6f);
            icon->setPosition(30.f, 32.f);
            look->addChild(icon.get());
        }
        if (auto label = rowLabel(title, 46.f, dark)) look->addChild(label.get());
        if (auto label = rowLabel(value, 300.f, dark)) {
            label->setAnchorPoint({1.f, 0.5f});
            squeeze(label.get(), 115.f);
            look->addChild(label.get(), 0, kOffsetValueTag);
            offsetValues_.push_back(label);
        }
    };
    auto menu = makeRow(color, {320.f, 60.f}, decorate,
                        [this, song](engine::Ref* sender) { selectOffsetItem(sender, song); },
                        {480.f, -80.f * float(row) - 40.f});
    if (panel) panel->addChild(menu.get(), 0, kOffsetRowTag);
    return menu;
}

engine::RefPtr<my::Menu> SongSelectLayer::createWatchItem(engine::Node* panel, int row,
                                                          const engine::Color3B& color, Song* song,
                                                          int course) {
    const std::string title = LocalizedString::getInstance()->getValueForKey("watch_best");
    // As narrow as the practice row, between it and the offset row.
    const engine::Size size{kPracticeRowWidth, 60.f};
    auto decorate = [&](engine::Node* look, const engine::Color3B* dark) {
        addTitleOverCourse(look, dark, title, courseName(course), size.width);
    };
    auto menu =
        makeRow(color, size, decorate, [this, song, course](engine::Ref*) { watchBest(song, course); },
                {252.f, -80.f * float(row) - 40.f});
    if (panel) panel->addChild(menu.get(), 0, kWatchRowTag);
    return menu;
}
