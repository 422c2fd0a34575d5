/*
 * Drives coroutine routines, owned by runners and resumed by a scheduler, with a clock moved by
 * hand so that no test has to sleep. Starting a routine runs its body at once up to the first wait
 * that really waits; after that it moves on only when the scheduler makes its update pass or its
 * end-of-frame pass. The tests watch this through logs and counters passed in by reference, which
 * must stay alive for as long as a routine may still write to them. The later tests stop, destroy
 * or refill routines and whole runners, also in the middle of a pass.
 */
#include "engine/Routine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Clock.h"

namespace {

using engine::EndOfFrame;
using engine::NextFrame;
using engine::Routine;
using engine::Until;
using engine::Wait;

// Members are built top to bottom and destroyed in reverse, so the runner goes before the
// scheduler it was built on, and the scheduler before its clock. Keep this order.
struct Frames {
    engine::ManualClock clock;
    engine::RoutineScheduler scheduler{clock};
    engine::RoutineRunner runner{scheduler};
    std::vector<std::string> log;

    // One frame as the game runs it: per-frame steps, routines, drawing, end-of-frame routines.
    void Step(double dt = 0.1) {
        // Time moves before either pass, so a wait that falls due within this step is resumed in
        // the same step, not in the next.
        clock.Tick(dt);
        log.push_back("steps");
        scheduler.Update();
        log.push_back("draw");
        scheduler.UpdateEndOfFrame();
    }
};

Routine Script(std::vector<std::string>& log) {
    log.push_back("start");
    co_await NextFrame();
    log.push_back("next");
    co_await EndOfFrame();
    log.push_back("eof");
    // Begins in the end-of-frame pass of the first step, at 0.1, and is due at 0.35: steps two and
    // three reach only 0.2 and 0.3, and the fourth, at 0.4, resumes it.
    co_await Wait(0.25);
    log.push_back("waited");
}

TEST(Routine, ResumesAtFixedPointsOfTheFrame) {
    Frames f;
    f.runner.Start(Script(f.log));
    EXPECT_EQ(f.log, (std::vector<std::string>{"start"}));  // runs at once up to its first wait
    f.Step();
    f.Step();
    f.Step();
    f.Step();
    EXPECT_EQ(f.log,
              (std::vector<std::string>{"start", "steps", "next", "draw", "eof", "steps", "draw",
                                        "steps", "draw", "steps", "waited", "draw"}));
    EXPECT_EQ(f.runner.Count(), 0u);
}

// Neither wait suspends, so both increments happen inside Start, before any frame has passed.
Routine ZeroWait(int& counter) {
    co_await Wait(0);
    ++counter;
    co_await Wait(-1);
    ++counter;
}

TEST(Routine, WaitOfZeroOrLessDoesNotWait) {
    Frames f;
    int counter = 0;
    f.runner.Start(ZeroWait(counter));
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(f.runner.Count(), 0u);
}

// The flag comes by reference so that each check reads the test's current value; a copy would keep
// the value it had at Start.
Routine UntilFlag(const bool& flag, int& hits) {
    co_await Until([&] { return flag; });
    ++hits;
}

TEST(Routine, UntilIsCheckedOncePerFrameFromTheNextFrameOn) {
    Frames f;
    bool flag = true;
    int hits = 0;
    f.runner.Start(UntilFlag(flag, hits));
    EXPECT_EQ(hits, 0);
    // The flag was true during Start and is false by the first pass, so a hit after this step
    // would mean the condition had been tested too early.
    flag = false;
    f.Step();
    EXPECT_EQ(hits, 0);
    flag = true;
    f.Step();
    EXPECT_EQ(hits, 1);
}

// Counts destructor runs, which shows that a routine's locals really were destroyed. Build it in
// place from the braces: the destruction of a copy would be counted too.
struct Guard {
    int* destroyed;
    ~Guard() { ++*destroyed; }
};

Routine Forever(int& ticks, int& destroyed) {
    Guard guard{&destroyed};
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

TEST(Routine, StopByNameLeavesTheOthersAndDestroysLocals) {
    Frames f;
    int ticksA = 0, ticksB = 0, destroyedA = 0, destroyedB = 0;
    f.runner.Start(Forever(ticksA, destroyedA), "a");
    f.runner.Start(Forever(ticksB, destroyedB), "b");
    f.Step();
    f.runner.Stop("a");
    EXPECT_EQ(destroyedA, 1);
    EXPECT_FALSE(f.runner.IsRunning("a"));
    f.Step();
    // Both counts include the tick made inside Start: a has that one and one from the first step,
    // b has one more from the second.
    EXPECT_EQ(ticksA, 2);
    EXPECT_EQ(ticksB, 3);
    f.runner.StopAll();
    EXPECT_EQ(destroyedB, 1);
    f.Step();
    EXPECT_EQ(ticksB, 3);
}

Routine StopsEveryoneThenWaits(engine::RoutineRunner& runner, int& after, int& destroyed) {
    Guard guard{&destroyed};
    co_await NextFrame();
    runner.StopAll();  // as a new game does from inside a running sequence
    // StopAll returns to a routine that is still executing, so this line runs; the stop takes hold
    // at the next co_await, which leaves `after` at 1.
    ++after;
    co_await NextFrame();
    ++after;  // never reached: a stopped routine does not resume
}

TEST(Routine, RoutineThatStopsItsOwnRunnerNeverResumes) {
    Frames f;
    int after = 0, destroyed = 0, ticks = 0, otherDestroyed = 0;
    f.runner.Start(StopsEveryoneThenWaits(f.runner, after, destroyed));
    f.runner.Start(Forever(ticks, otherDestroyed));
    f.Step();
    f.Step();
    EXPECT_EQ(after, 1);
    // Exactly 1 rules out both a routine whose locals were never destroyed and one destroyed
    // twice.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(otherDestroyed, 1);
    EXPECT_EQ(f.runner.Count(), 0u);
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child");
    co_await Wait(0.15);
    log.push_back("child done");
}

Routine Parent(std::vector<std::string>& log, int& destroyed) {
    Guard guard{&destroyed};
    // The child's wait runs from 0 to 0.15, so the step to 0.1 passes it by and the step to 0.2
    // ends it; the parent then goes on in that same pass.
    co_await Child(log);
    log.push_back("parent");
}

TEST(Routine, AwaitingARoutineRunsItToItsEndAndStopsWithItsParent) {
    Frames f;
    int destroyed = 0;
    f.runner.Start(Parent(f.log, destroyed));
    f.Step();
    f.Step();
    EXPECT_EQ(f.log, (std::vector<std::string>{"child", "steps", "draw", "steps", "child done",
                                               "parent", "draw"}));

    f.log.clear();
    f.runner.Start(Parent(f.log, destroyed), "p");
    // The parent is suspended inside the child here, so the stop has to take the child down as
    // well, or "child done" would appear in the second step. The two destructions counted below
    // are the first parent's normal end and this stop.
    f.runner.Stop("p");
    f.Step();
    f.Step();
    EXPECT_EQ(f.log, (std::vector<std::string>{"child", "steps", "draw", "steps", "draw"}));
    EXPECT_EQ(destroyed, 2);
}

Routine AtFrameEnd(int& resumed) {
    co_await EndOfFrame();
    ++resumed;
}

// The name is taken by value because the string made from the literal at the call is gone before
// the next frame; a reference would dangle when Stop reads it.
Routine StopAtNextFrame(engine::RoutineRunner& runner, std::string name) {
    co_await NextFrame();
    runner.Stop(name);
}

// Stays alive in its runner to the end of its case: resumed at the first frame's end, it passes
// NextFrame in the second step and is then left in the long wait.
Routine FrameEndThenWaits(int& resumed) {
    co_await EndOfFrame();
    ++resumed;
    co_await NextFrame();
    co_await Wait(100.0);
}

// A frame's end that finds no routine waiting for it skips its pass; whatever became of the
// routines that waited for it before, one that waits now is resumed at the next frame's end.
TEST(Routine, AFrameEndResumesItsWaiterWhateverBecameOfEarlierOnes) {
    const std::vector<std::pair<const char*, std::function<void(Frames&, int&)>>> earlier = {
        {"stopped by name",
         [](Frames& f, int& resumed) {
             f.runner.Start(AtFrameEnd(resumed), "a");
             f.runner.Stop("a");
         }},
        {"stopped by a routine of its own runner",
         [](Frames& f, int& resumed) {
             f.runner.Start(AtFrameEnd(resumed), "a");
             // This stop comes in the update pass, so the waiter vanishes after the frame has
             // begun but before that frame's end.
             f.runner.Start(StopAtNextFrame(f.runner, "a"));
         }},
        {"let go with its runner",
         [](Frames& f, int& resumed) {
             // Destroyed on leaving this lambda, before any frame runs, while its routine is still
             // waiting.
             engine::RoutineRunner gone(f.scheduler);
             gone.Start(AtFrameEnd(resumed));
         }},
        {"resumed and ended", [](Frames& f, int& resumed) { f.runner.Start(AtFrameEnd(resumed)); }},
        {"resumed and gone on to other waits",
         [](Frames& f, int& resumed) { f.runner.Start(FrameEndThenWaits(resumed)); }},
    };
    for (const auto& [what, start] : earlier) {
        Frames f;
        int before = 0;
        start(f, before);
        // After the first step no earlier routine waits for a frame's end any more, so the end of
        // the second finds nobody. The fresh runner gets its waiter only after that idle pass and
        // must still be noticed.
        f.Step();
        f.Step();
        engine::RoutineRunner fresh(f.scheduler);
        int resumed = 0;
        fresh.Start(AtFrameEnd(resumed));
        f.Step();
        EXPECT_EQ(resumed, 1) << what;
        EXPECT_EQ(fresh.Count(), 0u) << what;
    }
}

TEST(Routine, RunnersResumeInTheOrderTheyWereMade) {
    engine::ManualClock clock;
    engine::RoutineScheduler scheduler(clock);
    std::vector<std::string> order;
    auto second = std::make_unique<engine::RoutineRunner>(scheduler);
    engine::RoutineRunner first(scheduler);
    // A coroutine lambda reaches its captures through the lambda object, so it is kept in a
    // variable that outlives every resume; a temporary would leave `order` dangling. The name is a
    // by-value parameter and lives in the coroutine's own frame.
    auto named = [&order](std::string name) -> Routine {
        co_await NextFrame();
        order.push_back(name);
    };
    // Started in the opposite order to the making of the runners, so that going by start order
    // would give a different result.
    first.Start(named("first"));
    second->Start(named("second"));
    clock.Tick(0.1);
    scheduler.Update();
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
    second.reset();  // a runner that dies stops its routines and leaves the scheduler
    clock.Tick(0.1);
    scheduler.Update();
}

TEST(Routine, RunnersKeepTheOrderOfMakingWhenTheyGetRoutinesMidPass) {
    engine::ManualClock clock;
    engine::RoutineScheduler scheduler(clock);
    auto early = std::make_unique<engine::RoutineRunner>(scheduler);
    engine::RoutineRunner middle(scheduler);
    auto late = std::make_unique<engine::RoutineRunner>(scheduler);
    std::vector<std::string> order;
    auto frame = [&] {
        clock.Tick(0.1);
        scheduler.Update();
        scheduler.UpdateEndOfFrame();
    };
    auto atEnd = [&order](std::string name) -> Routine {
        co_await EndOfFrame();
        order.push_back(name);
    };
    // Only the middle runner holds a routine; at the end of the frame it hands work to the
    // runners on either side: the one made after it still gets its turn in this pass.
    auto handOut = [&]() -> Routine {
        co_await EndOfFrame();
        order.push_back("middle");
        early->Start(atEnd("early"));
        late->Start(atEnd("late"));
    };
    middle.Start(handOut());
    frame();
    EXPECT_EQ(order, (std::vector<std::string>{"middle", "late"}));

    // A runner let go during the pass, with a routine due in it, is skipped.
    auto dropLate = [&]() -> Routine {
        co_await EndOfFrame();
        order.push_back("drop");
        late.reset();
    };
    late->Start(atEnd("late again"));
    early->Start(dropLate());
    // The early runner holds two routines now, "early" from the last frame and the one that drops
    // the late runner, and resumes them in the order they were started. The late runner is gone
    // before its turn, so "late again" is never logged.
    frame();
    EXPECT_EQ(order, (std::vector<std::string>{"middle", "late", "early", "drop"}));

    // Runners that went idle and get routines again run in the order they were made, not in
    // the order their routines were started.
    middle.Start(atEnd("middle again"));
    early->Start(atEnd("early again"));
    frame();
    EXPECT_EQ(order, (std::vector<std::string>{"middle", "late", "early", "drop", "early again",
                                               "middle again"}));
}

}  // namespace
