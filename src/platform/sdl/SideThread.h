#pragma once

#include <pthread.h>

#include <functional>
#include <future>
#include <thread>
#include <utility>

namespace tilerise::sdl {

// Moves a thread just started off the CPU its starter runs on. The scheduler puts a new thread
// on its parent's CPU and leaves it queued there until the parent's time slice ends, a few
// milliseconds on which the two take turns rather than running side by side; a thread kept off
// that CPU starts at once on another. Nothing happens with a single CPU to run on.
void KeepOffCallersCpu(pthread_t thread);

// Work started on a thread of its own, away from the starter's CPU, while the starter goes on:
// `Get` waits for its result. Destroyed without `Get`, it waits for the work to end.
template <class Result>
class SideThread {
  public:
    explicit SideThread(std::function<Result()> work)
        : task_(std::move(work)), result_(task_.get_future()), thread_(std::ref(task_)) {
        KeepOffCallersCpu(thread_.native_handle());
    }
    ~SideThread() {
        if (thread_.joinable()) thread_.join();
    }
    SideThread(const SideThread&) = delete;
    SideThread& operator=(const SideThread&) = delete;

    Result Get() {
        Result result = result_.get();
        thread_.join();
        return result;
    }

  private:
    std::packaged_task<Result()> task_;
    std::future<Result> result_;
    std::thread thread_;
};

}  // namespace tilerise::sdl
