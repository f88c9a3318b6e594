/*
 * Runs per-frame callbacks in priority order, then timers in the order they were scheduled,
 * skipping paused targets. Removal only marks an entry, and `compact` takes marked ones out, at
 * once or, while `update` is looping, after its loops. Callbacks may therefore schedule and
 * unschedule freely without shifting the lists being walked. Targets are plain addresses used as
 * keys and are never dereferenced here.
 */
#include "engine/Scheduler.h"

#include <algorithm>

namespace engine {

// Lower priorities run first, and `sequence` settles ties in the order of scheduling.
struct Scheduler::UpdateEntry {
    const void* target;
    int priority;
    uint64_t sequence;
    std::function<void(float)> callback;
    bool removed = false;
};

struct Scheduler::Timer {
    const void* target;
    std::string key;
    float interval;
    int remaining;  // calls left after the next one; negative = forever
    float delay;
    // Time towards the next call, or towards the end of the delay while that is still running.
    double elapsed = 0.0;
    // Time since the last call, from which the callback's dt is worked out.
    double sinceLast = 0.0;
    bool delayDone;
    std::function<void(float)> callback;
    bool removed = false;
};

// Defined here because destroying the unique_ptrs in the lists needs the complete entry types
// above.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdate(const void* target, int priority, std::function<void(float)> callback,
                               bool paused) {
    // Leaves a target with at most one live update callback.
    unscheduleUpdate(target);
    // Appended, so a running loop is not disturbed; compact() puts it in priority order.
    std::unique_ptr<UpdateEntry> entry;
    if (spareUpdates_.empty()) {
        entry = std::make_unique<UpdateEntry>();
    } else {
        entry = std::move(spareUpdates_.back());
        spareUpdates_.pop_back();
    }
    *entry = UpdateEntry{target, priority, nextSequence_++, std::move(callback)};
    updates_.push_back(std::move(entry));
    needsSort_ = true;
    if (!updating_) compact();
    // Passing false does not resume a target that was paused earlier.
    if (paused) pauseTarget(target);
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto& entry : updates_) {
        if (entry->target == target && !entry->removed) entry->removed = true;
    }
    if (!updating_) compact();
}

void Scheduler::schedule(std::function<void(float)> callback, const void* target, float interval, int repeat,
                         float delay, bool paused, const std::string& key) {
    unschedule(key, target);
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->interval = std::max(0.f, interval);
    // A repeat of 0 means one call, 2 means three, and any negative number means forever.
    timer->remaining = repeat < 0 ? -1 : repeat;
    timer->delay = std::max(0.f, delay);
    timer->delayDone = timer->delay <= 0.f;
    timer->callback = std::move(callback);
    timers_.push_back(std::move(timer));
    if (paused) pauseTarget(target);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    for (auto& timer : timers_) {
        if (timer->target == target && timer->key == key) timer->removed = true;
    }
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& t) { return !t->removed && t->target == target && t->key == key; });
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    bool found = false;
    for (auto& entry : updates_) {
        if (entry->target == target) entry->removed = found = true;
    }
    for (auto& timer : timers_) {
        if (timer->target == target) timer->removed = found = true;
    }
    // Forgets the pause along with the entries; otherwise a new target at the same address would
    // start out paused.
    resumeTarget(target);
    if (found && !updating_) compact();
}

void Scheduler::unscheduleAll() {
    for (auto& entry : updates_) entry->removed = true;
    for (auto& timer : timers_) timer->removed = true;
    paused_.clear();
    if (!updating_) compact();
}

// The list is sorted by address and holds no duplicates, so one resume undoes any number of
// pauses. A target can be paused before anything is scheduled for it.
void Scheduler::pauseTarget(const void* target) {
    auto it = std::lower_bound(paused_.begin(), paused_.end(), target, std::less<>());
    if (it == paused_.end() || *it != target) paused_.insert(it, target);
}
void Scheduler::resumeTarget(const void* target) {
    auto it = std::lower_bound(paused_.begin(), paused_.end(), target, std::less<>());
    if (it != paused_.end() && *it == target) paused_.erase(it);
}
bool Scheduler::isTargetPaused(const void* target) const {
    return std::binary_search(paused_.begin(), paused_.end(), target, std::less<>());
}

void Scheduler::update(float dt) {
    // At a time scale of 0 the update callbacks still run, with a dt of 0.
    dt *= timeScale_;
    updating_ = true;
    // Entries added by callbacks start next frame: loop over what existed when the frame began.
    const size_t updateCount = updates_.size();
    for (size_t i = 0; i < updateCount; ++i) {
        UpdateEntry& entry = *updates_[i];
        if (!entry.removed && !isTargetPaused(entry.target)) entry.callback(dt);
    }
    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        // The timer itself stays where it is even if a callback schedules another and the vector
        // of pointers has to grow.
        Timer* timer = timers_[i].get();
        if (timer->removed || isTargetPaused(timer->target)) continue;
        timer->elapsed += dt;
        timer->sinceLast += dt;
        if (!timer->delayDone) {
            if (timer->elapsed < timer->delay) continue;
            timer->delayDone = true;
            // The first call comes when the delay ends, not one interval later; any overshoot
            // counts towards the next call.
            timer->elapsed = timer->interval > 0.f ? timer->elapsed - timer->delay : 0.0;
        } else if (timer->interval > 0.f) {
            if (timer->elapsed < timer->interval) continue;
            timer->elapsed -= timer->interval;
        } else {
            timer->elapsed = 0.0;
        }
        // A big frame may owe several calls: they all happen now, the extra ones told one interval.
        int extra = timer->interval > 0.f ? static_cast<int>(timer->elapsed / timer->interval) : 0;
        timer->elapsed -= extra * timer->interval;
        // With an interval of 0.5 and a first frame of 1.7, one call is due and two are extra. The
        // first is told 1.7 - 2 * 0.5 = 0.7 and the others 0.5 each, which adds up to 1.7 again,
        // and 0.2 stays in `elapsed`.
        float callDt = static_cast<float>(timer->sinceLast - extra * timer->interval);
        timer->sinceLast = 0.0;
        for (;;) {
            // Marked before its last call, so `isScheduled` already says no inside that callback.
            // The mark also ends the loop, even if more extra calls are owed.
            if (timer->remaining == 0) timer->removed = true;
            if (timer->remaining > 0) --timer->remaining;
            // Called in place: a timer that unschedules itself is only marked, and compact()
            // destroys it after the loop.
            timer->callback(callDt);
            if (timer->removed || extra-- <= 0) break;
            callDt = timer->interval;
        }
    }
    updating_ = false;
    compact();
}

void Scheduler::compact() {
    // Destroying a callback below can lead back here. The inner call returns at once, and the
    // outer loop makes another pass for whatever was marked meanwhile.
    if (compacting_) return;
    compacting_ = true;
    // Dropped callbacks are destroyed only after the lists are consistent again: a callback may
    // hold the last reference to a node whose destructor unschedules more.
    bool again = true;
    while (again) {
        for (auto& e : updates_) {
            if (e->removed) droppedUpdates_.push_back(std::move(e));
        }
        // Moving an entry out left a null pointer in its place; erasing those keeps the others in
        // order.
        std::erase(updates_, nullptr);
        for (auto& t : timers_) {
            if (t->removed) droppedTimers_.push_back(std::move(t));
        }
        std::erase(timers_, nullptr);
        again = !droppedUpdates_.empty() || !droppedTimers_.empty();
        // Entries are kept for the next updates scheduled; their callbacks go now.
        for (auto& e : droppedUpdates_) e->callback = nullptr;
        for (auto& e : droppedUpdates_) spareUpdates_.push_back(std::move(e));
        droppedUpdates_.clear();
        droppedTimers_.clear();
    }
    // Sorting waits until the passes are over, so updates scheduled while callbacks were being
    // destroyed are put in order as well.
    if (needsSort_) {
        std::sort(updates_.begin(), updates_.end(), [](const auto& a, const auto& b) {
            return a->priority != b->priority ? a->priority < b->priority : a->sequence < b->sequence;
        });
        needsSort_ = false;
    }
    compacting_ = false;
}

}  // namespace engine
