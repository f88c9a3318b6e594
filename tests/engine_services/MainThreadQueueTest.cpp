/*
 * These tests fix the order in which the main-thread queue runs posted tasks and per-frame hooks
 * when something changes during a drain. Each callback appends to a log, and the log after each
 * drain shows what ran. The queue is shared by the process, so tests have to clear what others
 * left and remove their own hooks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/MainThreadQueue.h"

namespace {

using engine::MainThreadQueue;

TEST(MainThreadQueue, TasksPostedWhileDrainingWaitForTheNextDrain) {
    MainThreadQueue& queue = MainThreadQueue::getInstance();
    queue.drain(0.0);  // whatever earlier tests left
    std::vector<std::string> log;
    queue.post([&] {
        log.push_back("first");
        queue.post([&] { log.push_back("posted by first"); });
    });
    queue.post([&] { log.push_back("second"); });
    queue.drain(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    queue.drain(2.0);
    EXPECT_EQ(log.back(), "posted by first");
}

TEST(MainThreadQueue, HooksChangedByAHookTakeEffectWithinTheSameDrain) {
    MainThreadQueue& queue = MainThreadQueue::getInstance();
    std::vector<std::string> log;
    int later = 0;
    int added = 0;
    const int first = queue.addFrameHook([&](double now) {
        log.push_back("first " + std::to_string(int(now)));
        // Zero stands for no hook, so this branch runs once, in the drain at 5. The hook added
        // there is first called in the drain at 6, while the removal already counts at 5.
        if (later != 0) {
            // A removed hook is not called even though it was due in this drain.
            queue.removeFrameHook(later);
            later = 0;
            added = queue.addFrameHook([&](double at) { log.push_back("added " + std::to_string(int(at))); });
        }
    });
    later = queue.addFrameHook([&](double) { log.push_back("later"); });
    queue.drain(5.0);
    EXPECT_EQ(log, (std::vector<std::string>{"first 5"}));
    queue.drain(6.0);
    EXPECT_EQ(log, (std::vector<std::string>{"first 5", "first 6", "added 6"}));
    // The hooks capture local variables by reference and the queue outlives the test, so they must
    // be gone before it returns.
    queue.removeFrameHook(first);
    queue.removeFrameHook(added);
    queue.drain(7.0);
    EXPECT_EQ(log.size(), 3u);
}

}  // namespace
