#include "engine/BackgroundWriter.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Files.h"

namespace engine {
namespace {
// Makes two spellings of a path comparable, such as "a/../b" and "b". It works on the text alone,
// so links are not followed.
std::filesystem::path Normal(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::absolute(file, ec);
    return (ec ? file : p).lexically_normal();
}

struct Registry {
    // Recursive: a reporter may log, and a log line may one day be a file of its own.
    std::recursive_mutex mutex;
    // Not owned: the constructor adds a writer and the destructor removes it under the lock, so a
    // listed writer is alive while the lock is held.
    std::vector<BackgroundWriter*> writers;
};
std::atomic<bool> holdWrites{false};
// The writes that ended, of every writer, and their count at the last look of ReportAll: while
// it stands still and no flush gave up on a write, no writer has anything to report.
std::atomic<std::uint64_t> endedAll{0};
std::atomic<std::uint64_t> endedAllSeen{0};
// The writers whose flush gave up on a write not ended yet.
std::atomic<int> timedOutWriters{0};

// Between BeginFrame and EndFrame.
bool& FrameOpen() {
    static bool open = false;
    return open;
}

// Some writer was left bytes to make within the frame.
bool& LaterLeft() {
    static bool left = false;
    return left;
}

// Never destroyed: a writer held in a static (the save's) goes after every other static.
Registry& TheRegistry() {
    static Registry* registry = new Registry;
    return *registry;
}
}  // namespace

struct BackgroundWriter::Shared {
    std::filesystem::path file;
    std::filesystem::path normal;
    std::mutex mutex;
    std::condition_variable wake;     // the thread: bytes to write, or the end
    std::condition_variable settled;  // the waiters: a write ended, or the thread did
    std::optional<std::string> pending;
    // The newest bytes handed over, kept after their write failed, for the next try.
    std::optional<std::string> failed;
    bool writing = false;
    // The pending bytes wait for a flush point.
    bool held = false;
    bool stop = false;
    bool finished = false;
    bool lastOk = true;
    std::string lastError;
    // Counts the writes that ended: the game's thread looks at it every frame without the lock.
    std::atomic<std::uint64_t> ended{0};

    bool Idle() const { return !pending && !writing; }
};

BackgroundWriter::BackgroundWriter(std::filesystem::path file, Reporter reporter)
    : file_(std::move(file)), reporter_(std::move(reporter)), shared_(std::make_shared<Shared>()) {
    shared_->file = file_;
    shared_->normal = Normal(file_);
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.writers.push_back(this);
}

BackgroundWriter::~BackgroundWriter() {
    HandOver();
    if (timedOut_) --timedOutWriters;
    {
        Registry& registry = TheRegistry();
        std::lock_guard lock(registry.mutex);
        std::erase(registry.writers, this);
    }
    if (!thread_.joinable()) {
        // Held bytes that no flush point let go are written now.
        std::unique_lock lock(shared_->mutex);
        shared_->held = false;
        if (shared_->pending) WritePending(*shared_, lock);
        return;
    }
    bool ended;
    {
        std::unique_lock lock(shared_->mutex);
        shared_->stop = true;
        shared_->wake.notify_one();
        ended = shared_->settled.wait_for(lock, kFlushLimit, [&] { return shared_->finished; });
    }
    // A disk that never answers keeps its thread; the shared state lives on with it.
    if (ended)
        thread_.join();
    else
        thread_.detach();
}

// One write of the pending bytes, with the lock held on entry and on return.
void BackgroundWriter::WritePending(Shared& s, std::unique_lock<std::mutex>& lock) {
    std::string bytes = std::move(*s.pending);
    s.pending.reset();
    s.writing = true;
    lock.unlock();
    std::string error;
    const bool ok = WriteFileAtomic(s.file, bytes, &error);
    lock.lock();
    s.writing = false;
    s.lastOk = ok;
    s.lastError = ok ? std::string() : std::move(error);
    s.ended.fetch_add(1, std::memory_order_release);
    endedAll.fetch_add(1, std::memory_order_release);
    if (ok)
        s.failed.reset();
    else if (!s.pending)
        s.failed = std::move(bytes);
    s.settled.notify_all();
}

void BackgroundWriter::Run(std::shared_ptr<Shared> s) {
    std::unique_lock lock(s->mutex);
    for (;;) {
        s->wake.wait(lock, [&] { return (s->pending && !s->held) || s->stop; });
        if (!s->pending) break;
        WritePending(*s, lock);
    }
    s->finished = true;
    s->settled.notify_all();
}

void BackgroundWriter::Release(std::unique_lock<std::mutex>& lock) {
    if (!shared_->pending || shared_->held) return;
    if (thread_.joinable()) {
        shared_->wake.notify_one();
        return;
    }
    // A writer whose bytes were all held has no thread: the flush point that lets them go
    // waits for them anyway, so it writes them itself.
    if (holdWrites) {
        WritePending(*shared_, lock);
        return;
    }
    thread_ = std::thread(Run, shared_);
}

void BackgroundWriter::Write(std::string bytes) {
    // What waited is older than these bytes, and only the newest would be written.
    later_ = nullptr;
    std::unique_lock lock(shared_->mutex);
    shared_->pending = std::move(bytes);
    shared_->failed.reset();
    shared_->held = holdWrites;
    // The thread starts with the first write that is not held: many writers of a short run
    // never write, and a thread started while a library is being loaded waits for the loading
    // to end.
    Release(lock);
}

void BackgroundWriter::WriteLater(std::function<std::string()> later) {
    later_ = std::move(later);
    // Held writes are made at the next flush point, so a run of saves serializes none but
    // the last.
    if (holdWrites) return;
    if (FrameOpen())
        LaterLeft() = true;
    else
        HandOver();
}

void BackgroundWriter::HandOver() {
    if (!later_) return;
    Write(std::exchange(later_, nullptr)());
}

bool BackgroundWriter::Wait(std::chrono::milliseconds limit, bool retry) {
    HandOver();
    std::unique_lock lock(shared_->mutex);
    shared_->held = false;
    Release(lock);
    if (retry && shared_->Idle() && shared_->failed) {
        shared_->pending = std::move(*shared_->failed);
        shared_->failed.reset();
        Release(lock);
    }
    if (!shared_->settled.wait_for(lock, limit, [&] { return shared_->Idle(); })) return false;
    return shared_->lastOk;
}

bool BackgroundWriter::Flush(std::chrono::milliseconds limit) {
    if (Wait(limit, true)) {
        Report();
        return true;
    }
    bool stuck;
    {
        std::lock_guard lock(shared_->mutex);
        stuck = !shared_->Idle();
    }
    if (stuck) {
        const std::string error = "the disk did not take " + file_.string() + " within " +
                                  std::to_string(limit.count()) + " ms";
        if (!timedOut_) {
            if (reporter_) reporter_({false, error});
            ++timedOutWriters;
        }
        timedOut_ = true;
        reportedError_ = error;
        return false;
    }
    Report();
    return false;
}

void BackgroundWriter::Discard(std::chrono::milliseconds limit) {
    later_ = nullptr;
    std::unique_lock lock(shared_->mutex);
    shared_->pending.reset();
    shared_->failed.reset();
    shared_->settled.wait_for(lock, limit, [&] { return !shared_->writing; });
}

void BackgroundWriter::Report() {
    // No write ended since the last look: the owner knows the outcome already.
    if (!timedOut_ && shared_->ended.load(std::memory_order_acquire) == seenEnded_) return;
    bool ok, busy;
    std::string error;
    std::uint64_t ended;
    {
        std::lock_guard lock(shared_->mutex);
        ok = shared_->lastOk;
        error = shared_->lastError;
        busy = !shared_->Idle();
        ended = shared_->ended.load(std::memory_order_relaxed);
    }
    if (timedOut_) {
        if (busy) return;
        timedOut_ = false;
        --timedOutWriters;
    }
    seenEnded_ = ended;
    if (!ok && error != reportedError_) {
        reportedError_ = error;
        if (reporter_) reporter_({false, error});
    } else if (ok && !reportedError_.empty()) {
        reportedError_.clear();
        if (reporter_) reporter_({true, {}});
    }
}

bool BackgroundWriter::Failing() const {
    std::lock_guard lock(shared_->mutex);
    return !shared_->lastOk;
}

bool BackgroundWriter::FlushAll(std::chrono::milliseconds limit) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    bool ok = true;
    // Flush stands left of && so that it runs for every writer even after one failed. The limit
    // holds for each in turn: three writers at 200 ms may take 600.
    for (BackgroundWriter* writer : registry.writers) ok = writer->Flush(limit) && ok;
    return ok;
}

void BackgroundWriter::ReportAll() {
    const std::uint64_t ended = endedAll.load(std::memory_order_acquire);
    if (endedAllSeen.exchange(ended) == ended && timedOutWriters == 0) return;
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    for (BackgroundWriter* writer : registry.writers) writer->Report();
}

void BackgroundWriter::BeginFrame() {
    // A frame that never ended hands over what it left.
    EndFrame();
    FrameOpen() = true;
}

void BackgroundWriter::EndFrame() {
    FrameOpen() = false;
    if (!std::exchange(LaterLeft(), false)) return;
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    for (BackgroundWriter* writer : registry.writers) writer->HandOver();
}

bool BackgroundWriter::InFrame() {
    return FrameOpen();
}

// Waits for writes already handed over, without a new try or a report.
void BackgroundWriter::FlushFile(const std::filesystem::path& file) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    if (registry.writers.empty()) return;
    const std::filesystem::path normal = Normal(file);
    for (BackgroundWriter* writer : registry.writers)
        if (writer->shared_->normal == normal) writer->Wait(kFlushLimit, false);
}

void BackgroundWriter::HoldWritesUntilFlush(bool hold) {
    holdWrites = hold;
}

}  // namespace engine
