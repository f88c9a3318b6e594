/*
 * Shows and hides the gogo-time pictures on a screen node. Nothing is stored between calls:
 * buildLane adds the lane hidden, start and end find it again by tag, and end finds the fire the
 * same way. Without a built lane, start shows just the fire and the confetti.
 */
#include "play/GogoEffect.h"

#include "engine/ActionInterval.h"
#include "fx/Actor.h"
#include "fx/Splash.h"
#include "play/PlayArt.h"
#include "play/PlayLayers.h"

void GogoEffect::buildLane(engine::Node& screen, float laneX) {
    engine::RefPtr<engine::Sprite> lane = art::placedSprite(ThemePart::SFIELD_GOGO);
    if (!lane) return;
    lane->setPositionX(laneX);
    lane->setVisible(false);
    screen.addChild(lane, PlayZ::GogoLane, PlayTag::GogoLane);
}

void GogoEffect::start(engine::Node& screen, engine::Vec2 judgePoint) {
    const engine::Size scale = ThemeReader::getInstance()->getScale();
    const ImageParts& part = art::part(ThemePart::GOGOFIRE);
    if (engine::RefPtr<Actor> fire = Actor::create(part.file, art::columns(part), art::rows(part))) {
        fire->setPosition(judgePoint);
        fire->setScale(scale.width, scale.height);
        // Runs through the whole sheet, cells 0 to columns × rows - 1, with the interval turned
        // from ms into seconds.
        fire->gotoAndPlay(0, fire->columns * fire->rows - 1, float(part.animInterval) / 1000.f, true);
        screen.addChild(fire, PlayZ::GogoFire, PlayTag::GogoFire);
    }
    if (engine::Node* lane = screen.getChildByTag(PlayTag::GogoLane)) {
        // A scale action left from an earlier start would otherwise go on changing the height
        // reset below.
        lane->stopAllActions();
        lane->setVisible(true);
        // Full width but no height, so that the lane opens vertically over 0.3 s.
        lane->setScale(scale.width, 0.f);
        lane->runAction(engine::ScaleTo::create(0.3f, scale.width, scale.height));
    }
    if (engine::RefPtr<Splash> confetti = Splash::create()) screen.addChild(confetti, PlayZ::Confetti);
}

void GogoEffect::end(engine::Node& screen) {
    if (engine::Node* lane = screen.getChildByTag(PlayTag::GogoLane)) {
        lane->stopAllActions();
        lane->setVisible(false);
    }
    // The confetti was added without a tag and is not touched here.
    if (engine::Node* fire = screen.getChildByTag(PlayTag::GogoFire)) fire->removeFromParent();
}
