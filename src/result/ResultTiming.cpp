/*
 * Lays out the timing strip in one pass: a panel and bars drawn on a single draw node, then the
 * summary text, then the offset button and its note. Without a callback the build stops after the
 * summary, so the button and the note appear only when an offset is on offer. A tap on the button
 * just calls the callback. The strip itself changes only when offsetApplied is called, which needs
 * the offset kept from the build for its closing text.
 */
#include "result/ResultTiming.h"

#include <algorithm>
#include <cmath>

#include "app/LocalizedString.h"
#include "select/widgets/Menu.h"
#include "select/widgets/SelectFrameNode.h"
#include "settings/Config.h"
#include "text/FormatText.h"
#include "text/TextNumbers.h"

namespace {

// These are design units from the strip's bottom-left corner. The tallest bar ends at 10 + 60 =
// 70, inside the strip's height of 80.
constexpr float kHistogramX = 16.f;
constexpr float kHistogramWidth = 150.f;
constexpr float kHistogramBase = 10.f;
constexpr float kHistogramHeight = 60.f;
constexpr float kButtonWidth = 330.f;
constexpr float kButtonHeight = 36.f;
constexpr float kMargin = 16.f;

const engine::Color4B kPanel{32, 28, 48, 210};
const engine::Color4B kBadBin{150, 140, 170, 255};
const engine::Color4B kGoodBin{64, 150, 224, 255};
const engine::Color4B kGreatBin{250, 196, 60, 255};

// Anchored at the middle of its left edge, so text of any length grows to the right from the given
// x. The result can be null, and callers check for that before placing it.
engine::RefPtr<engine::Label> label(const std::string& value, float size) {
    engine::RefPtr<engine::Label> made = Config::createLabel(value, size, true);
    if (!made) return nullptr;
    made->setTextColor({255, 255, 255, 255});
    made->setAnchorPoint({0.f, 0.5f});
    return made;
}

// Called once for the normal look and once for the pressed one, since each needs its own frame and
// caption. If the caption cannot be made, the frame is still returned without text.
engine::RefPtr<engine::Node> buttonLook(const std::string& title, const engine::Color3B& color,
                                        const engine::Color4B& textColor) {
    engine::RefPtr<SelectFrameNode> frame =
        SelectFrameNode::create(color, {kButtonWidth, kButtonHeight}, 3.f, 5.f);
    if (engine::RefPtr<engine::Label> caption = Config::createLabel(title, 18.f, true)) {
        caption->setTextColor(textColor);
        caption->setAnchorPoint({0.5f, 0.5f});
        caption->setPosition(kButtonWidth / 2.f, kButtonHeight / 2.f);
        frame->addChild(caption.get());
    }
    return frame;
}

}  // namespace

engine::RefPtr<ResultTiming> ResultTiming::create(const HitErrorFigures& figures, double greatMs,
                                                  double goodMs, double badMs, double newOffset,
                                                  std::function<void()> onOffset) {
    engine::RefPtr<ResultTiming> panel(new ResultTiming());
    return panel->initWithFigures(figures, greatMs, goodMs, badMs, newOffset, std::move(onOffset)) ? panel
                                                                                                   : nullptr;
}

bool ResultTiming::initWithFigures(const HitErrorFigures& figures, double greatMs, double goodMs,
                                   double badMs, double newOffset, std::function<void()> onOffset) {
    if (!init()) return false;
    setContentSize({kWidth, kHeight});
    newOffset_ = newOffset;
    shapes_ = engine::DrawNode::create();
    addChild(shapes_.get());
    // Drawn before the histogram on the same node, so the bars lie on top of the panel.
    shapes_->drawSolidRect({0, 0}, {kWidth, kHeight}, kPanel);
    drawHistogram(figures, greatMs, goodMs, badMs);

    // Comes to 16 + 150 + 20 = 186, clear of the last bar.
    const float textX = kHistogramX + kHistogramWidth + 20.f;
    const std::string counts = formatText(localizedText("result_early_late"),
                                          {std::to_string(figures.early), std::to_string(figures.late)});
    const std::string spread =
        formatText(localizedText("result_mean_spread"),
                   {formatSignedDecimal(figures.mean, 1), formatTrimmedDecimal(figures.deviation, 1)});
    summary_ = label(counts + "\n" + spread, 20.f);
    if (summary_) {
        summary_->setPosition(textX, kHeight / 2.f);
        addChild(summary_.get());
    }
    // A panel without an offer is complete here and counts as a success; button_ and note_ stay
    // null, and offersOffset reports false.
    if (!onOffset) return true;

    const std::string title =
        formatText(localizedText("result_offset_button"), {formatSignedDecimal(newOffset, 3)});
    auto item = engine::MenuItemSprite::create(buttonLook(title, {0, 224, 224}, {255, 255, 255, 255}).get(),
                                               buttonLook(title, {255, 255, 255}, {0, 112, 112, 255}).get(),
                                               [onOffset](engine::Ref*) { onOffset(); });
    // Half the button's size is taken off along with the margins: x is 1040 - 165 - 16 = 859 and y
    // is 80 - 18 - 8 = 54, which leaves room for the note at 16.
    item->setPosition(kWidth - kButtonWidth / 2.f - kMargin, kHeight - kButtonHeight / 2.f - 8.f);
    engine::RefPtr<my::Menu> menu = my::Menu::createWithItem(item.get());
    menu->setPosition(0.f, 0.f);
    addChild(menu.get());
    // The whole menu is kept, not just the item, so that removing it takes the button away in one
    // step.
    button_ = menu;
    note_ = label(localizedText("result_offset_note"), 14.f);
    if (note_) {
        note_->setAnchorPoint({1.f, 0.5f});
        note_->setPosition(kWidth - kMargin, 16.f);
        addChild(note_.get());
    }
    return true;
}

// A second call is harmless: the button is already null and the note gets the same text again.
// Clearing button_ is what makes offersOffset turn false.
void ResultTiming::offsetApplied() {
    if (button_) button_->removeFromParent();
    button_ = nullptr;
    if (note_)
        note_->setString(
            formatText(localizedText("result_offset_done"), {formatSignedDecimal(newOffset_, 3)}));
}

void ResultTiming::drawHistogram(const HitErrorFigures& figures, double greatMs, double goodMs,
                                 double badMs) {
    // The histogram must hold at least one bin, because the result is dereferenced at once.
    const int32_t tallest = *std::max_element(figures.histogram.begin(), figures.histogram.end());
    const float step = kHistogramWidth / HitErrorFigures::kBins;
    for (int bin = 0; bin < HitErrorFigures::kBins; ++bin) {
        // A bin is coloured by the window its middle lies in.
        const double middle = ((bin + 0.5) / HitErrorFigures::kBins * 2.0 - 1.0) * badMs;
        const double off = std::abs(middle);
        const engine::Color4B colour = off < greatMs ? kGreatBin : off < goodMs ? kGoodBin : kBadBin;
        // Scaled to the fullest bin: with 20 hits there, a bin of 5 gets 60 * 5 / 20 = 15. A play
        // without hits would divide by zero, so its bars get 0.
        const float height = tallest > 0 ? kHistogramHeight * figures.histogram[bin] / tallest : 0.f;
        barHeights_.push_back(height);
        const float x = kHistogramX + bin * step;
        // One unit is left free on each side to separate neighbours. An empty bin is still drawn 1
        // unit high, while barHeights_ keeps its true 0.
        shapes_->drawSolidRect({x + 1.f, kHistogramBase},
                               {x + step - 1.f, kHistogramBase + std::max(height, 1.f)}, colour);
    }
    const float middle = kHistogramX + kHistogramWidth / 2.f;
    // The line for an error of zero, reaching a little below and above the bars.
    shapes_->drawSolidRect({middle - 0.75f, kHistogramBase - 4.f},
                           {middle + 0.75f, kHistogramBase + kHistogramHeight + 2.f}, {255, 255, 255, 255});
}
