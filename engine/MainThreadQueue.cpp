#include "engine/MainThreadQueue.h"

#include <algorithm>

namespace engine {

MainThreadQueue& MainThreadQueue::getInstance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

int MainThreadQueue::addFrameHook(std::function<void(double now)> hook) {
    hooks_.push_back({nextHookId_, std::move(hook)});
    return nextHookId_++;
}

void MainThreadQueue::removeFrameHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void MainThreadQueue::drain(double now) {
    // Hooks are called by id (ids only grow), so that a hook may add or remove hooks without a
    // copy of the list each frame: one removed meanwhile is not called, one added waits.
    const int newest = nextHookId_ - 1;
    for (int last = 0;;) {
        auto next = std::find_if(hooks_.begin(), hooks_.end(), [last](const Hook& h) { return h.id > last; });
        if (next == hooks_.end() || next->id > newest) break;
        last = next->id;
        const auto run = next->run;  // the hook may remove itself while it runs
        run(now);
    }
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(mutex_);
        tasks.swap(tasks_);
    }
    // Tasks run outside the lock so that they may post again (those run at the next drain).
    for (auto& task : tasks) task();
}

}  // namespace engine
