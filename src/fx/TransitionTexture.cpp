/*
 * Changes scenes behind a picture that wipes over the window and withdraws again. `onEnter` hides
 * the incoming scene and runs one action sequence on the wipe layer: cover, swap the scenes,
 * uncover, finish. The progress actions drive the layer through its user data, and the callbacks
 * between them act on the transition.
 */
#include "fx/TransitionTexture.h"

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "fx/FadeUserData.h"
#include "fx/SideFadeTextureLayer.h"
#include "fx/UpdownFadeTextureLayer.h"

using engine::RefPtr;

RefPtr<TransitionTexture> TransitionTexture::create(float duration, engine::Scene* scene,
                                                    const std::string& picture, WipeKind type) {
    RefPtr<TransitionTexture> transition(new TransitionTexture());
    if (!transition->initWithDuration(duration, scene)) return nullptr;
    transition->picture = picture;
    transition->wipeType = type;
    return transition;
}

// With no picture there is nothing to wipe with, so this form changes scenes as soon as it is
// entered.
RefPtr<TransitionTexture> TransitionTexture::create(float duration, engine::Scene* scene) {
    return create(duration, scene, "", WipeKind::FromLeft);
}

void TransitionTexture::changeLayerType() {
    // The cast gives null when the layer is absent or of the other kind, and the call then does
    // nothing.
    if (auto* layer = dynamic_cast<SideFadeTextureLayer*>(getChildByTag(kWipeLayerTag))) layer->changeType(0);
}

void TransitionTexture::changeUpdownLayerType() {
    if (auto* layer = dynamic_cast<UpdownFadeTextureLayer*>(getChildByTag(kWipeLayerTag)))
        layer->changeType(1);
}

void TransitionTexture::swapScreens() {
    outScene_->setVisible(false);
    inScene_->setVisible(true);
}

void TransitionTexture::onEnter() {
    TransitionScene::onEnter();
    inScene_->setVisible(false);

    RefPtr<FadeTextureLayer> layer;
    if (!picture.empty()) {
        if (wipeType == WipeKind::FromLeft) layer = SideFadeTextureLayer::create(picture, kEdgeWidth, 0);
        if (wipeType == WipeKind::FromRight) layer = SideFadeTextureLayer::create(picture, kEdgeWidth, 1);
        if (wipeType == WipeKind::FromBottom) layer = UpdownFadeTextureLayer::create(picture, kEdgeWidth, 0);
    }
    // Nothing to wipe with: switch at once rather than leave the change waiting forever.
    if (!layer) {
        finish();
        return;
    }
    addChild(layer, 2, kWipeLayerTag);

    // Each half gets the same time: a duration of 1 s covers for 0.5 s and uncovers for 0.5 s.
    const float half = duration_ / 2.f;
    std::vector<RefPtr<engine::FiniteTimeAction>> steps;
    steps.push_back(FadeInUserData::create(half));
    // The edge changes while the picture covers everything, so it enters from the right and
    // withdraws to the left; a wipe from the left keeps its edge and goes back the way it came.
    if (wipeType == WipeKind::FromRight)
        steps.push_back(engine::CallFunc::create([this] { changeLayerType(); }));
    if (wipeType == WipeKind::FromBottom)
        steps.push_back(engine::CallFunc::create([this] { changeUpdownLayerType(); }));
    // The swap must come between the two fades, when the progress is 1 and the picture hides both
    // scenes.
    steps.push_back(engine::CallFunc::create([this] { swapScreens(); }));
    steps.push_back(FadeOutUserData::create(half));
    steps.push_back(engine::CallFunc::create([this] { finish(); }));
    layer->runAction(engine::Sequence::create(std::move(steps)));
}

void TransitionTexture::onExit() {
    TransitionScene::onExit();
    removeChildByTag(kWipeLayerTag);
}
