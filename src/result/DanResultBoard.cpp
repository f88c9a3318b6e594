/*
 * Lays a course result out as a fixed-size board, working downwards from the top. init() draws the
 * background, then the outcome and score, a table of songs and a list of exams, with `y` carried
 * from one section to the next, so more songs leave less height for exams. Labels are made by
 * text(), and each finished row is also stored as a string in `rows_`, in the order shown.
 */
#include "result/DanResultBoard.h"

#include "app/LocalizedString.h"
#include "engine/DrawNode.h"
#include "play/ExamText.h"
#include "settings/Config.h"
#include "text/FormatText.h"

namespace {

const engine::Color4B kInk{40, 36, 48, 255};
const engine::Color4B kRed{220, 56, 44, 255};
const engine::Color4B kGold{214, 150, 0, 255};
const engine::Color4B kGrey{130, 130, 140, 255};

engine::Color4B outcomeColour(ExamOutcome outcome) {
    if (outcome == ExamOutcome::Gold) return kGold;
    return outcome == ExamOutcome::Red ? kRed : kGrey;
}

engine::Color4B courseColour(int32_t outcome) {
    if (outcome == DanOutcome::PassedGold) return kGold;
    return outcome == DanOutcome::Passed ? kRed : kGrey;
}

}  // namespace

engine::RefPtr<DanResultBoard> DanResultBoard::create(const DanResult& result, int32_t score) {
    engine::RefPtr<DanResultBoard> board(new DanResultBoard());
    return board->init(result, score) ? board : nullptr;
}

// The child list owns the label; the returned pointer is only borrowed for further styling. It is
// null when no label could be made, so callers test it before use.
engine::Label* DanResultBoard::text(const std::string& value, float size, engine::Vec2 at,
                                    engine::Vec2 anchor, engine::Color4B colour) {
    engine::RefPtr<engine::Label> label = Config::createLabel(value, size, true);
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    label->setTextColor(colour);
    addChild(label.get(), 1);
    return label.get();
}

bool DanResultBoard::init(const DanResult& result, int32_t score) {
    if (!Node::init()) return false;
    setContentSize({kWidth, kHeight});
    engine::RefPtr<engine::DrawNode> back = engine::DrawNode::create();
    back->drawSolidRect({0.f, 0.f}, {kWidth, kHeight}, {40, 36, 48, 255});
    // Drawn over the larger dark rectangle, inset by 6, which leaves a dark frame 6 units wide.
    back->drawSolidRect({6.f, 6.f}, {kWidth - 6.f, kHeight - 6.f}, {255, 248, 232, 255});
    back->drawSolidRect({20.f, kHeight - 100.f}, {kWidth - 20.f, kHeight - 20.f}, {44, 42, 60, 255});
    addChild(back.get(), 0);

    // The outcome and the whole score on the dark band.
    const std::string outcome = ExamText::courseOutcome(result.outcome);
    if (engine::Label* label =
            text(outcome, 46.f, {50.f, kHeight - 60.f}, {0.f, 0.5f}, courseColour(result.outcome)))
        label->enableOutline({255, 255, 255, 255}, 3);
    text(ExamText::name(ExamType::Score) + "  " + std::to_string(score), 34.f,
         {kWidth - 50.f, kHeight - 60.f}, {1.f, 0.5f}, {255, 255, 255, 255});
    // Only the outcome goes into the first row; the score beside it is not recorded.
    rows_.push_back(outcome);

    // One row per song: its number and title, then its counts and score.
    constexpr float kColumns[] = {600.f, 700.f, 800.f, 900.f, 1060.f};
    const ExamType kCounts[] = {ExamType::Great, ExamType::Good, ExamType::Bad, ExamType::Roll,
                                ExamType::Score};
    float y = kHeight - 130.f;
    for (size_t c = 0; c < std::size(kColumns); ++c)
        text(ExamText::name(kCounts[c]), 17.f, {kColumns[c], y}, {1.f, 0.5f}, kGrey);
    y -= 34.f;
    for (size_t i = 0; i < result.songs.size(); ++i, y -= 34.f) {
        const DanCounts& counts = result.songs[i];
        // There may be fewer titles than songs; the third song would then read "3. " alone.
        const std::string title =
            std::to_string(i + 1) + ". " + (i < result.titles.size() ? result.titles[i] : "");
        if (engine::Label* label = text(title, 22.f, {40.f, y}, {0.f, 0.5f}, kInk)) {
            // The first number ends at 600, and 100 units are kept for its digits, so the title
            // has 600 - 100 - 40 = 460. One 575 wide is narrowed to 0.8.
            const float room = kColumns[0] - 100.f - 40.f;
            if (label->getContentSize().width > room) label->setScaleX(room / label->getContentSize().width);
        }
        const int32_t values[] = {counts.great, counts.good, counts.bad, counts.rolls, counts.score};
        // Holds the whole title even when its label is narrowed.
        std::string row = title;
        for (size_t c = 0; c < std::size(kColumns); ++c) {
            text(std::to_string(values[c]), 24.f, {kColumns[c], y}, {1.f, 0.5f}, kInk);
            row += " " + std::to_string(values[c]);
        }
        rows_.push_back(row);
    }

    // One row per exam: what it measured, for which song, its marks, its value and its outcome.
    y -= 10.f;
    engine::RefPtr<engine::DrawNode> rule = engine::DrawNode::create();
    rule->drawSolidRect({30.f, y + 14.f}, {kWidth - 30.f, y + 16.f}, {200, 190, 170, 255});
    addChild(rule.get(), 0);
    y -= 20.f;
    for (const ExamState& state : result.exams) {
        // Exams that would run off the lower edge are neither drawn nor added to `rows_`. Starting
        // from 224, seven rows fit, the last at exactly 20.
        if (y < 20.f) break;
        // A negative song index stands for the whole course; others count from 0 and are shown
        // from 1.
        const std::string where =
            state.song < 0 ? localizedText("dan_course")
                           : formatText(localizedText("dan_song"), {std::to_string(state.song + 1)});
        const std::string name = ExamText::name(state.exam.type);
        const std::string value = ExamText::value(state.exam.type, state.value);
        const std::string marks = ExamText::marks(state.exam);
        const std::string verdict = ExamText::outcome(state.outcome);
        text(name, 22.f, {40.f, y}, {0.f, 0.5f}, kInk);
        text(where, 17.f, {260.f, y}, {0.f, 0.5f}, kGrey);
        text(marks, 19.f, {430.f, y}, {0.f, 0.5f}, kGrey);
        text(value, 26.f, {800.f, y}, {1.f, 0.5f}, kInk);
        if (engine::Label* label =
                text(verdict, 26.f, {1060.f, y}, {1.f, 0.5f}, outcomeColour(state.outcome)))
            label->enableOutline({255, 255, 255, 255}, 2);
        rows_.push_back(name + " " + where + " " + value + " " + marks + " " + verdict);
        y -= 34.f;
    }
    return true;
}
