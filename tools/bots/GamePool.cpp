/*
 * Runs numbered jobs in forked child processes and hands their results to a callback in the
 * parent. A job's text comes back through a pipe, and a single poll loop in the parent gathers it,
 * so the callback runs on the parent's thread in order of finishing. With one process per job, end
 * of file marks the end of the text and the exit status tells how it went. With lasting workers
 * the pipe stays open between jobs, so a header with a length goes ahead of the text, and a second
 * pipe carries job indices down. Closing that second pipe is what tells a worker to leave.
 */
#include "GamePool.h"

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace tilerise::bots {

namespace {
// The parent's side of a one-job child. The text grows read by read until the pipe reports end of
// file, then Finish turns it into the result.
struct Worker {
    pid_t pid = -1;
    int fd = -1;
    int index = 0;
    std::string text;
};

// A write to a pipe may take just part of the text, so it goes on from where the last one stopped.
// On an error it gives up silently; the reader learns of it from the pipe closing early.
void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// Forks a child for one job and returns the pipe's read end. The parent must close its copy of the
// write end, since the pipe reports end of file only once no process holds that end open.
Worker Start(int index, const std::function<std::string(int)>& work) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        ::close(fds[0]);
        std::string text;
        int status = 0;
        // An exception becomes the job's text and exit status 3, so the parent gets its message
        // and still sees the job as failed.
        try {
            text = work(index);
        } catch (const std::exception& e) {
            text = std::string("error: ") + e.what();
            status = 3;
        }
        // The text is sent only after the job has returned, so a job that crashes leaves it empty.
        WriteAll(fds[1], text);
        ::close(fds[1]);
        // The child leaves without the parent's exit handlers.
        ::_exit(status);
    }
    ::close(fds[1]);
    Worker w;
    w.pid = pid;
    w.fd = fds[0];
    w.index = index;
    return w;
}

// Called once the child's pipe has ended. Waiting reaps the child and yields the CPU time of that
// one process.
PoolResult Finish(Worker& w) {
    ::close(w.fd);
    int status = 0;
    rusage usage{};
    while (::wait4(w.pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    PoolResult r;
    r.index = w.index;
    r.text = std::move(w.text);
    // User and system time together: 1 s + 500000 µs of user time and 0 s + 250000 µs of system
    // time give 1.75.
    r.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    if (WIFEXITED(status)) {
        r.ok = WEXITSTATUS(status) == 0;
        r.status = "exit " + std::to_string(WEXITSTATUS(status));
    } else if (WIFSIGNALED(status)) {
        // Here `ok` keeps its default of false.
        r.status = std::string("signal ") + ::strsignal(WTERMSIG(status));
    }
    return r;
}
double CpuSeconds(const rusage& u) {
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// Fills the whole buffer or returns false; an end of file part way through counts as failure too.
bool ReadAll(int fd, void* data, std::size_t size) {
    auto* bytes = static_cast<char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// What a worker sends back after each job, ahead of the job's text.
struct JobHeader {
    int index = 0;
    int failed = 0;
    double cpuSeconds = 0.0;
    // Length of the text after the header, by which the parent finds where the message ends.
    std::uint64_t length = 0;
};

// The parent's side of a lasting worker. `toWorker` turns -1 once closed, which keeps it from
// being closed twice.
struct Steady {
    pid_t pid = -1;
    int toWorker = -1;
    int fromWorker = -1;
    int index = -1;  // the job it runs, -1 while idle
    // Received, but not yet a complete message.
    std::string bytes;
};

// The worker's loop: a job's index in, its header and text out, until its input closes.
[[noreturn]] void WorkerLoop(int in, int out, const std::function<std::string(int)>& work) {
    int index = 0;
    while (ReadAll(in, &index, sizeof index)) {
        // The usage counters run on over the process's life, so a job's share is the difference
        // between two readings.
        rusage before{}, after{};
        ::getrusage(RUSAGE_SELF, &before);
        JobHeader header;
        header.index = index;
        std::string text;
        try {
            text = work(index);
        } catch (const std::exception& e) {
            text = std::string("error: ") + e.what();
            header.failed = 1;
        }
        ::getrusage(RUSAGE_SELF, &after);
        header.cpuSeconds = CpuSeconds(after) - CpuSeconds(before);
        header.length = text.size();
        // The header travels as raw memory, which works because both ends are forks of the same
        // program.
        WriteAll(out, std::string(reinterpret_cast<const char*>(&header), sizeof header) + text);
    }
    ::_exit(0);
}

// `others` must hold the workers alive at the fork. One already told to leave has -1 for
// `toWorker`, and closing that merely fails.
Steady StartWorker(const std::function<std::string(int)>& work, const std::vector<Steady>& others) {
    int down[2], up[2];
    if (::pipe(down) != 0 || ::pipe(up) != 0)
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        ::close(down[1]);
        ::close(up[0]);
        // The other workers' pipes stay with the parent, or their ends would never close.
        for (const Steady& o : others) {
            ::close(o.toWorker);
            ::close(o.fromWorker);
        }
        WorkerLoop(down[0], up[1], work);
    }
    ::close(down[0]);
    ::close(up[1]);
    Steady w;
    w.pid = pid;
    w.toWorker = down[1];
    w.fromWorker = up[0];
    return w;
}

std::string EndStatus(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return std::string("signal ") + ::strsignal(WTERMSIG(status));
    return "ended";
}
}  // namespace

void RunInWorkers(int count, int jobs, const std::function<std::string(int)>& work,
                  const std::function<bool(const PoolResult&)>& done) {
    // A worker gone mid-job must not kill the parent on its next write.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<Steady> workers;
    // No more workers than jobs: 8 asked for with 3 jobs starts 3, and a count of zero or less
    // starts none.
    const int n = std::min(std::max(1, jobs), std::max(count, 0));
    for (int i = 0; i < n; ++i) workers.push_back(StartWorker(work, workers));
    int next = 0;
    bool more = true;
    // Gives the worker its next job or, when none is left to start, closes its input so that its
    // loop ends. The index goes back to -1 first, so the exit that follows isn't taken for a lost
    // job.
    auto assign = [&](Steady& w) {
        if (more && next < count) {
            w.index = next++;
            WriteAll(w.toWorker,
                     std::string(reinterpret_cast<const char*>(&w.index), sizeof w.index));
        } else if (w.toWorker >= 0) {
            w.index = -1;
            ::close(w.toWorker);
            w.toWorker = -1;
        }
    };
    for (Steady& w : workers) assign(w);
    std::vector<pollfd> fds;
    char buffer[65536];
    while (!workers.empty()) {
        fds.clear();
        for (const Steady& w : workers) fds.push_back({w.fromWorker, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(std::string("poll: ") + std::strerror(errno));
        }
        // Backwards, so that erasing entry i leaves the lower ones in step with `fds`.
        for (std::size_t i = fds.size(); i-- > 0;) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Steady& w = workers[i];
            const ssize_t got = ::read(w.fromWorker, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got > 0) {
                w.bytes.append(buffer, static_cast<std::size_t>(got));
                JobHeader header;
                while (w.bytes.size() >= sizeof header) {
                    std::memcpy(&header, w.bytes.data(), sizeof header);
                    // The rest of the text is still on its way: 100000 bytes need at least two
                    // reads with this buffer. The bytes stay for the next round.
                    if (w.bytes.size() < sizeof header + header.length) break;
                    PoolResult r;
                    r.index = header.index;
                    r.text = w.bytes.substr(sizeof header, header.length);
                    r.ok = header.failed == 0;
                    r.status = header.failed ? "exit 3" : "exit 0";
                    r.cpuSeconds = header.cpuSeconds;
                    w.bytes.erase(0, sizeof header + header.length);
                    // The callback comes before the next assignment, so its refusal already holds
                    // for this worker.
                    if (!done(r)) more = false;
                    assign(w);
                }
                continue;
            }
            // The worker is gone: after its last job, or in the middle of one.
            ::close(w.fromWorker);
            if (w.toWorker >= 0) ::close(w.toWorker);
            const std::string status = EndStatus(w.pid);
            // Still holding a job means it ended before delivering the full result; `ok` stays
            // false whatever the exit status.
            if (w.index >= 0) {
                PoolResult r;
                r.index = w.index;
                r.text = std::move(w.bytes);
                r.status = status;
                if (!done(r)) more = false;
            }
            workers.erase(workers.begin() + static_cast<std::ptrdiff_t>(i));
            // One that died mid-job leaves its place to a new one while jobs are left.
            if (more && next < count) {
                // Added at the end, past the entries still to be visited, so it is first polled in
                // the next round.
                workers.push_back(StartWorker(work, workers));
                assign(workers.back());
            }
        }
    }
}

void RunInProcesses(int count, int jobs, const std::function<std::string(int)>& work,
                    const std::function<bool(const PoolResult&)>& done) {
    std::vector<Worker> running;
    int next = 0;
    bool more = true;
    std::vector<pollfd> fds;
    char buffer[65536];
    while (true) {
        // Tops up to the limit before each wait; a limit below 1 counts as 1. After a refusal
        // nothing starts, but the children still running are drained and reported.
        while (more && next < count && static_cast<int>(running.size()) < std::max(1, jobs))
            running.push_back(Start(next++, work));
        if (running.empty()) return;
        fds.clear();
        for (const Worker& w : running) fds.push_back({w.fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(std::string("poll: ") + std::strerror(errno));
        }
        for (std::size_t i = fds.size(); i-- > 0;) {
            // A child that closed its pipe may raise just POLLHUP, so that must lead to the read
            // that sees the end of file.
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& w = running[i];
            const ssize_t n = ::read(w.fd, buffer, sizeof buffer);
            if (n > 0) {
                w.text.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            // The result is taken by value before the erase, which leaves `w` no longer referring
            // to this child.
            const PoolResult result = Finish(w);
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
            if (!done(result)) more = false;
        }
    }
}

}  // namespace tilerise::bots
