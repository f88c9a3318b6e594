/*
 * Draws the practice strip and turns clicks on it into the two callbacks given at creation. The
 * bar of measures is drawn once into `bar_`, while each show() stores the new state and redraws
 * the marks in `marks_` over it. xOf() maps chart time to the bar and measureAt() maps a point
 * back to a measure, both from the course's start, its end and the bar's width, which are set
 * before anything is drawn. The listener for clicks on the bar lives only between onEnter() and
 * onExit().
 */
#include "play/PracticeStrip.h"

#include <algorithm>
#include <cmath>

#include "app/LocalizedString.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "select/widgets/Menu.h"
#include "select/widgets/SelectFrameNode.h"
#include "settings/Config.h"
#include "text/FormatText.h"

namespace my {

namespace {

constexpr float kMargin = 16.f;
// The buttons: five narrow ones and automatic play's, at the right end of the two text lines.
constexpr float kButtonPitch = 46.f;
// With less room than this between the status text and the title's right end, fitTitle() hides the
// title.
constexpr float kMinTitleRoom = 60.f;
// 5 * 46 + 84 = 314 units; the layout of the help line and of the title reserves this much when
// there are buttons.
constexpr float kButtonsWidth = 5.f * kButtonPitch + 84.f;
const engine::Color3B kButton{70, 76, 110};
// The bar spans 52 to 76 of the strip's 86 units. The 10 above it hold the position's triangle,
// which reaches 85; the text lines and buttons stay below.
constexpr float kBarBottom = 52.f;
constexpr float kBarHeight = 24.f;
const engine::Color4B kBackground{16, 16, 28, 215};
const engine::Color4B kPlain{86, 92, 120, 255};
const engine::Color4B kGogo{236, 128, 32, 255};
const engine::Color4B kTick{20, 20, 30, 255};
// Translucent, as are the colour of the current measure and the background, so that the measures
// drawn in `bar_` show through the marks.
const engine::Color4B kLoop{64, 210, 255, 110};
const engine::Color4B kLoopEdge{64, 210, 255, 255};
const engine::Color4B kCurrent{255, 255, 255, 90};
const engine::Color4B kPosition{255, 64, 64, 255};

// "0.75": two decimals, whatever the user's locale.
std::string hundredths(double value) {
    // Works on whole hundredths, so no locale's decimal sign gets in: 1.05 becomes 105, split into
    // 1 and 5, and the 5 is padded to give "1.05".
    const long h = std::lround(value * 100.0);
    const long fraction = std::labs(h % 100);
    return std::to_string(h / 100) + "." + (fraction < 10 ? "0" : "") + std::to_string(fraction);
}

}  // namespace

engine::RefPtr<PracticeStrip> PracticeStrip::create(float width, std::vector<Measure> measures, Picked picked,
                                                    Acted acted) {
    engine::RefPtr<PracticeStrip> strip(new PracticeStrip());
    return strip->initWithMeasures(width, std::move(measures), std::move(picked), std::move(acted)) ? strip
                                                                                                    : nullptr;
}

// Builds the strip in an order the steps depend on: size and time range, bar geometry, nodes,
// measures, buttons, then the texts fitted around the buttons.
bool PracticeStrip::initWithMeasures(float width, std::vector<Measure> measures, Picked picked, Acted acted) {
    // The width must exceed 2 * 16 + 314 = 346 units, with or without buttons; otherwise create()
    // returns null.
    if (!init() || width <= 2.f * kMargin + kButtonsWidth) return false;
    measures_ = std::move(measures);
    picked_ = std::move(picked);
    acted_ = std::move(acted);
    setContentSize({width, kHeight});
    if (!measures_.empty()) {
        startMs_ = measures_.front().startMs;
        // The range is at least 1 ms long, since xOf() divides by it. Without measures both ends
        // stay 0, and xOf() and measureAt() return before using them.
        endMs_ = std::max(startMs_ + 1.0, measures_.back().endMs);
    }
    barLeft_ = kMargin;
    barWidth_ = width - 2.f * kMargin;
    bar_ = engine::DrawNode::create();
    marks_ = engine::DrawNode::create();
    addChild(bar_.get());
    // The marks lie above the bar, the texts (2) above the marks and the buttons (3) on top.
    addChild(marks_.get(), 1);
    for (auto* label : {&status_, &help_}) {
        *label = Config::createLabel(" ", label == &status_ ? 20.f : 16.f, false);
        // A label that could not be made stays null, so each later use of `status_` and `help_`
        // checks it first.
        if (!*label) continue;
        (*label)->setAnchorPoint({0.f, 0.5f});
        (*label)->enableOutline({0, 0, 0, 255}, 2);
        addChild(label->get(), 2);
    }
    if (status_) status_->setPosition(kMargin, 36.f);
    if (help_) {
        help_->setString(localizedText("practice_help"));
        help_->setPosition(kMargin, 14.f);
        help_->setTextColor({200, 204, 220, 255});
    }
    drawMeasures();
    makeButtons();
    // The help line keeps clear of the buttons, whatever the language.
    if (help_) {
        // At a width of 1280 this leaves 1280 - 314 - 16 - 32 = 918 units beside the buttons, or
        // 1248 without them. It needs `buttons_` filled, so it follows makeButtons().
        const float room = (buttons_.empty() ? width : width - kButtonsWidth - kMargin) - 2.f * kMargin;
        if (help_->getContentSize().width > room) help_->setScaleX(room / help_->getContentSize().width);
    }
    // Passing `state_` itself changes nothing in the comparison; it is `textShown_`, still false,
    // that makes this first call write the status text.
    show(state_);
    return true;
}

void PracticeStrip::makeButtons() {
    if (!acted_) return;
    // In the order of `kButtons`: entry i is the caption of action i, so the two lists must change
    // together.
    const std::string labels[] = {"A", "B", "C", "\u2212", "+", localizedText("practice_auto_button")};
    std::vector<engine::MenuItem*> items;
    float x = getContentSize().width - kMargin - kButtonsWidth;
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const bool last = i + 1 == std::size(kButtons);
        // The last button takes what the five narrow ones leave, 314 - 230 = 84 units; the others
        // are 40 wide with a gap of 6.
        const float w = last ? kButtonsWidth - 5.f * kButtonPitch : kButtonPitch - 6.f;
        // Builds a fresh frame at each call, because the normal and the pressed look are separate
        // nodes of the same item.
        auto look = [&](bool pressed) {
            auto frame = SelectFrameNode::create(pressed ? engine::Color3B{255, 255, 255} : kButton,
                                                 {w, 30.f}, 2.f, 3.f);
            if (auto label = Config::createLabel(labels[i], 18.f, false)) {
                if (pressed) label->setTextColor({30, 30, 50, 255});
                label->setPosition(w * 0.5f, 16.f);
                if (label->getContentSize().width > w - 6.f)
                    label->setScaleX((w - 6.f) / label->getContentSize().width);
                frame->addChild(label.get());
            }
            return frame;
        };
        // Copied into the callback by value, as the loop's variables are gone by the time the
        // button is clicked.
        const PracticeAction action = kButtons[i];
        auto item = engine::MenuItemSprite::create(look(false).get(), look(true).get(),
                                                   [this, action](engine::Ref*) { acted_(action); });
        item->setAnchorPoint({0.f, 0.f});
        // The buttons reach from 12 to 42, just under the band from 44 up in which onEnter() takes
        // clicks for the bar.
        item->setPosition(x, 12.f);
        x += kButtonPitch;
        buttons_.push_back(item);
        items.push_back(item.get());
    }
    auto menu = Menu::createWithArray(items);
    // The items stand in the strip's own space.
    menu->setPosition(0.f, 0.f);
    addChild(menu.get(), 3);
}

float PracticeStrip::xOf(double ms) const {
    if (measures_.empty()) return barLeft_;
    // Times outside the course are held at the bar's ends, so during a lead-in before the first
    // measure the position waits at the left edge. With a bar 1248 wide and a course of 0 to
    // 120000 ms, 30000 ms is a share of 0.25 and stands at 16 + 312 = 328.
    const double share = std::clamp((ms - startMs_) / (endMs_ - startMs_), 0.0, 1.0);
    return barLeft_ + float(share) * barWidth_;
}

// The reverse of xOf(), but not clamped: a point left of the bar gives a time before the course,
// for which the search finds measure 0. The search needs the measures ordered by their end. A time
// exactly on a border belongs to the later measure: with measures of 2000 ms from 0, 30000 ms is
// index 15, since index 14 ends there.
std::optional<int> PracticeStrip::measureAt(float x) const {
    if (measures_.empty()) return std::nullopt;
    const double ms = startMs_ + double((x - barLeft_) / barWidth_) * (endMs_ - startMs_);
    // The first measure that ends after the point; past the end, the last one.
    const auto it = std::upper_bound(measures_.begin(), measures_.end(), ms,
                                     [](double at, const Measure& m) { return at < m.endMs; });
    return it == measures_.end() ? int(measures_.size()) - 1 : int(it - measures_.begin());
}

void PracticeStrip::drawMeasures() {
    const engine::Size size = getContentSize();
    bar_->drawSolidRect({0.f, 0.f}, {size.width, size.height}, kBackground);
    const float top = kBarBottom + kBarHeight;
    bar_->drawSolidRect({barLeft_, kBarBottom}, {barLeft_ + barWidth_, top}, kPlain);
    for (const Measure& m : measures_)
        if (m.gogo) bar_->drawSolidRect({xOf(m.startMs), kBarBottom}, {xOf(m.endMs), top}, kGogo);
    // Every measure starts at a thin tick, every fourth at a longer one.
    for (size_t i = 0; i < measures_.size(); ++i) {
        const float x = xOf(measures_[i].startMs);
        // Measures 0, 4, 8 and so on get a tick of the bar's full height; the others start at 52 +
        // 13.2 = 65.2.
        const float low = i % 4 == 0 ? kBarBottom : kBarBottom + kBarHeight * 0.55f;
        bar_->drawSolidRect({x - 0.5f, low}, {x + 0.5f, top}, kTick);
    }
}

// Suited to being called with every new clock value: the marks are redrawn each time, but the
// status text is rebuilt only when something it shows has changed. The clock is left out of that
// comparison.
void PracticeStrip::show(const State& state) {
    const bool textChanged = state.current != state_.current || state.loopStart != state_.loopStart ||
                             state.loopEnd != state_.loopEnd || state.speed != state_.speed ||
                             state.autoPlay != state_.autoPlay;
    // Stored after the comparison, which needs the old state, and before drawState() and
    // statusText(), which read the new one.
    state_ = state;
    drawState();
    if ((textChanged || !textShown_) && status_) {
        status_->setString(statusText());
        // A longer or shorter status text changes the room left for the title.
        fitTitle();
    }
    textShown_ = true;
}

void PracticeStrip::setTitle(const std::string& title) {
    if (!title_) {
        title_ = Config::createLabel(" ", 20.f, false);
        if (!title_) return;
        // Anchored at its right end, so squeezing the title moves its left end away from the
        // status text.
        title_->setAnchorPoint({1.f, 0.5f});
        title_->enableOutline({0, 0, 0, 255}, 2);
        // At a width of 1280 with buttons this is 1280 - 16 - 326 = 938.
        const float right =
            getContentSize().width - kMargin - (buttons_.empty() ? 0.f : kButtonsWidth + 12.f);
        title_->setPosition(right, 36.f);
        addChild(title_.get(), 2);
    }
    title_->setString(title.empty() ? " " : title);
    fitTitle();
}

void PracticeStrip::fitTitle() {
    if (!title_) return;
    const float statusEnd = kMargin + (status_ ? status_->getContentSize().width : 0.f);
    // With the title's right end at 938 and a status text 500 wide, the room is 938 - 516 - 24 =
    // 398, and a title 796 wide is scaled to 0.5.
    const float room = title_->getPositionX() - statusEnd - 24.f;
    const float width = title_->getContentSize().width;
    // Too narrow a room shows no title rather than an unreadable sliver.
    title_->setVisible(room >= kMinTitleRoom);
    // The checks keep an empty title from a division by zero and a negative room from mirroring
    // the text.
    title_->setScaleX(width > room && width > 0.f ? std::max(room, 0.f) / width : 1.f);
}

void PracticeStrip::drawState() {
    marks_->clear();
    const int count = int(measures_.size());
    const float top = kBarBottom + kBarHeight;
    // An index that is not set or lies outside the measures draws nothing, so a state may be shown
    // on a strip without measures.
    auto inRange = [count](std::optional<int> m) { return m && *m >= 0 && *m < count; };
    if (inRange(state_.loopStart)) {
        const Measure& a = measures_[size_t(*state_.loopStart)];
        // While only A is marked, the shading covers that one measure and has no right edge.
        const double endMs = inRange(state_.loopEnd) ? measures_[size_t(*state_.loopEnd)].endMs : a.endMs;
        const float x0 = xOf(a.startMs);
        const float x1 = xOf(endMs);
        marks_->drawSolidRect({x0, kBarBottom - 4.f}, {x1, top + 4.f}, kLoop);
        marks_->drawSolidRect({x0 - 1.5f, kBarBottom - 6.f}, {x0 + 1.5f, top + 6.f}, kLoopEdge);
        if (inRange(state_.loopEnd))
            marks_->drawSolidRect({x1 - 1.5f, kBarBottom - 6.f}, {x1 + 1.5f, top + 6.f}, kLoopEdge);
    }
    if (state_.current >= 0 && state_.current < count) {
        // At least 2 units wide, so the current measure stays visible in a course of very many
        // measures.
        const Measure& m = measures_[size_t(state_.current)];
        marks_->drawSolidRect({xOf(m.startMs), kBarBottom},
                              {std::max(xOf(m.startMs) + 2.f, xOf(m.endMs)), top}, kCurrent);
    }
    // The play's position: a line through the bar under a small triangle.
    const float x = xOf(state_.clockMs);
    marks_->drawSolidRect({x - 1.f, kBarBottom - 2.f}, {x + 1.f, top + 2.f}, kPosition);
    const engine::Vec2 head[3] = {{x - 6.f, top + 9.f}, {x + 6.f, top + 9.f}, {x, top + 1.f}};
    marks_->drawSolidPolygon(head, 3, kPosition);
}

std::string PracticeStrip::statusText() const {
    const int count = int(measures_.size());
    // Indexes count from 0 and the text from 1: of 40 measures, index 0 reads as 1 and an index of
    // -1 is held at 1 too. Without measures the number is 0.
    std::string line =
        formatText(localizedText("practice_measure"),
                   {std::to_string(count == 0 ? 0 : std::clamp(state_.current, 0, count - 1) + 1),
                    std::to_string(count)});
    line += "    ";
    // Three cases: both marks, only the start, or no loop. An end without a start reads as no
    // loop.
    if (state_.loopStart && state_.loopEnd)
        line += formatText(localizedText("practice_loop"),
                           {std::to_string(*state_.loopStart + 1), std::to_string(*state_.loopEnd + 1)});
    else if (state_.loopStart)
        line += formatText(localizedText("practice_loop_from"), {std::to_string(*state_.loopStart + 1)});
    else
        line += localizedText("practice_no_loop");
    line += "    " + formatText(localizedText("practice_speed"), {hundredths(state_.speed)});
    line += "    ";
    line += localizedText(state_.autoPlay ? "practice_auto_on" : "practice_auto_off");
    return line;
}

void PracticeStrip::onEnter() {
    Node::onEnter();
    // Without a callback no listener is registered, and the strip takes no clicks on its bar.
    if (!picked_) return;
    touches_ = engine::EventListenerTouchOneByOne::create();
    touches_->setSwallowTouches(true);
    touches_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        const engine::Vec2 at = convertTouchToNodeSpace(*touch);
        // The band is 8 units taller than the bar on both sides, from 44 to 84, to make the thin
        // bar easier to hit. Touches elsewhere are refused.
        if (at.y < kBarBottom - 8.f || at.y > kBarBottom + kBarHeight + 8.f || at.x < 0.f ||
            at.x > getContentSize().width)
            return false;
        // Picks as soon as the touch begins. Without measures nothing is picked, though the touch
        // is still taken.
        if (const std::optional<int> measure = measureAt(at.x)) picked_(*measure);
        return true;
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        touches_.get(), this);
}

void PracticeStrip::onExit() {
    // The listener's callback holds `this`, so it must not stay registered once the strip has left
    // the scene; onEnter() makes a new one if it returns.
    if (touches_) engine::Director::getInstance().getEventDispatcher().removeEventListener(touches_.get());
    touches_ = nullptr;
    Node::onExit();
}

}  // namespace my
