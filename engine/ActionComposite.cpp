/*
 * These composites own child actions and decide when each one starts, advances and stops.
 * Sequence, Spawn and Repeat turn their own progress back into seconds and drive the children
 * through update(), so a child's own elapsed time and isDone() do not advance there. RepeatForever
 * has no duration and steps its inner action instead. A child's update() may stop the whole
 * composite, so the loops look at target_ or their own bookkeeping again before they go on.
 */
#include "engine/ActionComposite.h"

#include <algorithm>

namespace engine {

namespace {

RefPtr<FiniteTimeAction> cloneFinite(const FiniteTimeAction& action) {
    // The cast is unchecked: clone() of a finite action must return a finite action. The temporary
    // lives until the new RefPtr has been built.
    return RefPtr<FiniteTimeAction>(static_cast<FiniteTimeAction*>(action.clone().get()));
}

std::vector<RefPtr<FiniteTimeAction>> cloneAll(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> out;
    for (const auto& a : actions) out.push_back(cloneFinite(*a));
    return out;
}

// Reverses every action; empty when one of them cannot be reversed.
std::vector<RefPtr<FiniteTimeAction>> reverseAll(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> out;
    for (const auto& a : actions) {
        RefPtr<Action> r = a->reverse();
        if (!r) return {};
        out.emplace_back(static_cast<FiniteTimeAction*>(r.get()));
    }
    return out;
}

}  // namespace

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<FiniteTimeAction>> steps) {
    // Later loops dereference each entry without a test, so null steps are dropped here.
    std::erase(steps, nullptr);
    float duration = 0.f;
    for (const auto& s : steps) duration += s->getDuration();
    return new Sequence(std::move(steps), duration);
}

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> steps, float duration)
    : ActionInterval(duration), steps_(std::move(steps)) {
    double start = 0.0;
    // Each start is the sum of the durations before it: steps of 0.5, 0 and 1 seconds start at 0,
    // 0.5 and 0.5.
    for (const auto& s : steps_) {
        starts_.push_back(start);
        start += s->getDuration();
    }
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No step is started yet. update() starts each one when its turn comes, so it records the
    // state its predecessor left behind.
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Finished steps have already been stopped and later ones were never started, so only the
    // running step needs it.
    if (currentStarted_ && current_ < steps_.size()) steps_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const double now = t >= 1.f ? duration_ : static_cast<double>(t) * duration_;
    while (target_ && current_ < steps_.size()) {
        FiniteTimeAction& step = *steps_[current_];
        if (!currentStarted_) {
            step.startWithTarget(target_);
            currentStarted_ = true;
        }
        const double start = starts_[current_];
        const double duration = step.getDuration();
        // With steps of 0.5 and 1 second and a frame reaching 0.6, the first gets its final update
        // and stop, then the second starts and receives (0.6 - 0.5) / 1 = 0.1. As progress moves
        // forward, zero-length steps end in this branch and never reach the division below.
        if (now + kActionTimeEpsilon >= start + duration) {
            step.update(1.f);
            // The step may have removed the target and stopped this sequence.
            if (!currentStarted_) return;
            step.stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        step.update(static_cast<float>((now - start) / duration));
        break;
    }
}

RefPtr<Action> Sequence::clone() const {
    return create(cloneAll(steps_));
}

RefPtr<Action> Sequence::reverse() const {
    auto reversed = reverseAll(steps_);
    // A shorter result means that some step has no reverse. An empty sequence passes and reverses
    // to another empty one.
    if (reversed.size() != steps_.size()) return nullptr;
    std::reverse(reversed.begin(), reversed.end());
    return create(std::move(reversed));
}

RefPtr<Spawn> Spawn::create(std::vector<RefPtr<FiniteTimeAction>> actions) {
    std::erase(actions, nullptr);
    float duration = 0.f;
    for (const auto& a : actions) duration = std::max(duration, a->getDuration());
    return new Spawn(std::move(actions), duration);
}

Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions, float duration)
    : ActionInterval(duration), actions_(std::move(actions)) {}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        // finished_ is empty before the first start, so the index test lets stop() be called at
        // that point without touching the children.
        if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
    }
    finished_.assign(actions_.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const double now = t >= 1.f ? duration_ : static_cast<double>(t) * duration_;
    // target_ is tested on each pass because a child's update may have stopped this spawn.
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        const double duration = actions_[i]->getDuration();
        if (now + kActionTimeEpsilon >= duration) {
            // Set before the update, so that a stop() arriving from inside it skips this child,
            // which is stopped just below.
            finished_[i] = true;
            actions_[i]->update(1.f);
            actions_[i]->stop();
        } else {
            actions_[i]->update(static_cast<float>(now / duration));
        }
    }
}

RefPtr<Action> Spawn::clone() const {
    return create(cloneAll(actions_));
}

RefPtr<Action> Spawn::reverse() const {
    auto reversed = reverseAll(actions_);
    if (reversed.size() != actions_.size()) return nullptr;
    return create(std::move(reversed));
}

RefPtr<Repeat> Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    // A count of 0 is raised to 1.
    return new Repeat(action, std::max(1u, times));
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)), inner_(action), times_(times) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (completed_ < times_) inner_->stop();
    // Counting all rounds as completed is what tells a running update() that it was stopped from
    // inside.
    completed_ = times_;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const double now = t >= 1.f ? duration_ : static_cast<double>(t) * duration_;
    const double each = inner_->getDuration();
    while (target_ && completed_ < times_) {
        // Three rounds of 0.5 seconds at t = 0.5 give now = 0.75: round one is completed, and
        // round two gets (0.75 - 0.5) / 0.5 = 0.5. A zero-length inner action runs all its rounds
        // in a single update.
        if (now + kActionTimeEpsilon < (completed_ + 1) * each) {
            inner_->update(static_cast<float>((now - completed_ * each) / each));
            return;
        }
        inner_->update(1.f);
        if (completed_ >= times_) return;  // stopped from inside the round
        inner_->stop();
        if (++completed_ < times_) inner_->startWithTarget(target_);
    }
}

RefPtr<Action> Repeat::clone() const {
    return create(cloneFinite(*inner_), times_);
}

RefPtr<Action> Repeat::reverse() const {
    RefPtr<Action> r = inner_->reverse();
    if (!r) return nullptr;
    return create(static_cast<FiniteTimeAction*>(r.get()), times_);
}

RefPtr<RepeatForever> RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    return new RepeatForever(action);
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    // Bounded so that a zero-length inner action cannot spin.
    for (int rounds = 0; target_ && inner_->isDone() && rounds < 1000; ++rounds) {
        // Read before the restart, which resets the elapsed time. An inner action of 0.5 seconds
        // that has reached 0.65 begins its next round 0.15 seconds in, so the rhythm does not
        // drift with the frame rate.
        const double overshoot = std::max(0.0, inner_->getElapsed() - inner_->getDuration());
        inner_->stop();
        inner_->startWithTarget(target_);
        inner_->step(static_cast<float>(overshoot));
        // A zero-length action is done again at once, so it gets one restart per step.
        if (inner_->getDuration() <= 0.f) break;
    }
}

RefPtr<Action> RepeatForever::clone() const {
    return create(static_cast<ActionInterval*>(inner_->clone().get()));
}

RefPtr<Action> RepeatForever::reverse() const {
    RefPtr<Action> r = inner_->reverse();
    if (!r) return nullptr;
    return create(static_cast<ActionInterval*>(r.get()));
}

}  // namespace engine
