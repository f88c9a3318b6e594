/*
 * Draws the score as ten single-digit labels and each gain as a short-lived label beside them.
 * digits[0] is the ones place and higher indexes lie further left. showTotal compares the old and
 * new totals as texts of equal width and updates the labels from the first difference rightwards.
 * showGain takes a label from a pool, resets it and runs its movement and fade together.
 */
#include "play/ScoreDisplay.h"

#include <cstdio>
#include <string>

#include "engine/ActionComposite.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "fx/Utility.h"
#include "play/PlayArt.h"

namespace {

// Pads with spaces on the left, so character c belongs to digits[9 - c] and unused upper places
// read ' '. The largest int32_t has exactly ten digits.
std::string tenWide(int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%10d", value);
    return text;
}

}  // namespace

engine::RefPtr<ScoreDisplay> ScoreDisplay::create() {
    engine::RefPtr<ScoreDisplay> display(new ScoreDisplay());
    return display->init() ? display : nullptr;
}

bool ScoreDisplay::init() {
    if (!Node::init()) return false;
    const ImageParts& part = art::part(ThemePart::NUMBER_SCORE);
    const engine::Size cell = art::cellSize(part);
    // Without a cell width the display is still valid but has no digits; showTotal skips the empty
    // entries.
    if (cell.width <= 0.f) return true;
    const engine::Size scale = ThemeReader::getInstance()->getScale();
    const float height = art::window().height;
    for (int i = 0; i < 10; ++i) {
        engine::RefPtr<LabelAtlasExt> label =
            LabelAtlasExt::create(Utility::convertAtlasText("0"), part.file, cell.width, cell.height, 0, 1.f);
        if (!label) return true;
        label->setScale(scale.width, scale.height);
        label->setAnchorPoint({0.5f, 0.f});
        // Places go leftwards from the ones: with cells 30 wide, a spacing of 1 and a position of
        // 200, the tens sit at 170 before scaling. The part's y counts from the top, hence the
        // subtraction from the window's height.
        label->setPosition(
            (part.position.x - cell.width * part.numberSpacing * float(i)) * scale.width,
            height - (float(static_cast<int>(cell.height) / 2) + part.position.y) * scale.height);
        label->setColor({part.color.r, part.color.g, part.color.b});
        label->setOpacity(part.color.a);
        // Just the ones place shows at first, so the score reads 0.
        label->setVisible(i == 0);
        addChild(label, 1);
        digits[i] = label;
    }
    return true;
}

void ScoreDisplay::showGain(int32_t points) {
    const ImageParts& part = art::part(ThemePart::NUMBER_ADDSCORE);
    const engine::Size scale = ThemeReader::getInstance()->getScale();
    const engine::Size cell = art::cellSize(part);
    if (cell.width <= 0.f) return;
    const std::string text = Utility::convertAtlasText(std::to_string(points));
    auto* item = gains_.acquire([&](engine::NodePool<LabelAtlasExt>::Item& made) {
        made.node = LabelAtlasExt::create(text, part.file, cell.width, cell.height, 0, part.numberSpacing);
        // Slides in for 0.1 s, rests for 0.3 s, then leaves within 0.1 s. It starts to leave at
        // 0.4 s, the same time as Score::kLandingDelay. The second action fades in step with this
        // one, so their durations must be changed together.
        made.actions[0] = engine::Sequence::create(
            engine::MoveBy::create(0.1f, {40.f * scale.width, 0.f}), engine::DelayTime::create(0.3f),
            engine::MoveBy::create(0.1f, {0.f, -20.f * scale.width}), engine::RemoveSelf::create());
        made.actions[1] =
            engine::Sequence::create(engine::FadeTo::create(0.1f, 255), engine::DelayTime::create(0.3f),
                                     engine::FadeTo::create(0.1f, 0));
    });
    if (!item) return;
    LabelAtlasExt& gain = *item->node;
    gain.setString(text);
    gain.setScale(scale.width, scale.height);
    gain.setAnchorPoint({1.f, 0.5f});
    // Starts 40 left of its resting place, which the first move makes up. With a position of 200
    // and cells 30 wide, the right edge goes from 175 to 215 before scaling.
    gain.setPosition((cell.width * 0.5f + part.position.x - 40.f) * scale.width,
                     art::window().height - part.position.y * scale.height);
    gain.setColor({part.color.r, part.color.g, part.color.b});
    gain.setOpacity(0);
    addChild(&gain, 0);
    gain.runAction(item->actions[0]);
    gain.runAction(item->actions[1]);
}

void ScoreDisplay::showTotal(int32_t oldTotal, int32_t newTotal) {
    const ImageParts& part = art::part(ThemePart::NUMBER_SCORE);
    const engine::Size scale = ThemeReader::getInstance()->getScale();
    const std::string before = tenWide(oldTotal);
    const std::string after = tenWide(newTotal);
    // A rate of 1 would change nothing, and 0 would divide by zero in the scale below. A rate of
    // 0.8 stretches a digit to 1.25 times its height.
    const bool stretch = part.stretchRate.width != 1.f && part.stretchRate.width != 0.f;
    bool changed = false;
    for (int c = 0; c < 10; ++c) {
        // Once one place differs, the lower ones count as changed too: from 1200 to 1300 the
        // hundreds, tens and ones are all set and stretched, though the zeros stay the same.
        changed = changed || before[c] != after[c];
        LabelAtlasExt* label = digits[9 - c].get();
        if (!changed || !label) continue;
        // A total that fell (a practice's run starting again) leaves its upper digits blank.
        label->setVisible(after[c] != ' ');
        if (after[c] == ' ') continue;
        label->setString(Utility::convertAtlasText(std::string(1, after[c])));
        if (!stretch) continue;
        // Each place makes its stretch on first use and runs the same action again later.
        engine::RefPtr<engine::Action>& action = stretches_[9 - c];
        if (!action)
            action = engine::Sequence::create(
                engine::EaseOut::create(
                    engine::ScaleTo::create(0.1f, scale.width, scale.height / part.stretchRate.width).get(),
                    2.f),
                engine::EaseIn::create(engine::ScaleTo::create(0.1f, scale.width, scale.height).get(), 2.f));
        // Ends a stretch still under way before its action is started again. Both steps scale to
        // fixed sizes, so an interrupted digit still returns to its normal height.
        label->stopAllActions();
        label->runAction(action);
    }
}
