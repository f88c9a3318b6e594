/*
 * Shows the balloon picture and its number as two separate nodes, each taken from its own pool. A
 * node's action is made once with it and run again at every showing; it ends by removing the node
 * from the screen.
 */
#include "play/ComboPanel.h"

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "play/PlayArt.h"
#include "play/PlayLayers.h"

namespace {

engine::RefPtr<engine::Action> forASecond() {
    return engine::Sequence::create(engine::DelayTime::create(1.f), engine::RemoveSelf::create());
}

template <class T>
void showForASecond(engine::Node& screen, typename engine::NodePool<T>::Item& item) {
    screen.addChild(item.node, PlayZ::Effect);
    item.node->runAction(item.actions[0]);
}

}  // namespace

void ComboPanel::show(engine::Node& screen, int32_t combo) {
    if (auto* panel = panels_.acquire([](engine::NodePool<engine::Sprite>::Item& made) {
            made.node = art::placedSprite(ThemePart::BALLOON_COMBO);
            made.actions[0] = forASecond();
        }))
        showForASecond<engine::Sprite>(screen, *panel);
    const ImageParts& part = art::part(ThemePart::NUMBER_COMBO_BALLOON);
    const std::string text = art::numberText(part, combo);
    auto* number = numbers_.acquire([&](engine::NodePool<LabelAtlasExt>::Item& made) {
        made.node = art::numberLabel(part, text, part.numberSpacing);
        made.actions[0] = forASecond();
    });
    // Without a label the balloon picture still shows, just without a number.
    if (!number) return;
    LabelAtlasExt& label = *number->node;
    // A reused label still holds the number of its last showing.
    label.setString(text);
    const engine::Size scale = ThemeReader::getInstance()->getScale();
    const float cellW = art::cellSize(part).width;
    const float f = part.size.width > 0.f ? part.size.width / cellW : 1.f;
    label.setAnchorPoint({1.f, 0.5f});
    label.setScale(f * scale.width, scale.height);
    // The right edge lies half a drawn digit cell right of the part's position, so longer numbers
    // grow to the left. At scale 1, a cell of 20 drawn 30 wide at x 100 puts the edge at 115.
    label.setPosition((part.position.x + cellW * f * 0.5f) * scale.width, art::screenPoint(part.position).y);
    showForASecond<LabelAtlasExt>(screen, *number);
}
