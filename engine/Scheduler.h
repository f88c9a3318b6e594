#pragma once
// Per-frame updates (ordered by priority) and timed callbacks, keyed by a target pointer.
// Driven by the director once per frame with the frame time in seconds.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scheduler {
  public:
    /// `repeat` value of a callback that runs until unscheduled.
    static constexpr int REPEAT_FOREVER = -1;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Calls `callback(dt)` every frame for `target`; lower `priority` runs first, equal priorities
    /// in the order scheduled. Replaces an earlier update of the same target.
    void scheduleUpdate(const void* target, int priority, std::function<void(float)> callback, bool paused);
    void unscheduleUpdate(const void* target);
    /// Calls `callback(dt)` every `interval` seconds (0 = every frame), first after `delay`
    /// seconds (or after one interval when `delay` is 0), then `repeat` more times
    /// (REPEAT_FOREVER = until unscheduled). `dt` is the time since the previous call. Replaces an
    /// earlier callback of the same target and key.
    void schedule(std::function<void(float)> callback, const void* target, float interval, int repeat,
                  float delay, bool paused, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    /// Removes the update and every callback of `target` and forgets its pause.
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    /// Multiplies every frame time (1 = real time).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    /// Runs one frame: the updates in priority order, then the timed callbacks.
    void update(float dt);

  private:
    struct UpdateEntry;
    struct Timer;
    void compact();

    std::vector<std::unique_ptr<UpdateEntry>> updates_;
    std::vector<std::unique_ptr<Timer>> timers_;
    // Emptied at the end of every compaction; members so that their memory is reused.
    std::vector<std::unique_ptr<UpdateEntry>> droppedUpdates_;
    std::vector<std::unique_ptr<Timer>> droppedTimers_;
    std::vector<std::unique_ptr<UpdateEntry>> spareUpdates_;
    std::vector<const void*> paused_;  ///< sorted; a vector keeps its memory as targets come and go
    float timeScale_ = 1.f;
    bool updating_ = false;
    bool compacting_ = false;
    bool needsSort_ = false;
    uint64_t nextSequence_ = 0;
};

}  // namespace engine
