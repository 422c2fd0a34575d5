// The sending queue with senders that stand in for the network.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "bridges/Reports/ReportQueue.h"
#include "engine/Log.h"

namespace {

using namespace std::chrono_literals;
using tilerise::HttpOutcome;
using tilerise::HttpPost;
using tilerise::ReportQueue;

// Records every post; holds each one until released, or answers at once.
class GateSender : public tilerise::HttpSender {
  public:
    explicit GateSender(bool held, long status = 200) : held_(held), status_(status) {}

    HttpOutcome Post(const HttpPost& post, std::stop_token stop) override {
        std::unique_lock lock(mutex_);
        // Recorded before the wait, so WaitForPosts can see a report that is still held in flight.
        bodies_.push_back(post.body);
        changed_.notify_all();
        std::condition_variable_any& cv = changed_;
        // Wakes on Release or on a stop request; without the token a held post could not be
        // cancelled at shutdown.
        cv.wait(lock, stop, [&] { return !held_; });
        // The stop is looked at before the gate, so a post that is both released and stopped
        // counts as cancelled.
        if (stop.stop_requested()) {
            ++cancelled_;
            return {0, "cancelled"};
        }
        return {status_, ""};
    }
    void Release() {
        std::lock_guard lock(mutex_);
        held_ = false;
        changed_.notify_all();
    }
    bool WaitForPosts(std::size_t n) {
        std::unique_lock lock(mutex_);
        // The time limit turns a post that never comes into a failed assertion instead of a hang.
        return changed_.wait_for(lock, 5s, [&] { return bodies_.size() >= n; });
    }
    std::vector<std::string> Bodies() {
        std::lock_guard lock(mutex_);
        return bodies_;
    }
    int Cancelled() {
        std::lock_guard lock(mutex_);
        return cancelled_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable_any changed_;
    bool held_;
    long status_;
    std::vector<std::string> bodies_;
    int cancelled_ = 0;
};

HttpPost Numbered(int n) {
    return {"https://127.0.0.1/api/v1/event", {}, std::to_string(n)};
}

TEST(ReportQueue, AFullQueueDropsTheOldestAndCountsItInTheLog) {
    engine::LogCapture log;
    GateSender sender(true);
    // Declared after the sender and so destroyed before it, because the queue posts through that
    // same object.
    ReportQueue queue(sender);
    queue.Enqueue(Numbered(0));
    // Without this wait report 0 could still be in the queue while the loop fills it, and a fourth
    // report would be dropped.
    ASSERT_TRUE(sender.WaitForPosts(1));  // report 0 is in flight, the queue is empty
    const int extra = 3;
    // The queue has room for DefaultCapacity reports and gets three more, so 1, 2 and 3 are pushed
    // out while 0 stays with the sender.
    for (int i = 1; i <= static_cast<int>(ReportQueue::DefaultCapacity) + extra; ++i)
        queue.Enqueue(Numbered(i));
    EXPECT_EQ(queue.GetStats().dropped, static_cast<std::uint64_t>(extra));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning,
                     "Event report queue is full: dropped the oldest report (3 dropped so far)"));

    sender.Release();
    ASSERT_TRUE(queue.WaitIdle(5s));
    const std::vector<std::string> bodies = sender.Bodies();
    // The report in flight plus one full queue.
    ASSERT_EQ(bodies.size(), ReportQueue::DefaultCapacity + 1);
    EXPECT_EQ(bodies[0], "0");
    EXPECT_EQ(bodies[1], std::to_string(extra + 1));  // 1 to 3 were the oldest waiting
    EXPECT_EQ(bodies.back(), std::to_string(ReportQueue::DefaultCapacity + extra));
    EXPECT_EQ(queue.GetStats().attempted, ReportQueue::DefaultCapacity + 1);
}

TEST(ReportQueue, AtQuitPendingReportsGetTheGraceThenTheRestIsDropped) {
    engine::LogCapture log;
    GateSender sender(true);  // an endpoint that never answers
    ReportQueue queue(sender);
    // One report reaches the gate and four stay behind it, which gives the one cancelled and the
    // four dropped below.
    for (int i = 0; i < 5; ++i) queue.Enqueue(Numbered(i));
    ASSERT_TRUE(sender.WaitForPosts(1));

    // The gate is never released, so the grace has to run out before the queue gives up.
    queue.Shutdown(50ms);
    EXPECT_EQ(sender.Cancelled(), 1);  // the one in flight was cancelled, not waited for
    EXPECT_EQ(sender.Bodies().size(), 1u);
    EXPECT_EQ(queue.GetStats().dropped, 4u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Event reports dropped at quit: 4"));

    // A report that comes after Shutdown is counted as dropped, 4 + 1 = 5, and never reaches the
    // sender.
    queue.Enqueue(Numbered(9));
    EXPECT_EQ(queue.GetStats().dropped, 5u);
    EXPECT_EQ(sender.Bodies().size(), 1u);
}

TEST(ReportQueue, OutcomesAreLoggedOnTheGameThreadOnly) {
    GateSender sender(false, 503);
    ReportQueue queue(sender);
    engine::LogCapture log;
    queue.Enqueue(Numbered(1), true);
    queue.Enqueue(Numbered(2));
    ASSERT_TRUE(queue.WaitIdle(5s));
    EXPECT_TRUE(log.Lines().empty());  // the worker writes nothing itself
    // The outcomes wait in the queue until this call writes them on the calling thread.
    queue.FlushLog();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "response.StatusCode:503"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Event report answered HTTP 503"));
    const ReportQueue::Stats stats = queue.GetStats();
    EXPECT_EQ(stats.attempted, 2u);
    // A 503 is still an answer, so both reports count here as well as under attempted.
    EXPECT_EQ(stats.answered, 2u);
}

}  // namespace
