/*
 * Runs numbered pieces of work in forked child processes, at most `jobs` at a time, and reports
 * each as it ends. A child sends its text through a pipe; the parent polls the pipes, gathers the
 * text and, at end of stream, reaps the child and calls `done`. Results therefore come in order of
 * finishing, not of index, and only the returned text comes back: other changes the work makes in
 * memory stay in the child.
 */
#include "GamePool.h"

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace tilerise::bots {

namespace {
struct Worker {
    pid_t pid = -1;
    int fd = -1;
    int index = 0;
    std::string text;
};

// One write may take only part of the text, so it goes on from where the last one stopped.
void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

Worker Start(int index, const std::function<std::string(int)>& work) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        ::close(fds[0]);
        std::string text;
        int status = 0;
        try {
            text = work(index);
        } catch (const std::exception& e) {
            // The message travels the same pipe as a result; the non-zero status tells them apart.
            text = std::string("error: ") + e.what();
            status = 3;
        }
        WriteAll(fds[1], text);
        ::close(fds[1]);
        // The child leaves without the parent's exit handlers.
        ::_exit(status);
    }
    ::close(fds[1]);
    // The parent has closed its write end, so later children do not inherit it and the stream ends
    // when this child is done.
    Worker w;
    w.pid = pid;
    w.fd = fds[0];
    w.index = index;
    return w;
}

PoolResult Finish(Worker& w) {
    ::close(w.fd);
    int status = 0;
    rusage usage{};
    // Waits for this child alone, which also gives its own processor time; a signal only restarts
    // the wait.
    while (::wait4(w.pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    PoolResult r;
    r.index = w.index;
    r.text = std::move(w.text);
    // User and system time together: 1.25 s and 0.5 s give 1.75.
    r.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    if (WIFEXITED(status)) {
        r.ok = WEXITSTATUS(status) == 0;
        r.status = "exit " + std::to_string(WEXITSTATUS(status));
    } else if (WIFSIGNALED(status)) {
        r.status = std::string("signal ") + ::strsignal(WTERMSIG(status));
    }
    return r;
}
}  // namespace

void RunInProcesses(int count, int jobs, const std::function<std::string(int)>& work,
                    const std::function<bool(const PoolResult&)>& done) {
    std::vector<Worker> running;
    int next = 0;
    bool more = true;
    std::vector<pollfd> fds;
    char buffer[65536];
    while (true) {
        // A `jobs` of zero or less still runs one at a time.
        while (more && next < count && static_cast<int>(running.size()) < std::max(1, jobs))
            running.push_back(Start(next++, work));
        if (running.empty()) return;
        fds.clear();
        // Built in the order of `running`, so fds[i] belongs to running[i].
        for (const Worker& w : running) fds.push_back({w.fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(std::string("poll: ") + std::strerror(errno));
        }
        // Backwards, because erasing entry i shifts only the later ones, which have been handled
        // already.
        for (std::size_t i = fds.size(); i-- > 0;) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& w = running[i];
            const ssize_t n = ::read(w.fd, buffer, sizeof buffer);
            if (n > 0) {
                w.text.append(buffer, static_cast<std::size_t>(n));
                // More may follow even after a hang-up, so the worker stays until a read returns
                // nothing.
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            const PoolResult result = Finish(w);
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
            // Stops new starts only; workers already running are still finished and reported.
            if (!done(result)) more = false;
        }
    }
}

}  // namespace tilerise::bots
