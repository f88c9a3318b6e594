#include "play/ComboPanel.h"

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "play/PlayArt.h"

namespace {

void showForASecond(engine::Node& screen, engine::Node* node) {
    screen.addChild(node, ComboPanel::kZOrder);
    node->runAction(engine::Sequence::create(engine::DelayTime::create(1.f), engine::RemoveSelf::create()));
}

}  // namespace

void ComboPanel::show(engine::Node& screen, int32_t combo) {
    if (engine::RefPtr<engine::Sprite> panel = art::placedSprite(ThemePart::BALLOON_COMBO))
        showForASecond(screen, panel.get());
    const ImageParts& part = art::part(ThemePart::NUMBER_COMBO_BALLOON);
    engine::RefPtr<LabelAtlasExt> label =
        art::numberLabel(part, art::numberText(part, combo), part.numberSpacing);
    if (!label) return;
    const engine::Size scale = ThemeReader::getInstance()->getScale();
    const float cellW = art::cellSize(part).width;
    const float f = part.size.width > 0.f ? part.size.width / cellW : 1.f;
    label->setAnchorPoint({1.f, 0.5f});
    label->setScale(f * scale.width, scale.height);
    label->setPosition((part.position.x + cellW * f * 0.5f) * scale.width, art::screenPoint(part.position).y);
    showForASecond(screen, label.get());
}
