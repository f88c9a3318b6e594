/*
 * Puts the gogo decorations on the screen and takes them off again, keeping nothing here: the lane
 * and the fire are looked up by tag among the screen's children. buildLane comes first, since
 * start unfolds a lane that already exists. end hides the lane for the next start but removes the
 * fire, which start makes anew.
 */
#include "play/GogoEffect.h"

#include "engine/ActionInterval.h"
#include "fx/Actor.h"
#include "fx/Splash.h"
#include "play/PlayArt.h"

void GogoEffect::buildLane(engine::Node& screen, float laneX) {
    engine::RefPtr<engine::Sprite> lane = art::placedSprite(ThemePart::SFIELD_GOGO);
    if (!lane) return;
    lane->setPositionX(laneX);
    lane->setVisible(false);
    screen.addChild(lane, kLaneZOrder, kLaneTag);
}

void GogoEffect::start(engine::Node& screen, engine::Vec2 judgePoint) {
    const engine::Size scale = ThemeReader::getInstance()->getScale();
    const ImageParts& part = art::part(ThemePart::GOGOFIRE);
    if (engine::RefPtr<Actor> fire = Actor::create(part.file, art::columns(part), art::rows(part))) {
        fire->setPosition(judgePoint);
        fire->setScale(scale.width, scale.height);
        fire->gotoAndPlay(0, fire->columns * fire->rows - 1, float(part.animInterval) / 1000.f, true);
        screen.addChild(fire, kFireZOrder, kFireTag);
    }
    if (engine::Node* lane = screen.getChildByTag(kLaneTag)) {
        // An unfolding still under way is dropped, then the lane grows from zero height to the
        // theme's scale in 0.3 s.
        lane->stopAllActions();
        lane->setVisible(true);
        lane->setScale(scale.width, 0.f);
        lane->runAction(engine::ScaleTo::create(0.3f, scale.width, scale.height));
    }
    if (engine::RefPtr<Splash> confetti = Splash::create()) screen.addChild(confetti, kConfettiZOrder);
}

void GogoEffect::end(engine::Node& screen) {
    if (engine::Node* lane = screen.getChildByTag(kLaneTag)) {
        lane->stopAllActions();
        lane->setVisible(false);
    }
    if (engine::Node* fire = screen.getChildByTag(kFireTag)) fire->removeFromParent();
}
