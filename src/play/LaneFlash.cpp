#include "play/LaneFlash.h"

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "play/PlayArt.h"

void LaneFlash::flash(engine::Node& screen, ThemePart which, int tag) {
    engine::RefPtr<engine::Texture2D> picture = art::texture(art::part(which));
    if (!picture) return;
    const ThemeReader& theme = *ThemeReader::getInstance();
    const ImageParts& lane = theme.part(ThemePart::SFIELD);
    const engine::Rect rect{0.f, 0.f, lane.size.width, float(picture->getPixelsHigh())};
    auto* sprite = dynamic_cast<engine::Sprite*>(screen.getChildByTag(tag));
    if (sprite) {
        // The same child may flash another colour now.
        sprite->setTexture(picture.get());
        sprite->setTextureRect(rect);
    } else {
        engine::RefPtr<engine::Sprite> made = engine::Sprite::createWithTexture(picture.get(), rect);
        if (!made) return;
        screen.addChild(made, kZOrder, tag);
        sprite = made.get();
    }
    const engine::Size scale = theme.getScale();
    sprite->setScale(scale.width, scale.height);
    sprite->setPosition(art::screenPoint(lane.position));
    sprite->stopAllActions();
    sprite->setOpacity(255);
    sprite->runAction(
        engine::Sequence::create(engine::FadeTo::create(0.1f, 0), engine::RemoveSelf::create()));
}
