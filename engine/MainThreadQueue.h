#pragma once
// Hands work from other threads (HTTP worker, audio callback) to the main thread, and runs the
// per-frame hooks of engine services. The director drains it once per frame.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
  public:
    static MainThreadQueue& getInstance();

    /// Queues `task` to run on the main thread at the next drain. Safe from any thread.
    void post(std::function<void()> task);
    /// Registers a hook run on the main thread at every drain with the current time in seconds;
    /// returns an id for `removeFrameHook`. Main thread only.
    int addFrameHook(std::function<void(double now)> hook);
    void removeFrameHook(int id);
    /// Runs the frame hooks (not those removed by an earlier hook of this drain, nor those added
    /// during it), then every task queued before this call. Main thread only.
    void drain(double now);

  private:
    struct Hook {
        int id;
        std::function<void(double)> run;
    };
    std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
};

}  // namespace engine
