/*
 * Places a row of emitters along the bottom edge and starts a timed action that removes the whole
 * node, whatever the emitters are still doing.
 */
#include "fx/Splash.h"

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "fx/SplashParticle.h"
#include "settings/Config.h"
#include "theme/ThemeReader.h"

engine::RefPtr<Splash> Splash::create() {
    engine::RefPtr<Splash> splash(new Splash());
    return splash->init() ? splash : nullptr;
}

bool Splash::init() {
    if (!Node::init()) return false;
    // Returning true here and below still yields a node, but one without emitters and without the
    // removal action.
    if (Config::getInstance()->tk_particle == 0) return true;
    if (ThemeReader::getInstance()->part(ThemePart::SPLASH_PARTICLE).file.empty()) return true;
    const float width = engine::Director::getInstance().getWinSize().width;
    const float step = width / 5.5f;
    const float rotations[kEmitterCount] = {6.f, 4.f, 2.f, -2.f, -4.f, -6.f};
    for (int i = 0; i < kEmitterCount; ++i) {
        engine::RefPtr<SplashParticle> emitter = SplashParticle::create();
        if (!emitter) continue;
        // The row is centred: a width of 1100 gives a step of 200 and emitters at 50, 250 and so
        // on up to 1050.
        emitter->setPosition(width / 2.f - step * 2.5f + float(i) * step, 0.f);
        emitter->setAnchorPoint({0.5f, 0.f});
        emitter->setRotation(rotations[i]);
        addChild(emitter);
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(kLifetime), engine::RemoveSelf::create()));
    return true;
}
