/*
 * Each update stores the progress in the action's own member and passes the target that member's
 * address, so nothing is allocated per frame and the next update overwrites the value.
 */
#include "fx/FadeUserData.h"

#include "engine/Node.h"

using engine::RefPtr;

RefPtr<FadeInUserData> FadeInUserData::create(float duration) {
    return new FadeInUserData(duration);
}

void FadeInUserData::update(float t) {
    progress_ = t;
    if (target_) target_->setUserData(&progress_);
}

RefPtr<engine::Action> FadeInUserData::clone() const {
    return create(duration_);
}

RefPtr<engine::Action> FadeInUserData::reverse() const {
    return create(duration_);
}

RefPtr<FadeOutUserData> FadeOutUserData::create(float duration) {
    return new FadeOutUserData(duration);
}

void FadeOutUserData::update(float t) {
    // Counts down: at t = 0.25 the target sees 0.75, at the end 0.
    progress_ = 1.f - t;
    if (target_) target_->setUserData(&progress_);
}

RefPtr<engine::Action> FadeOutUserData::clone() const {
    return create(duration_);
}

RefPtr<engine::Action> FadeOutUserData::reverse() const {
    return create(duration_);
}
