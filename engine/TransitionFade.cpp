/*
 * Hides the scene change behind a coloured layer placed over both scenes. The incoming scene stays
 * hidden until the layer is opaque, then the two swap visibility and the layer clears; with a
 * duration of 1 second the swap comes at 0.5. The last action calls finish(), which leaves the
 * handover to the base class.
 */
#include "engine/TransitionFade.h"

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/LayerColor.h"

namespace engine {

namespace {
constexpr int kFadeLayerTag = 0xFADE;
}

RefPtr<TransitionFade> TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    RefPtr<TransitionFade> transition(new TransitionFade);
    if (!transition->initWithDuration(duration, scene)) return nullptr;
    transition->color_ = color;
    return transition;
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    auto layer = LayerColor::create(Color4B{color_.r, color_.g, color_.b, 0});
    if (!layer) {
        // Without a layer there is no sequence to end the change, so it ends here; otherwise input
        // would stay off.
        finish();
        return;
    }
    inScene_->setVisible(false);
    addChild(layer, 2, kFadeLayerTag);
    const float half = duration_ / 2.f;
    layer->runAction(Sequence::create(FadeIn::create(half), CallFunc::create([this] {
                                          outScene_->setVisible(false);
                                          inScene_->setVisible(true);
                                      }),
                                      FadeOut::create(half), CallFunc::create([this] { finish(); })));
}

void TransitionFade::onExit() {
    TransitionScene::onExit();
    removeChildByTag(kFadeLayerTag);
}

}  // namespace engine
