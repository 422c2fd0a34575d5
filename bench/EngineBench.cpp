/*
 * Times three engine primitives apart from the game: a bounded random draw, an event raised to
 * four subscribers, and a frame of 32 routines.
 */
#include <benchmark/benchmark.h>

#include "engine/Clock.h"
#include "engine/Event.h"
#include "engine/Random.h"
#include "engine/Routine.h"

namespace {

void BM_RandomRange(benchmark::State& state) {
    engine::Random random(1);
    for (auto _ : state) benchmark::DoNotOptimize(random.Range(1, 17));
}
BENCHMARK(BM_RandomRange);

void BM_EventRaise(benchmark::State& state) {
    engine::Event<int> event;
    int sum = 0;
    std::vector<engine::Subscription> subs;
    // The handlers capture sum by reference, and subs keeps the subscription handles for the whole
    // run.
    for (int i = 0; i < 4; ++i) subs.push_back(event.Subscribe([&sum](int v) { sum += v; }));
    for (auto _ : state) event.Raise(1);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EventRaise);

// Loops without end, adding one per resume. The counter is a reference, so it must outlive the
// last resume.
engine::Routine EveryFrame(int& counter) {
    for (;;) {
        ++counter;
        co_await engine::NextFrame();
    }
}

// Cost of resuming a frame's routines: 32 routines that wake every frame.
void BM_RoutineFrame(benchmark::State& state) {
    engine::ManualClock clock;
    engine::RoutineScheduler scheduler(clock);
    engine::RoutineRunner runner(scheduler);
    int counter = 0;
    for (int i = 0; i < 32; ++i) runner.Start(EveryFrame(counter));
    for (auto _ : state) {
        // Time moves before the scheduler runs, and the end-of-frame pass closes each round.
        clock.Tick(1.0 / 60);
        scheduler.Update();
        scheduler.UpdateEndOfFrame();
    }
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_RoutineFrame);

}  // namespace
