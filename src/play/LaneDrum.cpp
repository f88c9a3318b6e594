/*
 * Places the drum on the screen and lights its halves. `build` adds the drum picture and up to
 * four hidden sprites under consecutive tags; `flash` finds a half by its tag, shows it at full
 * opacity and fades it. The sprites hang on the screen while the fades are kept here, so `flash`
 * does nothing on a screen that `build` has not filled.
 */
#include "play/LaneDrum.h"

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "play/PlayArt.h"
#include "play/PlayLayers.h"

namespace {

// The flash pictures are the size of the drum picture and drawn at its scale, so their opaque
// areas land where the drum's own face and rim are.
void addHalves(engine::Node& screen, ThemePart which, int opaqueIndex, int leftTag) {
    const ImageParts& part = art::part(which);
    engine::RefPtr<engine::Texture2D> picture = art::texture(part);
    if (!picture) return;
    const ThemeReader& theme = *ThemeReader::getInstance();
    const engine::Size scale = theme.getScale();
    const float w = float(picture->getPixelsWide());
    const float h = float(picture->getPixelsHigh());
    engine::Rect opaque = theme.opaqueRects[opaqueIndex];
    // Without a usable opaque area the whole picture is split.
    if (opaque.size.width <= 0.f || opaque.size.height <= 0.f) opaque = {0.f, 0.f, w, h};
    const float middle = w * 0.5f;
    const engine::Vec2 centre = LaneDrum::centre();
    // Picture rows count downwards, node y upwards: with h = 100 and an opaque area 40 high from
    // row 20, the area's middle is row 40, so the halves sit (50 - 40) * scale above the centre.
    const float y = centre.y + (h * 0.5f - (opaque.origin.y + opaque.size.height * 0.5f)) * scale.height;
    // The left half is anchored on its right edge and the right half on its left edge, so both
    // take the same x and meet at the centre line.
    const struct {
        float from, to, anchorX;
        int tag;
    } halves[2] = {{opaque.origin.x, middle, 1.f, leftTag}, {middle, opaque.getMaxX(), 0.f, leftTag + 1}};
    for (const auto& half : halves) {
        // An opaque area lying wholly on one side of the middle leaves nothing for the other half.
        if (half.to <= half.from) continue;
        engine::RefPtr<engine::Sprite> sprite = engine::Sprite::createWithTexture(
            picture.get(), {half.from, opaque.origin.y, half.to - half.from, opaque.size.height});
        if (!sprite) continue;
        sprite->setAnchorPoint({half.anchorX, 0.5f});
        sprite->setScale(scale.width, scale.height);
        sprite->setPosition(centre.x, y);
        sprite->setVisible(false);
        screen.addChild(sprite, PlayZ::LaneDrum, half.tag);
    }
}

}  // namespace

engine::Vec2 LaneDrum::centre() {
    const ThemeReader& theme = *ThemeReader::getInstance();
    const ImageParts& drum = theme.part(ThemePart::MTAIKO);
    // A y of 0 counts as not given, and the lane's y is used instead.
    const float y0 = drum.position.y != 0.f ? drum.position.y : theme.part(ThemePart::SFIELD).position.y;
    const engine::Size scale = theme.getScale();
    return {drum.position.x * scale.width, art::window().height - y0 * scale.height};
}

void LaneDrum::build(engine::Node& screen) {
    const ImageParts& drum = art::part(ThemePart::MTAIKO);
    if (engine::RefPtr<engine::Sprite> sprite =
            drum.file.empty() ? nullptr : engine::Sprite::create(drum.file)) {
        const engine::Size scale = ThemeReader::getInstance()->getScale();
        sprite->setScale(scale.width, scale.height);
        sprite->setPosition(centre());
        screen.addChild(sprite, PlayZ::LaneDrum);
    }
    // The order of the tags matters: `flash` adds `sideCode(side) - 1` to the same base.
    addHalves(screen, ThemePart::MTAIKO_RED, 1, PlayTag::DrumFlash);
    addHalves(screen, ThemePart::MTAIKO_BLUE, 2, PlayTag::DrumFlash + 2);
}

void LaneDrum::flash(engine::Node& screen, DrumSide side) {
    // The code indexes `fades_` below, so other values must stop here.
    if (!isDrumSide(side)) return;
    const int slot = sideCode(side) - 1;
    engine::Node* half = screen.getChildByTag(PlayTag::DrumFlash + slot);
    if (!half) return;
    engine::RefPtr<engine::Action>& fade = fades_[slot];
    if (!fade) fade = engine::Sequence::create(engine::FadeTo::create(0.1f, 0), engine::Hide::create());
    // A second hit within 0.1 s finds the fade still running; it is stopped so that the same
    // action can start over.
    half->stopAllActions();
    half->setOpacity(255);
    half->setVisible(true);
    half->runAction(fade);
}
