/*
 * Builds the play screen from the theme's pictures. build creates the pieces, adds them to the
 * screen in their PlayZ orders and returns the ones needed later in PlayScreenParts, along with
 * the judge point and note scale that addLane works out. Theme positions count down from the top
 * and screen positions up from the bottom, hence the height minus y. Pieces are checked before
 * use, so one that cannot be created leaves its pointer null and the rest still stands.
 */
#include "play/PlayScreenArt.h"

#include <algorithm>
#include <cstdio>

#include "chart/Tja.h"
#include "engine/TextureCache.h"
#include "play/GogoEffect.h"
#include "play/LaneDrum.h"
#include "play/PlayArt.h"
#include "play/PlayLayers.h"
#include "play/PlayerPoses.h"
#include "settings/Config.h"

namespace {

// Margin kept between a squeezed title and the left end of its strip, in theme units.
constexpr float kTitleMargin = 20.f;

// A kind outside the first three falls back to the oni symbol, so there is a part for any value.
ThemePart courseSymbolPart(int32_t kind) {
    switch (kind) {
        case CourseKind::Easy:
            return ThemePart::COURSESYMBOL_EASY;
        case CourseKind::Normal:
            return ThemePart::COURSESYMBOL_NORMAL;
        case CourseKind::Hard:
            return ThemePart::COURSESYMBOL_HARD;
        default:
            return ThemePart::COURSESYMBOL_ONI;
    }
}

void addLane(engine::Node& screen, PlayScreenParts& parts) {
    const ThemeReader& theme = *ThemeReader::getInstance();
    const engine::Size scale = theme.getScale();
    const float height = art::window().height;
    const ImageParts& field = theme.part(ThemePart::SFIELD);
    engine::RefPtr<engine::Texture2D> picture = art::texture(field);
    const float imageW = picture ? float(picture->getPixelsWide()) : 0.f;
    // A theme that gives no field width gets the picture's own.
    const float laneW = field.size.width != 0.f ? field.size.width : imageW;
    // Lines up the left edges when the picture and the field differ in width. With a field 400
    // wide at x 300 and a picture of 500, the centre moves to 350, and both begin at 100.
    const float laneX = (field.position.x - (laneW - imageW) * 0.5f) * scale.width;
    if (picture) {
        if (engine::RefPtr<engine::Sprite> lane = engine::Sprite::createWithTexture(picture.get())) {
            lane->setScale(scale.width, scale.height);
            lane->setPosition(laneX, height - field.position.y * scale.height);
            screen.addChild(lane, PlayZ::LanePicture);
        }
    }
    GogoEffect::buildLane(screen, laneX);
    // The rectangle bounds the lane at the left and right only; it runs over the window's full
    // height.
    parts.lane = ScissorLayer::create({(field.position.x - field.size.width * 0.5f) * scale.width, 0.f,
                                       field.size.width * scale.width, height});
    if (parts.lane) screen.addChild(parts.lane, PlayZ::Lane);

    const ImageParts& notePart = theme.part(ThemePart::NOTE);
    const engine::Size cell = art::cellSize(notePart);
    // Stretches one cell to the theme's note size: a 100 pixel cell shown at 80 units with a scale
    // of 1.5 gets 1.2. An empty cell would divide by zero, so the scale then keeps its default.
    if (cell.width > 0.f && cell.height > 0.f)
        parts.noteScale = {scale.width * notePart.size.width / cell.width,
                           scale.height * notePart.size.height / cell.height};
    // Distance of the judge point from the lane's left edge. Without a theme value it is half the
    // note's width, rounded: 75 gives 38.
    const float target = theme.targetArea != 0 ? float(theme.targetArea)
                                               : float(static_cast<int>((notePart.size.width + 1.f) * 0.5f));
    parts.judgePoint = {(field.position.x - laneW * 0.5f + target) * scale.width,
                        height - field.position.y * scale.height};
    if (cell.width > 0.f) {
        if (engine::RefPtr<engine::Sprite> mark =
                engine::Sprite::create(notePart.file, {0.f, 0.f, cell.width, cell.height})) {
            mark->setScale(parts.noteScale.width, parts.noteScale.height);
            mark->setPosition(parts.judgePoint);
            screen.addChild(mark, PlayZ::JudgeCircle);
        }
    }
    if (engine::RefPtr<engine::Sprite> strip = art::placedSprite(ThemePart::SENOTE_HR))
        screen.addChild(strip, PlayZ::NotesStrip);
    if (engine::RefPtr<engine::Sprite> strip = art::placedSprite(ThemePart::SONGTITLE_HR))
        screen.addChild(strip, PlayZ::TitleStrip);
}

void addCharacters(engine::Node& screen, PlayScreenParts& parts, const PlayScreenArt::Play& play) {
    const ThemeReader& theme = *ThemeReader::getInstance();
    const engine::Size scale = theme.getScale();
    const ImageParts& symbolPart = theme.part(courseSymbolPart(play.courseKind));
    if (engine::RefPtr<Actor> symbol =
            Actor::create(symbolPart.file, art::columns(symbolPart), art::rows(symbolPart))) {
        symbol->setPosition(art::screenPoint(theme.part(ThemePart::COURSESYMBOL).position));
        symbol->setScale(scale.width, scale.height);
        symbol->gotoAndStop(0, 0, 0.f, true);
        screen.addChild(symbol, PlayZ::CourseSymbol);
        // A symbol of a single cell has no other frames to show, so it stays on the screen but is
        // not handed back.
        if (symbol->columns > 1 || symbol->rows > 1) parts.courseSymbol = symbol;
    }
    parts.taiko = Taiko::create(PlayScreenArt::taikoFile(play.taikoSize), play.onDrum);
    if (parts.taiko) {
        // Centred across the window, with its middle half its own height up, so that it stands on
        // the bottom edge.
        parts.taiko->setPosition(art::window().width * 0.5f, parts.taiko->getContentSize().height * 0.5f);
        // Clamped before the cast, which would otherwise wrap a value such as 300 round to 44.
        parts.taiko->setOpacity(static_cast<uint8_t>(std::clamp(play.taikoOpacity, 0, 255)));
        parts.taiko->ignoreTouches = play.autoPlay;
        screen.addChild(parts.taiko, PlayZ::Taiko);
    }
    const ImageParts& player = theme.part(ThemePart::PLAYERCHAR);
    parts.playerChar = Actor::create(player.file, art::columns(player), art::rows(player));
    if (parts.playerChar) {
        parts.playerChar->setPosition(art::screenPoint(player.position));
        parts.playerChar->setScale(scale.width, scale.height);
        // The idle pose runs at the tempo given for the play's start.
        PlayerPoses::loop(*parts.playerChar, PlayerPoses::kNormal, play.bpm);
        screen.addChild(parts.playerChar, PlayZ::PlayerChar, PlayTag::PlayerChar);
    }
}

}  // namespace

// Sizes 0 to 3 name taiko01.png to taiko04.png; values outside are clamped, so 7 gives
// taiko04.png.
std::string PlayScreenArt::taikoFile(int32_t size) {
    char name[32];
    std::snprintf(name, sizeof name, "taiko%02d.png", std::clamp(size, 0, 3) + 1);
    return name;
}

// Returns the label without adding it to a screen, or null when it cannot be created. The anchor
// at the right end keeps that end in place when a long title is narrowed.
engine::RefPtr<engine::Label> PlayScreenArt::makeTitle(const std::string& title) {
    const ThemeReader& theme = *ThemeReader::getInstance();
    const engine::Size scale = theme.getScale();
    const FontParts& font = theme.fonts[0];
    const bool systemFont = Config::getInstance()->tk_system_font;
    engine::RefPtr<engine::Label> label = Config::createLabel(title, font.fontSize * scale.height, true);
    if (!label) return nullptr;
    label->setTextColor({255, 255, 255, 255});
    label->setAnchorPoint({1.f, 0.5f});
    // Cut to whole units after doubling for the system font; a result of 0 leaves the outline off.
    const int outline = static_cast<int>(font.outlineWidth * (systemFont ? 2.f : 1.f));
    if (outline > 0) label->enableOutline(font.color, outline);
    // Without a position in the theme, the title ends 30 units before the right edge.
    const float x =
        font.position.x > 0.f ? font.position.x * scale.width : (theme.resolution.width - 30.f) * scale.width;
    label->setPosition(x, art::window().height - font.position.y * scale.height + (systemFont ? 1.f : 0.f));
    // Long titles are narrowed to stay on their strip.
    float left = kTitleMargin * scale.width;
    // The left limit is the strip's left end plus the margin, but never nearer to the window's
    // edge than the margin. A strip 600 wide centred at 900 gives 620 before scaling.
    if (engine::RefPtr<engine::Texture2D> strip = art::texture(theme.part(ThemePart::SONGTITLE_HR)))
        left = std::max(left, (theme.part(ThemePart::SONGTITLE_HR).position.x -
                               float(strip->getPixelsWide()) * 0.5f + kTitleMargin) *
                                  scale.width);
    const float room = x - left;
    const float width = label->getContentSize().width;
    // Only the width shrinks: 800 in a room of 500 gives 0.625. Without the check on room, a limit
    // right of the title's end would give a negative scale and mirror the text.
    if (room > 0.f && width > room) label->setScaleX(room / width);
    return label;
}

PlayScreenParts PlayScreenArt::build(engine::Node& screen, const Play& play) {
    PlayScreenParts parts;
    // Loaded ahead of play, so that the picture is already in the cache when the first bar line
    // needs it.
    engine::TextureCache::getInstance().addImage("barline.png");
    parts.background = BgLayer::create();
    if (parts.background) screen.addChild(parts.background, PlayZ::Background);
    parts.combo = ComboDisplay::create();
    if (parts.combo) screen.addChild(parts.combo, PlayZ::Combo);
    parts.gaugeBar = GaugeBar::create(play.clearLine);
    if (parts.gaugeBar) screen.addChild(parts.gaugeBar, PlayZ::GaugeBar);
    parts.dancers = DancerManager::create();
    if (parts.dancers) screen.addChild(parts.dancers, PlayZ::Dancers);
    addLane(screen, parts);
    LaneDrum::build(screen);
    addCharacters(screen, parts, play);
    parts.score = ScoreDisplay::create();
    if (parts.score) screen.addChild(parts.score, PlayZ::Score);
    parts.title = makeTitle(play.title);
    if (parts.title) screen.addChild(parts.title, PlayZ::Title);
    return parts;
}
