#pragma once

#include <functional>
#include <string>

namespace tilerise::bots {

// How one job of the pool came out: what it wrote, and whether its process ended well (a
// crash or a sanitizer's report ends it badly; `status` says how).
struct PoolResult {
    int index = 0;
    std::string text;
    bool ok = false;
    std::string status;
    // CPU seconds the job's process used.
    double cpuSeconds = 0.0;
};

// Runs jobs 0 to count-1 in worker processes, at most `jobs` at a time, a fresh process for
// each: the game keeps process-wide state (the save record, the board's instance), so two
// games never share one. `work` runs in the child and returns the text handed to `done`,
// which the parent calls as jobs finish; returning false from `done` starts no more jobs.
void RunInProcesses(int count, int jobs, const std::function<std::string(int)>& work,
                    const std::function<bool(const PoolResult&)>& done);

// As RunInProcesses, but each of the `jobs` worker processes plays job after job, one at a
// time, so a process is set up once and not for every game (the game's state is set up anew
// by each). A job's `cpuSeconds` is what its worker used while running it. When a worker ends
// badly, the job it was running is the one reported, with how the process ended.
void RunInWorkers(int count, int jobs, const std::function<std::string(int)>& work,
                  const std::function<bool(const PoolResult&)>& done);

}  // namespace tilerise::bots
