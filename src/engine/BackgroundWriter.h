#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

// What a file's writer tells its owner: the file could not be written (and why), or it is
// written again after failing.
struct WriteReport {
    bool ok = true;
    std::string error;
};

// The writer of one file, on a thread of its own (started by its first write), so that a
// frame pays for serializing a record and never for the disk. The frame hands the bytes over;
// the thread writes them with WriteFileAtomic. Writes of the file stay in order, and when
// several wait only the newest is written. A failed write is kept and tried again at the next
// write or flush.
//
// Everything but the thread's own work runs on the main thread, the reports too: a failure is
// reported once, then again only when the file is written again or fails another way.
class BackgroundWriter {
  public:
    using Reporter = std::function<void(const WriteReport&)>;
    // How long a flush waits for a disk that does not answer before the game goes on.
    static constexpr std::chrono::milliseconds kFlushLimit{2000};

    BackgroundWriter(std::filesystem::path file, Reporter reporter);
    // Writes what was handed over (waiting at most kFlushLimit) and stops; reports nothing.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    const std::filesystem::path& File() const { return file_; }

    // Hands the file's next contents over; returns at once.
    void Write(std::string bytes);
    // Within a frame, hands over the bytes `later` makes at the frame's end, or sooner when a
    // flush, write or discard of the file needs them: a frame that saves a record several times
    // pays for serializing it once. Outside a frame it hands them over at once.
    void WriteLater(std::function<std::string()> later);
    // Hands over what WriteLater left waiting, if anything.
    void HandOver();
    // Waits until everything handed over is on the disk, trying a failed write once more;
    // reports what happened. False when the newest bytes are not on the disk: the write
    // failed, or the disk did not answer within `limit` (reported as such).
    bool Flush(std::chrono::milliseconds limit = kFlushLimit);
    // Drops what waits and waits for a write under way (the file is about to be deleted).
    void Discard(std::chrono::milliseconds limit = kFlushLimit);
    // Passes what happened since the last report to the reporter.
    void Report();
    // True while the newest write that ended failed and nothing newer has succeeded.
    bool Failing() const;

    // Every writer of the process: the hard flush points (pause, background, quit) and the
    // frame's reports.
    static bool FlushAll(std::chrono::milliseconds limit = kFlushLimit);
    static void ReportAll();
    // The game's frame, from its first step to its end: EndFrame hands over what every writer
    // was left to write later.
    static void BeginFrame();
    static void EndFrame();
    static bool InFrame();
    // Waits for the writes handed over for `file` (a reader of the same process must see
    // them); reports nothing.
    static void FlushFile(const std::filesystem::path& file);
    // Whether the bytes handed over wait for the next flush point (a flush, a reader of the
    // file, the writer's end) instead of going to the disk at once. A headless run whose data
    // folder nobody reads until it ends and that is thrown away then turns it on: of a run of
    // saves only the newest is ever written, and a writer that has no thread yet writes them on
    // the thread of the flush point, which waits for them anyway.
    static void HoldWritesUntilFlush(bool hold);

  private:
    struct Shared;
    bool Wait(std::chrono::milliseconds limit, bool retry);
    // Lets pending bytes that are not held go: to the thread, started when there is none, or
    // written on the spot when writes are held and there is no thread.
    void Release(std::unique_lock<std::mutex>& lock);
    static void WritePending(Shared& shared, std::unique_lock<std::mutex>& lock);
    static void Run(std::shared_ptr<Shared> shared);

    std::filesystem::path file_;
    Reporter reporter_;
    // Shared with the thread, which may outlive the writer when a dead disk holds it up.
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
    // The contents left for later, on the main thread like everything else here.
    std::function<std::string()> later_;
    // What the owner was last told: empty after a success (or before any write).
    std::string reportedError_;
    // A flush gave up on a write that has not ended yet; nothing is reported until it does.
    bool timedOut_ = false;
    // The count of ended writes at the last report.
    std::uint64_t seenEnded_ = 0;
};

}  // namespace engine
