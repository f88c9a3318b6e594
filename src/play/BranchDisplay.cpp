/*
 * Keeps one node per branch inside a layer clipped to the lane and swaps them by visibility and
 * position. `init` builds the three nodes through `makeLane`, notes where each one rests and
 * leaves only the current branch visible. `show` then works from those resting places: the
 * incoming lane ends on its place, and the outgoing one is hidden and, after a slide, put back on
 * its own. Both rely on `shown_` naming the branch last asked for, even when its node could not be
 * made.
 */
#include "play/BranchDisplay.h"

#include <utility>

#include "app/LocalizedString.h"
#include "engine/ActionComposite.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "play/PlayArt.h"
#include "settings/Config.h"

namespace {

// Theme units: the name's size and its margin from the lane's top right corner.
constexpr float kNameSize = 22.f;
constexpr float kNameMargin = 12.f;

ThemePart partOf(Branch branch) {
    switch (branch) {
        case Branch::Expert:
            return ThemePart::BRANCH_EXPERT;
        case Branch::Master:
            return ThemePart::BRANCH_MASTER;
        default:
            return ThemePart::BRANCH_NORMAL;
    }
}

const char* nameKey(Branch branch) {
    switch (branch) {
        case Branch::Expert:
            return "branch_expert";
        case Branch::Master:
            return "branch_master";
        default:
            return "branch_normal";
    }
}

}  // namespace

engine::RefPtr<BranchDisplay> BranchDisplay::create() {
    engine::RefPtr<BranchDisplay> display(new BranchDisplay());
    return display->init() ? display : nullptr;
}

bool BranchDisplay::init() {
    if (!Node::init()) return false;
    const ThemeReader& theme = *ThemeReader::getInstance();
    const engine::Size scale = theme.getScale();
    const ImageParts& field = theme.part(ThemePart::SFIELD);
    // The part gives the lane's centre with y running down, while the clip wants its lower left
    // corner with y running up. With scale 1, a window 720 high and a lane 100 high centred at y
    // 200, the bottom edge is 720 - 250 = 470.
    const float height = art::window().height;
    const engine::Rect lane{(field.position.x - field.size.width * 0.5f) * scale.width,
                            height - (field.position.y + field.size.height * 0.5f) * scale.height,
                            field.size.width * scale.width, field.size.height * scale.height};
    clip_ = ScissorLayer::create(lane);
    if (!clip_) return false;
    addChild(clip_);
    slideHeight_ = lane.size.height;
    for (int i = 0; i < kBranchCount; ++i) {
        const Branch branch = static_cast<Branch>(i);
        lanes_[i] = makeLane(branch);
        // A lane that could not be made stays null in its slot, which `show` allows for.
        if (!lanes_[i]) continue;
        // Taken before any slide moves the node, because later slides start from and return to
        // this place.
        places_[i] = lanes_[i]->getPosition();
        lanes_[i]->setVisible(branch == shown_);
        clip_->addChild(lanes_[i]);
    }
    return true;
}

engine::RefPtr<engine::Node> BranchDisplay::makeLane(Branch branch) const {
    const ThemeReader& theme = *ThemeReader::getInstance();
    const engine::Size scale = theme.getScale();
    const ImageParts& field = theme.part(ThemePart::SFIELD);
    engine::RefPtr<engine::Node> lane = art::placedSprite(partOf(branch));
    engine::Size size;
    if (lane) {
        size = lane->getContentSize();
    } else {
        // No picture: the name still sits at the lane's corner.
        lane = engine::Node::create();
        if (!lane) return nullptr;
        // The size stays in unscaled theme units, as the node itself carries the scale and passes
        // it on to the name.
        size = field.size;
        lane->setContentSize(size);
        lane->setAnchorPoint({0.5f, 0.5f});
        lane->setScale(scale.width, scale.height);
        lane->setPosition(art::screenPoint(field.position));
    }
    const std::string name = LocalizedString::getInstance()->getValueForKey(nameKey(branch));
    if (engine::RefPtr<engine::Label> label = Config::createLabel(name, kNameSize, true)) {
        label->setTextColor({255, 255, 255, 255});
        label->enableOutline({29, 26, 43, 255}, 2);
        // Anchored at its top right corner, so a longer name grows to the left and stays inside
        // the lane's corner.
        label->setAnchorPoint({1.f, 1.f});
        label->setPosition(size.width - kNameMargin, size.height - kNameMargin * 0.5f);
        lane->addChild(label);
    }
    return lane;
}

void BranchDisplay::show(Branch branch, bool slide) {
    const Branch before = std::exchange(shown_, branch);
    engine::Node* from = lanes_[static_cast<int>(before)].get();
    engine::Node* to = lanes_[static_cast<int>(branch)].get();
    // Besides a repeated branch, this also catches two different branches that both lack a node.
    if (from == to) return;
    // Up: the new lane rises from below and the old one leaves upwards; down the other way.
    const float rise = branch > before ? slideHeight_ : -slideHeight_;
    if (to) {
        const engine::Vec2 place = places_[static_cast<int>(branch)];
        // A slide still running would go on moving this lane, and its closing `Hide` would take
        // away the lane now being shown.
        to->stopAllActions();
        to->setVisible(true);
        // With a lane 100 high, going from normal to expert gives a rise of 100: the new lane
        // starts 100 below its place and the old one ends 100 above. Going back, the rise is -100
        // and both directions turn round.
        to->setPosition(slide ? engine::Vec2{place.x, place.y - rise} : place);
        if (slide)
            to->runAction(engine::EaseSineOut::create(engine::MoveTo::create(kSlideTime, place).get()));
    }
    if (from) {
        const engine::Vec2 place = places_[static_cast<int>(before)];
        from->stopAllActions();
        if (!slide) {
            from->setVisible(false);
            return;
        }
        // `Hide` comes before `Place`, so the old lane is already invisible when it jumps back to
        // its resting place.
        from->runAction(engine::Sequence::create(
            engine::EaseSineOut::create(
                engine::MoveTo::create(kSlideTime, engine::Vec2{place.x, place.y + rise}).get()),
            engine::Hide::create(), engine::Place::create(place)));
    }
}
