#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/WallClock.h"

namespace engine {

class Clock;
class RoutineRunner;
struct RoutineEntry;

// A frame routine: a coroutine that runs on a component across frames. Write one as a
// function returning Routine and use co_await Wait(s), NextFrame(), EndOfFrame(),
// Until(pred), or co_await another Routine to run it to its end first.
class Routine {
  public:
    struct promise_type {
        RoutineEntry* entry = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it as a child of the awaiting one until it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();

  private:
    friend class RoutineRunner;
    Handle handle_;
};

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Until };

// The bookkeeping of one started routine; awaitables fill in what it waits for.
struct RoutineEntry {
    std::string name;
    Routine root;
    std::coroutine_handle<> resumeAt;
    WaitKind kind = WaitKind::None;
    double wakeTime = 0.0;
    std::uint64_t suspendFrame = 0;
    std::function<bool()> until;
    // Set when `until` is the wall clock leaving [wallFrom, wallUntil): what it waits for is
    // then known without asking it.
    const WallClock* wall = nullptr;
    WallClock::UtcTime wallFrom{};
    WallClock::UtcTime wallUntil{};
    bool stopped = false;
    bool finished = false;
    bool running = false;
    RoutineRunner* runner = nullptr;
};

namespace detail {
void Suspend(RoutineEntry* entry, std::coroutine_handle<> h, WaitKind kind, double seconds,
             std::function<bool()> until);
}

struct WaitAwaiter {
    double seconds;
    bool await_ready() const noexcept { return seconds <= 0.0; }
    void await_suspend(Routine::Handle h) {
        detail::Suspend(h.promise().entry, h, WaitKind::Seconds, seconds, {});
    }
    void await_resume() const noexcept {}
};

struct FrameAwaiter {
    WaitKind kind;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::Suspend(h.promise().entry, h, kind, 0.0, {}); }
    void await_resume() const noexcept {}
};

struct UntilAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        detail::Suspend(h.promise().entry, h, WaitKind::Until, 0.0, std::move(predicate));
    }
    void await_resume() const noexcept {}
};

struct WallClockAwaiter {
    const WallClock& clock;
    WallClock::UtcTime from;
    WallClock::Duration span;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Resumes at the first frame update at least `seconds` of game time later; 0 or less does
// not wait at all.
inline WaitAwaiter Wait(double seconds) {
    return {seconds};
}
// Resumes at the next frame's update.
inline FrameAwaiter NextFrame() {
    return {WaitKind::NextFrame};
}
// Resumes after this frame is drawn.
inline FrameAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame};
}
// Resumes at the first frame update, from the next one on, at which the predicate holds.
inline UntilAwaiter Until(std::function<bool()> predicate) {
    return {std::move(predicate)};
}
// Resumes at the first frame update, from the next one on, at which `clock` reads `span` or
// more after `from`, or earlier than `from` (set back).
inline WallClockAwaiter UntilWallClock(const WallClock& clock, WallClock::UtcTime from,
                                       WallClock::Duration span) {
    return {clock, from, span};
}

// What the routines wait for while none is due: the earliest game time one wakes at, and the
// readings of the wall clock (`wall`) between which none of those waiting for it wakes.
// `known` is false when one waits for anything else (a condition, a frame, a frame's end),
// whose coming cannot be told.
struct RoutineWakes {
    double time = std::numeric_limits<double>::infinity();
    const WallClock* wall = nullptr;
    WallClock::UtcTime wallFrom = WallClock::UtcTime::min();
    WallClock::UtcTime wallUntil = WallClock::UtcTime::max();
    bool known = true;
};

// Drives every runner in the order they were made. The game calls Update after its
// per-frame steps and UpdateEndOfFrame after drawing. Most runners (one a tile) hold no
// routine most of the time, so a pass walks only those that hold one.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    void Update();
    void UpdateEndOfFrame();
    const Clock& GetClock() const { return clock_; }
    // Whether Update or UpdateEndOfFrame would do anything now: a routine to resume (its time
    // come, its condition met, the next frame or this one's end awaited) or one to clear away.
    // Conditions are asked as Update would ask them.
    bool AnyDue() const;
    // Asked when nothing is due: what the routines wait for.
    RoutineWakes Wakes() const;

  private:
    friend class RoutineRunner;
    void Add(RoutineRunner* runner);
    void Remove(RoutineRunner* runner);
    // A runner that got its first routine, or lost its last one.
    void Busy(RoutineRunner* runner);
    void Idle(RoutineRunner* runner);
    // Runs `step` on every busy runner in the order they were made, those that become busy
    // during the pass included when they come after the one running.
    template <typename Step>
    void Pass(Step step);
    const Clock& clock_;
    // Every runner, so that each can be let go when the scheduler goes first.
    RoutineRunner* first_ = nullptr;
    // The runners that hold routines, in the order they were made.
    std::vector<RoutineRunner*> busy_;
    std::uint64_t made_ = 0;
};

// Owned by a component: starts its routines and stops them, one by name or all at once.
// A stopped routine never resumes and its locals are destroyed.
class RoutineRunner {
  public:
    explicit RoutineRunner(RoutineScheduler& scheduler);
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Runs the routine at once up to its first wait, like any call.
    void Start(Routine routine, std::string name = {});
    void Stop(const std::string& name);
    void StopAll();
    bool IsRunning(std::string_view name) const;
    std::size_t Count() const;

    void Update();
    void UpdateEndOfFrame();
    const Clock& GetClock() const { return scheduler_->GetClock(); }
    // As RoutineScheduler::AnyDue, for this runner's routines.
    bool AnyDue() const;
    // Adds what this runner's routines wait for.
    void AddWakes(RoutineWakes& wakes) const;

  private:
    friend class RoutineScheduler;
    friend void detail::Suspend(RoutineEntry*, std::coroutine_handle<>, WaitKind, double,
                                std::function<bool()>);
    void Resume(RoutineEntry& entry);
    void Collect();

    RoutineScheduler* scheduler_;
    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    int depth_ = 0;
    // Where the runner stands in the order of making, and its neighbours in that order.
    std::uint64_t made_ = 0;
    RoutineRunner* previous_ = nullptr;
    RoutineRunner* next_ = nullptr;
};

}  // namespace engine
