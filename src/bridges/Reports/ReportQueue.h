#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "bridges/Reports/HttpSender.h"
#include "engine/Log.h"

namespace tilerise {

// Sends reports one after the other on a worker thread, so the game's frame never waits on
// the network. The queue is bounded: when it is full the oldest report is dropped. Nothing is
// retried. The worker touches nothing but the queue: the lines it has to log wait for the
// game's thread (FlushLog).
class ReportQueue {
  public:
    static constexpr std::size_t DefaultCapacity = 256;
    static constexpr std::chrono::milliseconds QuitGrace{1000};

    struct Stats {
        std::size_t pending = 0;
        std::uint64_t attempted = 0;
        std::uint64_t answered = 0;  // any HTTP status
        std::uint64_t failed = 0;    // no answer: refused, timed out, TLS refused, cancelled
        std::uint64_t dropped = 0;   // full queue, or still pending at quit
    };

    explicit ReportQueue(HttpSender& sender, std::size_t capacity = DefaultCapacity);
    // Shuts down with the quit grace.
    ~ReportQueue();
    ReportQueue(const ReportQueue&) = delete;
    ReportQueue& operator=(const ReportQueue&) = delete;

    // From the game's thread: costs a lock and a move. `logStatus` logs the answer's status.
    void Enqueue(HttpPost post, bool logStatus = false);
    // Gives pending reports at most `grace` to go out, then cancels the one in flight and drops
    // the rest. Later reports are dropped.
    void Shutdown(std::chrono::milliseconds grace = QuitGrace);
    // Writes the worker's lines to the log, on the calling (the game's) thread.
    void FlushLog();
    // Waits until nothing is pending or in flight; false when `timeout` passed first.
    bool WaitIdle(std::chrono::milliseconds timeout);
    Stats GetStats() const;

  private:
    struct Item {
        HttpPost post;
        bool logStatus = false;
    };

    void Work(std::stop_token stop);
    void Record(const Item& item, const HttpOutcome& outcome);

    HttpSender& sender_;
    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable idle_;
    std::deque<Item> items_;
    bool busy_ = false;
    bool closed_ = false;
    Stats stats_;
    std::vector<engine::LogLine> lines_;
    // Last: the worker starts once everything above is built.
    std::jthread worker_;
};

}  // namespace tilerise
