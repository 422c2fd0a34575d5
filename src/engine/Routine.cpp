/*
 * Runs coroutines across game frames. A runner resumes a routine as soon as Start takes it; a wait
 * that suspends goes through detail::Suspend, which records in the routine's entry where and when
 * to go on. Update and UpdateEndOfFrame resume the entries whose wait is over, and Collect
 * destroys ended or stopped ones once no routine of that runner is on the stack. The scheduler
 * walks only busy_, sorted by made_, so Start and Collect must report a runner that gains its
 * first entry or loses its last.
 */
#include "engine/Routine.h"

#include <algorithm>

#include "engine/Clock.h"

namespace engine {

namespace {
// The routines of this thread that wait for a frame's end: with none, the frame's end has
// nothing to resume.
thread_local std::size_t endOfFrameWaits = 0;

// Each change of an entry's kind goes through here, and Forget covers its destruction. A change
// made elsewhere would let the count drift, and UpdateEndOfFrame could then skip a waiting
// routine.
void SetKind(RoutineEntry& entry, WaitKind kind) {
    if (entry.kind == WaitKind::EndOfFrame) --endOfFrameWaits;
    if (kind == WaitKind::EndOfFrame) ++endOfFrameWaits;
    entry.kind = kind;
}

// An entry about to be destroyed waits no more.
void Forget(const RoutineEntry& entry) {
    if (entry.kind == WaitKind::EndOfFrame) --endOfFrameWaits;
}
}  // namespace

// A child that ends hands control straight to the routine awaiting it. The outermost one has no
// continuation, so it marks the entry finished, and the no-op handle returns control to
// RoutineRunner::Resume.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    if (h.promise().continuation) return h.promise().continuation;
    if (h.promise().entry) h.promise().entry->finished = true;
    return std::noop_coroutine();
}

// The child shares its parent's entry, so the runner resumes the innermost routine directly. If A
// awaits B and B waits, resumeAt holds B, and A goes on only when B ends.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    handle_.promise().entry = parent.promise().entry;
    handle_.promise().continuation = parent;
    return handle_;
}

// Runs in the parent once the child has ended, so an uncaught exception climbs one await at a time
// up to the root, where Resume looks for it.
void Routine::await_resume() {
    if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
}

namespace detail {
void Suspend(RoutineEntry* entry, std::coroutine_handle<> h, WaitKind kind, double seconds,
             std::function<bool()> until) {
    const Clock& clock = entry->runner->GetClock();
    entry->resumeAt = h;
    SetKind(*entry, kind);
    entry->wakeTime = clock.Time() + seconds;
    entry->suspendFrame = clock.FrameCount();
    entry->until = std::move(until);
    // Clears what an earlier wall-clock wait left, or AddWakes would misread this one.
    // WallClockAwaiter therefore sets its own fields after this call.
    entry->wall = nullptr;
}
}  // namespace detail

void WallClockAwaiter::await_suspend(Routine::Handle h) {
    RoutineEntry* entry = h.promise().entry;
    const WallClock::UtcTime until = from + span;
    detail::Suspend(entry, h, WaitKind::Until, 0.0, [wall = &clock, from = from, until] {
        const WallClock::UtcTime now = wall->UtcNow();
        return now >= until || now < from;
    });
    entry->wall = &clock;
    entry->wallFrom = from;
    entry->wallUntil = until;
}

RoutineScheduler::~RoutineScheduler() {
    for (RoutineRunner* runner = first_; runner; runner = runner->next_)
        runner->scheduler_ = nullptr;
}

// Numbers start at 1, which lets Pass begin its search from 0. The linked list runs newest first;
// the order of stepping comes from busy_ instead.
void RoutineScheduler::Add(RoutineRunner* runner) {
    runner->made_ = ++made_;
    runner->next_ = first_;
    if (first_) first_->previous_ = runner;
    first_ = runner;
}

void RoutineScheduler::Remove(RoutineRunner* runner) {
    Idle(runner);
    if (runner->previous_)
        runner->previous_->next_ = runner->next_;
    else
        first_ = runner->next_;
    if (runner->next_) runner->next_->previous_ = runner->previous_;
}

void RoutineScheduler::Busy(RoutineRunner* runner) {
    const auto at = std::lower_bound(
        busy_.begin(), busy_.end(), runner->made_,
        [](const RoutineRunner* r, std::uint64_t made) { return r->made_ < made; });
    if (at == busy_.end() || *at != runner) busy_.insert(at, runner);
}

void RoutineScheduler::Idle(RoutineRunner* runner) {
    const auto at = std::lower_bound(
        busy_.begin(), busy_.end(), runner->made_,
        [](const RoutineRunner* r, std::uint64_t made) { return r->made_ < made; });
    if (at != busy_.end() && *at == runner) busy_.erase(at);
}

template <typename Step>
void RoutineScheduler::Pass(Step step) {
    // The runner after the last one stepped is looked up again each time: a step may start
    // routines on other runners, or end them, or destroy runners.
    std::uint64_t last = 0;
    for (;;) {
        // With runners 2 and 5 busy, last is 2 while runner 2 steps. If 3 becomes busy meanwhile
        // it comes next, whereas 1 would wait for the next pass.
        const auto next = std::upper_bound(
            busy_.begin(), busy_.end(), last,
            [](std::uint64_t made, const RoutineRunner* r) { return made < r->made_; });
        if (next == busy_.end()) return;
        RoutineRunner* runner = *next;
        last = runner->made_;
        step(*runner);
    }
}

void RoutineScheduler::Update() {
    Pass([](RoutineRunner& runner) { runner.Update(); });
}

bool RoutineScheduler::AnyDue() const {
    for (const RoutineRunner* runner : busy_)
        if (runner->AnyDue()) return true;
    return false;
}

RoutineWakes RoutineScheduler::Wakes() const {
    RoutineWakes wakes;
    for (const RoutineRunner* runner : busy_) runner->AddWakes(wakes);
    return wakes;
}

void RoutineScheduler::UpdateEndOfFrame() {
    // The count spans every scheduler of the thread: zero proves that none waits here, while more
    // than zero proves nothing about this one.
    if (endOfFrameWaits == 0) return;
    Pass([](RoutineRunner& runner) { runner.UpdateEndOfFrame(); });
}

RoutineRunner::RoutineRunner(RoutineScheduler& scheduler) : scheduler_(&scheduler) {
    scheduler_->Add(this);
}

RoutineRunner::~RoutineRunner() {
    StopAll();
    for (const auto& e : entries_) Forget(*e);
    entries_.clear();
    if (scheduler_) scheduler_->Remove(this);
}

void RoutineRunner::Start(Routine routine, std::string name) {
    if (!routine.Valid()) return;
    auto entry = std::make_unique<RoutineEntry>();
    entry->name = std::move(name);
    entry->runner = this;
    // Suspend reads the entry through the promise, so it must be set before the first resume. The
    // handle copied into resumeAt stays valid after the move, which passes on ownership without
    // relocating the coroutine frame.
    routine.handle_.promise().entry = entry.get();
    entry->resumeAt = routine.handle_;
    entry->root = std::move(routine);
    RoutineEntry& ref = *entry;
    if (entries_.empty() && scheduler_) scheduler_->Busy(this);
    entries_.push_back(std::move(entry));
    Resume(ref);
    Collect();
}

void RoutineRunner::Resume(RoutineEntry& entry) {
    // The old wait is cleared before resuming, because the routine may record its next wait during
    // resume(), and clearing afterwards would wipe that out.
    SetKind(entry, WaitKind::None);
    entry.until = {};
    entry.running = true;
    ++depth_;
    entry.resumeAt.resume();
    --depth_;
    entry.running = false;
    if (entry.root.handle_ && entry.root.handle_.promise().exception) {
        // A routine that throws ends there; the exception reaches whoever drove the frame.
        auto ex = entry.root.handle_.promise().exception;
        // The rethrow skips the caller's own Collect, so the entry is offered for clearing here.
        // The exception was copied first because clearing destroys the promise that held it.
        entry.finished = true;
        Collect();
        std::rethrow_exception(ex);
    }
}

void RoutineRunner::Collect() {
    // Frames are destroyed only once nothing of this runner is running on the stack.
    if (depth_ > 0 || entries_.empty()) return;
    std::erase_if(entries_, [](const std::unique_ptr<RoutineEntry>& e) {
        if (!(e->stopped || e->finished) || e->running) return false;
        Forget(*e);
        return true;
    });
    if (entries_.empty() && scheduler_) scheduler_->Idle(this);
}

// Names need not be unique: each entry with this name stops, and an empty name stops the unnamed
// ones. A routine that stops itself still runs on to its next suspension.
void RoutineRunner::Stop(const std::string& name) {
    for (auto& e : entries_)
        if (e->name == name) e->stopped = true;
    Collect();
}

void RoutineRunner::StopAll() {
    for (auto& e : entries_) e->stopped = true;
    Collect();
}

bool RoutineRunner::IsRunning(std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
        return e->name == name && !e->stopped && !e->finished;
    });
}

std::size_t RoutineRunner::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [](const auto& e) { return !e->stopped && !e->finished; }));
}

void RoutineRunner::Update() {
    const Clock& clock = GetClock();
    // Routines started during this pass wait for the next one.
    const std::size_t count = entries_.size();
    bool resumed = false;
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        RoutineEntry& e = *entries_[i];
        if (e.stopped || e.finished || e.running) continue;
        bool ready = false;
        switch (e.kind) {
            case WaitKind::Seconds:
                // Wait(0.5) at time 2.0 gives a wakeTime of 2.5. The small margin lets it end on a
                // frame whose time falls a rounding error short, instead of one frame late.
                ready = clock.FrameCount() > e.suspendFrame && clock.Time() + 1e-9 >= e.wakeTime;
                break;
            case WaitKind::NextFrame:
                ready = clock.FrameCount() > e.suspendFrame;
                break;
            case WaitKind::Until:
                ready = clock.FrameCount() > e.suspendFrame && (!e.until || e.until());
                break;
            default:
                break;
        }
        if (ready && !e.stopped) {
            Resume(e);
            resumed = true;
        }
    }
    // Only a resumed routine can have ended or stopped one since the last clearing: a stop
    // made outside a routine of this runner clears at once.
    if (resumed) Collect();
}

bool RoutineRunner::AnyDue() const {
    const Clock& clock = GetClock();
    for (const auto& e : entries_) {
        if (e->stopped || e->finished || e->running) return true;
        const bool nextFrame = clock.FrameCount() > e->suspendFrame;
        switch (e->kind) {
            case WaitKind::Seconds:
                if (nextFrame && clock.Time() + 1e-9 >= e->wakeTime) return true;
                break;
            case WaitKind::Until:
                if (nextFrame && (!e->until || e->until())) return true;
                break;
            default:
                return true;
        }
    }
    return false;
}

void RoutineRunner::AddWakes(RoutineWakes& wakes) const {
    for (const auto& e : entries_) {
        if (e->stopped || e->finished || e->running) {
            wakes.known = false;
        } else if (e->kind == WaitKind::Seconds) {
            wakes.time = std::min(wakes.time, e->wakeTime);
        } else if (e->kind == WaitKind::Until && e->wall &&
                   (!wakes.wall || wakes.wall == e->wall)) {
            wakes.wall = e->wall;
            // Keeps the overlap of the spans: [10, 20) and [12, 30) leave [12, 20), and a reading
            // outside it wakes at least one routine.
            wakes.wallFrom = std::max(wakes.wallFrom, e->wallFrom);
            wakes.wallUntil = std::min(wakes.wallUntil, e->wallUntil);
        } else {
            // A wait on a second wall clock also lands here, since one pair of bounds can describe
            // only one clock.
            wakes.known = false;
        }
    }
}

// No frame number is compared, so a routine that began waiting earlier in this same frame resumes
// now.
void RoutineRunner::UpdateEndOfFrame() {
    const std::size_t count = entries_.size();
    bool resumed = false;
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        RoutineEntry& e = *entries_[i];
        if (e.stopped || e.finished || e.running) continue;
        // Index order means a routine that asks again during this pass waits for the next.
        if (e.kind == WaitKind::EndOfFrame) {
            Resume(e);
            resumed = true;
        }
    }
    if (resumed) Collect();
}

}  // namespace engine
