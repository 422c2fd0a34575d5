#include "platform/sdl/SideThread.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

namespace tilerise::sdl {
namespace {

TEST(SideThread, TheWorkRunsAwayFromTheStartersCpuAndHandsItsResultOver) {
    cpu_set_t starter;
    ASSERT_EQ(sched_getaffinity(0, sizeof starter, &starter), 0);
    // The work looks at its CPUs only once the starter has moved it: a busy machine may run a
    // new thread before its starter gets that far.
    std::atomic<bool> moved = false;
    SideThread<std::unique_ptr<cpu_set_t>> side([&moved] {
        moved.wait(false);
        auto mask = std::make_unique<cpu_set_t>();
        sched_getaffinity(0, sizeof *mask, mask.get());
        return mask;
    });
    moved = true;
    moved.notify_one();
    const std::unique_ptr<cpu_set_t> worker = side.Get();
    ASSERT_NE(worker, nullptr);
    if (CPU_COUNT(&starter) < 2) {
        EXPECT_TRUE(CPU_EQUAL(worker.get(), &starter)) << "one CPU: the work shares it";
        return;
    }
    // Every CPU the starter may use but one: the one it was on when it started the work (the
    // starter itself may have moved since, so which one is not checked).
    EXPECT_EQ(CPU_COUNT(worker.get()), CPU_COUNT(&starter) - 1);
    cpu_set_t both;
    CPU_AND(&both, &starter, worker.get());
    EXPECT_TRUE(CPU_EQUAL(&both, worker.get())) << "only CPUs the starter may use";
}

TEST(SideThread, LeftWithoutAskingItWaitsForTheWorkAndAFailureReachesGet) {
    std::atomic<bool> done = false;
    {
        SideThread<int> side([&done] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            done = true;
            return 1;
        });
    }
    EXPECT_TRUE(done);

    SideThread<std::string> failing([]() -> std::string { throw std::runtime_error("no fonts"); });
    EXPECT_THROW(failing.Get(), std::runtime_error);
}

}  // namespace
}  // namespace tilerise::sdl
