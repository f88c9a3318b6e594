/*
 * Shows and retires the hit count of a roll without keeping state of its own: panel and number are
 * found by their tags among the screen's children. show makes whichever is absent and then
 * rewrites the digits. finish takes the tags away before the delayed removal, so a roll that
 * starts within that second gets a new pair.
 */
#include "play/RollPanel.h"

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "play/PlayArt.h"
#include "play/PlayLayers.h"

void RollPanel::show(engine::Node& screen, int32_t hits) {
    const ThemeReader& theme = *ThemeReader::getInstance();
    const engine::Size scale = theme.getScale();
    if (!screen.getChildByTag(PlayTag::RollPanel)) {
        if (engine::RefPtr<engine::Sprite> panel = art::placedSprite(ThemePart::BALLOON_ROLL))
            screen.addChild(panel, PlayZ::Effect, PlayTag::RollPanel);
    }
    const ImageParts& part = theme.part(ThemePart::NUMBER_ROLL);
    auto* number = static_cast<LabelAtlasExt*>(screen.getChildByTag(PlayTag::RollNumber));
    if (!number) {
        engine::RefPtr<LabelAtlasExt> label =
            art::numberLabel(part, art::numberText(part, 1), part.numberSpacing);
        if (label) {
            label->setAnchorPoint({1.f, 0.5f});
            label->setScale(scale.width, scale.height);
            const engine::Vec2 at = art::screenPoint(part.position);
            // The label is anchored at its right edge, half a cell past the part's position, so
            // longer numbers grow to the left. With a position of 300 and cells 40 wide, the edge
            // stays at 320 before scaling.
            label->setPosition((part.position.x + art::cellSize(part).width * 0.5f) * scale.width, at.y);
            screen.addChild(label, PlayZ::Effect, PlayTag::RollNumber);
            number = label.get();
        }
    }
    if (number) number->setString(art::numberText(part, hits));
}

void RollPanel::finish(engine::Node& screen) {
    for (int tag : {PlayTag::RollPanel, PlayTag::RollNumber}) {
        engine::Node* child = screen.getChildByTag(tag);
        if (!child) continue;
        child->setTag(-1);
        child->runAction(
            engine::Sequence::create(engine::DelayTime::create(1.f), engine::RemoveSelf::create()));
    }
}
