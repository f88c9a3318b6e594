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
    // Copy first: a hook may add or remove hooks.
    auto hooks = hooks_;
    for (auto& hook : hooks) hook.run(now);
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(mutex_);
        tasks.swap(tasks_);
    }
    // Tasks run outside the lock so that they may post again (those run at the next drain).
    for (auto& task : tasks) task();
}

}  // namespace engine
