/*
 * Lays a dimmed layer, a title and a centred column of rows over the screen and reports the chosen
 * row through a callback. Keys and clicks both end in that callback, and the menu neither acts on
 * a choice nor removes itself. The highlight index is shared by keys and pointer, and each row's
 * item switches between two ready-made pictures to show it. While on the scene, a listener on the
 * layer takes the touches that the rows leave.
 */
#include "play/PauseMenu.h"

#include <algorithm>

#include "app/LocalizedString.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "play/DrumKeys.h"
#include "select/widgets/Menu.h"
#include "select/widgets/SelectFrameNode.h"
#include "settings/Config.h"

namespace my {

namespace {

constexpr uint8_t kDim = 150;
const engine::Size kRow{360.f, 60.f};
// Distance between row centres: rows 60 high leave a gap of 16.
constexpr float kPitch = 76.f;
const engine::Color3B kRowColor{232, 84, 40};
const engine::Color4B kDark{116, 42, 20, 255};

// Builds one picture of a row. initWithChoices calls it twice per row, for the normal and the
// selected state; if the label cannot be made, the bare frame is returned.
engine::RefPtr<engine::Node> look(const char* text, bool highlighted) {
    auto frame =
        SelectFrameNode::create(highlighted ? engine::Color3B{255, 255, 255} : kRowColor, kRow, 4.f, 6.f);
    if (auto label = Config::createLabel(text, 26.f, false)) {
        // Dark on the white highlight, so the chosen row stays readable.
        if (highlighted)
            label->setTextColor(kDark);
        else
            label->enableShadow({64, 64, 64, 255}, {2.f, -2.f});
        label->setPosition(kRow.width * 0.5f, kRow.height * 0.5f + 2.f);
        frame->addChild(label.get());
    }
    return frame;
}

}  // namespace

const char* PauseMenu::textKey(Choice choice) {
    switch (choice) {
        case Choice::Resume:
            return "pause_resume";
        case Choice::Retry:
            return "pause_retry";
        case Choice::Practice:
            return "pause_practice";
        case Choice::Leave:
            return "pause_leave";
    }
    // Reached only by a value outside the enum.
    return "";
}

engine::RefPtr<PauseMenu> PauseMenu::create(std::vector<Choice> choices, Chosen chosen) {
    engine::RefPtr<PauseMenu> menu(new PauseMenu());
    return menu->initWithChoices(std::move(choices), std::move(chosen)) ? menu : nullptr;
}

bool PauseMenu::initWithChoices(std::vector<Choice> choices, Chosen chosen) {
    // An empty list is refused because setHighlighted would clamp to an upper bound of -1, and
    // choose would have no entry to read.
    if (!Layer::init() || choices.empty()) return false;
    choices_ = std::move(choices);
    chosen_ = std::move(chosen);
    const engine::Size window = engine::Director::getInstance().getWinSize();
    if (auto dim = engine::LayerColor::create({0, 0, 0, kDim}, window.width, window.height))
        addChild(dim.get());
    LocalizedString& texts = *LocalizedString::getInstance();
    // Centres the column on the window. With four rows in a window 720 high, top is 360 + 76 × 3 ×
    // 0.5 = 474 and the rows stand at 474, 398, 322 and 246, with the title at 550.
    const float top = window.height * 0.5f + kPitch * float(choices_.size() - 1) * 0.5f;
    if (auto title = Config::createLabel(texts.getValueForKey("pause_title"), 40.f, false)) {
        title->enableOutline({0, 0, 0, 255}, 3);
        title->setPosition(window.width * 0.5f, top + kPitch);
        addChild(title.get());
    }
    std::vector<engine::MenuItem*> items;
    for (size_t row = 0; row < choices_.size(); ++row) {
        const char* text = texts.getValueForKey(textKey(choices_[row]));
        auto item = engine::MenuItemSprite::create(look(text, false).get(), look(text, true).get(),
                                                   [this, row](engine::Ref*) { choose(int(row)); });
        // Items are placed from the window's centre, so x is 0 and half the height is taken off:
        // 474 becomes 114 in a window 720 high.
        item->setPosition(0.f, top - kPitch * float(row) - window.height * 0.5f);
        // Kept so that setHighlighted and item() can reach the rows by index, in the order of
        // choices_.
        items_.push_back(item);
        items.push_back(item.get());
    }
    auto menu = my::Menu::createWithArray(items);
    addChild(menu.get(), 1);
    setHighlighted(0);
    return true;
}

void PauseMenu::setHighlighted(int row) {
    // The highlight stops at the ends and does not wrap: Up on row 0 stays there, and row 4 of
    // four becomes 3.
    highlight_ = std::clamp(row, 0, int(items_.size()) - 1);
    // Every row is set again on each call, so exactly one shows as selected whatever was before.
    for (size_t i = 0; i < items_.size(); ++i) {
        if (int(i) == highlight_)
            items_[i]->selected();
        else
            items_[i]->unselected();
    }
}

engine::MenuItem* PauseMenu::item(int row) const {
    return row >= 0 && size_t(row) < items_.size() ? items_[size_t(row)].get() : nullptr;
}

// A click passes its own row and a key the highlighted one; moving the highlight first makes both
// read the same entry.
void PauseMenu::choose(int row) {
    setHighlighted(row);
    if (chosen_) chosen_(choices_[size_t(highlight_)]);
}

bool PauseMenu::keyPressed(engine::KeyCode key) {
    using engine::KeyCode;
    // Resumes whichever row is highlighted, and comes before the drum keys so that no drum mapping
    // can claim it.
    if (isPauseKey(key)) {
        if (chosen_) chosen_(Choice::Resume);
        return true;
    }
    const std::optional<DrumSide> side = drumSideForKey(key);
    if (key == KeyCode::Up || key == KeyCode::ControllerUp || side == DrumSide::KatsuLeft) {
        setHighlighted(highlight_ - 1);
        return true;
    }
    if (key == KeyCode::Down || key == KeyCode::ControllerDown || side == DrumSide::KatsuRight) {
        setHighlighted(highlight_ + 1);
        return true;
    }
    if (key == KeyCode::Enter || key == KeyCode::Space || key == KeyCode::ControllerA ||
        (side && isDon(*side))) {
        choose(highlight_);
        return true;
    }
    // An unused key goes back to PauseControls, which may still read it as a practice key.
    return false;
}

void PauseMenu::onEnter() {
    Layer::onEnter();
    // Below the rows' menu (drawn over it), above everything else of the play.
    swallow_ = engine::EventListenerTouchOneByOne::create();
    swallow_->setSwallowTouches(true);
    // Claims every touch that arrives, wherever it is; together with swallowing, this keeps it
    // from what lies below.
    swallow_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        swallow_.get(), this);
}

void PauseMenu::onExit() {
    if (swallow_) engine::Director::getInstance().getEventDispatcher().removeEventListener(swallow_.get());
    swallow_ = nullptr;
    Layer::onExit();
}

}  // namespace my
