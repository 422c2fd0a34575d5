/*
 * Reports pass from the calling thread to one worker through a deque. Enqueue adds at the back and
 * wakes Work, which takes from the front, posts with the mutex released and has Record update the
 * counters and log lines. Shutdown closes the queue, waits a while, clears what is left and joins
 * the worker. The mutex guards the deque, both flags, the counters and the lines.
 */
#include "bridges/Reports/ReportQueue.h"

#include <string>
#include <utility>

namespace tilerise {

// A capacity of 0 becomes 1, since Enqueue would otherwise call pop_front on an empty deque.
ReportQueue::ReportQueue(HttpSender& sender, std::size_t capacity)
    : sender_(sender),
      capacity_(capacity == 0 ? 1 : capacity),
      worker_([this](std::stop_token stop) { Work(stop); }) {}

ReportQueue::~ReportQueue() {
    Shutdown();
}

void ReportQueue::Enqueue(HttpPost post, bool logStatus) {
    std::uint64_t dropped = 0;
    bool closed = false;
    {
        std::lock_guard lock(mutex_);
        if (closed_) {
            closed = true;
            dropped = ++stats_.dropped;
        } else {
            if (items_.size() >= capacity_) {
                items_.pop_front();
                dropped = ++stats_.dropped;
            }
            items_.push_back({std::move(post), logStatus});
        }
    }
    if (closed) {
        engine::Log::Warning("Event report dropped: the game is quitting (" +
                             std::to_string(dropped) + " dropped so far)");
        return;
    }
    wake_.notify_one();
    if (dropped > 0) {
        engine::Log::Warning("Event report queue is full: dropped the oldest report (" +
                             std::to_string(dropped) + " dropped so far)");
    }
}

void ReportQueue::Work(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (wake_.wait(lock, stop, [this] { return !items_.empty(); })) {
        Item item = std::move(items_.front());
        items_.pop_front();
        // Set under the same lock as the pop, so that WaitIdle and Shutdown can't see an empty
        // queue and take the worker for idle while a post is about to start.
        busy_ = true;
        ++stats_.attempted;
        lock.unlock();
        const HttpOutcome outcome = sender_.Post(item.post, stop);
        lock.lock();
        busy_ = false;
        Record(item, outcome);
        idle_.notify_all();
    }
}

// Called with the lock held.
void ReportQueue::Record(const Item& item, const HttpOutcome& outcome) {
    if (outcome.status != 0) {
        ++stats_.answered;
        if (item.logStatus) {
            lines_.push_back(
                {engine::LogLevel::Info, "response.StatusCode:" + std::to_string(outcome.status)});
        } else if (outcome.status < 200 || outcome.status >= 300) {
            lines_.push_back({engine::LogLevel::Warning,
                              "Event report answered HTTP " + std::to_string(outcome.status)});
        }
    } else {
        ++stats_.failed;
        lines_.push_back(
            {engine::LogLevel::Warning, "Event report not delivered: " + outcome.error});
    }
}

void ReportQueue::Shutdown(std::chrono::milliseconds grace) {
    // The worker is no longer joinable after a first call, so the destructor's call after an
    // explicit Shutdown returns here.
    if (!worker_.joinable()) return;
    std::size_t dropped = 0;
    {
        std::unique_lock lock(mutex_);
        closed_ = true;
        idle_.wait_for(lock, grace, [this] { return items_.empty() && !busy_; });
        dropped = items_.size();
        stats_.dropped += dropped;
        // Must come before the stop request: once stopped, the wait in Work returns its predicate,
        // so with items left the worker would go on to post them.
        items_.clear();
    }
    // Cancels the request in flight, if any.
    worker_.request_stop();
    worker_.join();
    // Runs after the join, so a line recorded for the last request is written too.
    FlushLog();
    if (dropped > 0) {
        engine::Log::Warning("Event reports dropped at quit: " + std::to_string(dropped));
    }
}

void ReportQueue::FlushLog() {
    std::vector<engine::LogLine> lines;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so that writing the log doesn't hold up the worker.
        lines.swap(lines_);
    }
    for (const engine::LogLine& line : lines) engine::Log::Write(line.level, line.text);
}

bool ReportQueue::WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, timeout, [this] { return items_.empty() && !busy_; });
}

ReportQueue::Stats ReportQueue::GetStats() const {
    std::lock_guard lock(mutex_);
    Stats stats = stats_;
    stats.pending = items_.size();
    return stats;
}

}  // namespace tilerise
