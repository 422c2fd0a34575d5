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
    const int before = sched_getcpu();
    SideThread<std::unique_ptr<cpu_set_t>> side([] {
        auto mask = std::make_unique<cpu_set_t>();
        sched_getaffinity(0, sizeof *mask, mask.get());
        return mask;
    });
    const int after = sched_getcpu();
    const std::unique_ptr<cpu_set_t> worker = side.Get();
    ASSERT_NE(worker, nullptr);
    if (CPU_COUNT(&starter) < 2) {
        EXPECT_TRUE(CPU_EQUAL(worker.get(), &starter)) << "one CPU: the work shares it";
        return;
    }
    // Every CPU the starter may use but the one it was on when it started the work.
    EXPECT_EQ(CPU_COUNT(worker.get()), CPU_COUNT(&starter) - 1);
    cpu_set_t missing;
    CPU_XOR(&missing, &starter, worker.get());
    EXPECT_TRUE(CPU_ISSET(before, &missing) || CPU_ISSET(after, &missing));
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
