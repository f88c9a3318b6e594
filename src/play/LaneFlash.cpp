/*
 * Lights the lane with one of two kept sprites, each with its own fade. The sprite already on the
 * screen under the tag is used first, then the kept one if it has left the screen, and only then
 * is a new one made.
 */
#include "play/LaneFlash.h"

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "play/PlayArt.h"
#include "play/PlayLayers.h"

void LaneFlash::flash(engine::Node& screen, ThemePart which, int tag) {
    engine::RefPtr<engine::Texture2D> picture = art::texture(art::part(which));
    if (!picture) return;
    const ThemeReader& theme = *ThemeReader::getInstance();
    const ImageParts& lane = theme.part(ThemePart::SFIELD);
    const engine::Rect rect{0.f, 0.f, lane.size.width, float(picture->getPixelsHigh())};
    const int slot = tag == PlayTag::LaneHitFlash ? 1 : 0;
    engine::RefPtr<engine::Sprite>& kept = flashes_[slot];
    auto* sprite = dynamic_cast<engine::Sprite*>(screen.getChildByTag(tag));
    // `RemoveSelf` took the faded sprite off the screen, but `kept` still holds it; the parent
    // check prevents adding a sprite that is still attached.
    if (!sprite && kept && !kept->getParent()) {
        screen.addChild(kept, PlayZ::LaneFlash, tag);
        sprite = kept.get();
    }
    if (sprite) {
        // The same child may flash another colour now.
        sprite->setTexture(picture.get());
        // Pictures may differ in height, so the rectangle is set along with the texture.
        sprite->setTextureRect(rect);
    } else {
        kept = engine::Sprite::createWithTexture(picture.get(), rect);
        if (!kept) return;
        screen.addChild(kept, PlayZ::LaneFlash, tag);
        sprite = kept.get();
    }
    const engine::Size scale = theme.getScale();
    sprite->setScale(scale.width, scale.height);
    sprite->setPosition(art::screenPoint(lane.position));
    engine::RefPtr<engine::Action>& fade = fades_[slot];
    if (!fade) fade = engine::Sequence::create(engine::FadeTo::create(0.1f, 0), engine::RemoveSelf::create());
    // The old fade must stop before opacity is restored, or it would go on dimming the new flash.
    sprite->stopAllActions();
    sprite->setOpacity(255);
    sprite->runAction(fade);
}
