/*
 * Draws a dark band with gold edges and sets centred text on it from the top down: heading, title,
 * subtitle, level, then exam rows. create() passes its arguments straight to init(), which puts
 * the band at z 0 and sends each text through addText(), so the labels lie above it at z 1. Rows
 * have fixed distances from the top edge and do not depend on one another.
 */
#include "play/SongCard.h"

#include "app/LocalizedString.h"
#include "chart/Tja.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "play/ExamText.h"
#include "settings/Config.h"
#include "text/FormatText.h"

namespace {

constexpr float kHeight = 300.f;

void addText(engine::Node& card, const std::string& text, float size, engine::Vec2 at, engine::Vec2 anchor,
             engine::Color4B colour, float room) {
    // An empty subtitle or level leaves its row blank; the rows below do not move up.
    if (text.empty()) return;
    engine::RefPtr<engine::Label> label = Config::createLabel(text, size, true);
    if (!label) return;
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    label->setTextColor(colour);
    label->enableOutline({0, 0, 0, 255}, 2);
    // A long title is narrowed to stay on the card.
    const float width = label->getContentSize().width;
    // A room of 0 means no limit. With a room of 1200, a title 1500 wide gets scale 0.8, in width
    // only, so its height stays the same.
    if (room > 0.f && width > room) label->setScaleX(room / width);
    card.addChild(label.get(), 1);
}

std::string levelText(const DanSong& song) {
    // Indexed by the song's kind, so the order has to follow the values of CourseKind.
    static const char* const kCourseKeys[CourseKind::Count] = {
        "difficulty_easy2", "difficulty_normal2", "difficulty_hard2", "difficulty_vary_hard2",
        "difficulty_edit2", "difficulty_tower2",  "difficulty_dan2"};
    std::string text;
    if (song.kind >= 0 && song.kind < CourseKind::Count) text = localizedText(kCourseKeys[song.kind]);
    // A level of 0 or less is left out. A kind outside the table gives no name, and level 8 then
    // reads "★8" without the two leading spaces.
    if (song.level > 0)
        text += (text.empty() ? "" : "  ") + std::string("\xE2\x98\x85") + std::to_string(song.level);
    return text;
}

}  // namespace

engine::RefPtr<SongCard> SongCard::create(const DanSong& song, int number, const std::vector<Exam>& exams,
                                          float width) {
    engine::RefPtr<SongCard> card(new SongCard());
    return card->init(song, number, exams, width) ? card : nullptr;
}

bool SongCard::init(const DanSong& song, int number, const std::vector<Exam>& exams, float width) {
    if (!Node::init()) return false;
    setContentSize({width, kHeight});
    // Lets a fade of the card reach its band and labels too.
    setCascadeOpacityEnabled(true);
    engine::RefPtr<engine::DrawNode> band = engine::DrawNode::create();
    band->drawSolidRect({0.f, 0.f}, {width, kHeight}, {16, 16, 28, 225});
    band->drawSolidRect({0.f, kHeight - 6.f}, {width, kHeight}, {255, 208, 48, 255});
    band->drawSolidRect({0.f, 0.f}, {width, 6.f}, {255, 208, 48, 255});
    addChild(band.get(), 0);

    const float middle = width / 2.f;
    const std::string heading =
        localizedText("dan_next") + "  " + formatText(localizedText("dan_song"), {std::to_string(number)});
    addText(*this, heading, 24.f, {middle, kHeight - 34.f}, {0.5f, 0.5f}, {255, 208, 48, 255}, 0.f);
    addText(*this, song.title, 46.f, {middle, kHeight - 86.f}, {0.5f, 0.5f}, {255, 255, 255, 255},
            width - 80.f);
    addText(*this, song.subtitle, 22.f, {middle, kHeight - 130.f}, {0.5f, 0.5f}, {210, 210, 220, 255},
            width - 80.f);
    addText(*this, levelText(song), 24.f, {middle, kHeight - 166.f}, {0.5f, 0.5f}, {255, 140, 90, 255}, 0.f);
    float y = kHeight - 204.f;
    // Rows stand at y 96, 66 and 36; a fourth would fall on the lower gold edge at 6.
    for (size_t i = 0; i < exams.size() && i < 3; ++i, y -= 30.f) {
        addText(*this, ExamText::name(exams[i].type), 20.f, {middle - 20.f, y}, {1.f, 0.5f},
                {255, 255, 255, 255}, 0.f);
        addText(*this, ExamText::marks(exams[i]), 20.f, {middle + 20.f, y}, {0.f, 0.5f}, {255, 208, 48, 255},
                0.f);
    }
    return true;
}
