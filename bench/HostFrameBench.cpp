// A whole game frame that also queues an event report, with reports off (the floor), to a
// dead endpoint (nothing listens) and to a stalled one (it accepts and never answers): the
// endpoint's state must not show in the frame.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/Log.h"
#include "state/SaveManager.h"

namespace {
namespace fs = std::filesystem;
using namespace tilerise;

// The values travel as benchmark arguments and are cast back from state.range(0). The argument
// name at the registration spells them out too, so the two must change together.
enum Endpoint { Off = 0, Dead = 1, Stalled = 2 };

// A loopback port where nothing listens, or one whose connections nobody accepts.
struct LoopbackEndpoint {
    explicit LoopbackEndpoint(bool listening) {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port in addr is still 0, which makes the system pick a free one; getsockname then
        // reads back which it was.
        bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        if (listening) {
            // The kernel completes connections into the backlog without an accept call, so a
            // client connects and then waits for an answer.
            listen(fd, 64);
        } else {
            // Closing gives up the port, so connections to it are refused. The -1 keeps the
            // destructor from closing the descriptor again.
            close(fd);
            fd = -1;
        }
    }
    ~LoopbackEndpoint() {
        if (fd >= 0) close(fd);
    }
    int fd = -1;
    int port = 0;
};

// Counts the calling thread only, so the work of other threads stays out of it. For example, 2 s
// and 500,000 ns give 2,000,500 microseconds.
double ThreadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

void BM_GameFrameWithReport(benchmark::State& state) {
    const auto endpoint = static_cast<Endpoint>(state.range(0));
    engine::Log::SetEchoToStderr(false);
    const fs::path folder =
        fs::temp_directory_path() / ("tilerise-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    // Declared outside the game's block so that the stalled socket stays open until the game is
    // gone. With reports off the port is made as well, but no address is set from it.
    LoopbackEndpoint port(endpoint == Stalled);
    std::string error;
    auto settings = Game::LoadBoardSettings(TILERISE_DATA_DIR, error);
    if (!settings) {
        state.SkipWithError(error.c_str());
        return;
    }
    GameOptions options;
    options.dataFolder = folder;
    options.host.reports.alias = "tilerise";
    options.host.reports.key = "bench-key";
    if (endpoint != Off)
        options.host.reports.url = "https://127.0.0.1:" + std::to_string(port.port);
    std::vector<double> took;
    // Room for 1,048,576 samples up front, since push_back falls inside the CPU-time window and a
    // reallocation there would show up as a worst frame.
    took.reserve(1 << 20);
    {
        // The inner block ends the game before the save is unloaded and its data folder removed.
        Game game(*settings, options);
        game.GetBoard().CreateNewGame(GameBoardLevel::Normal, false, nullptr);
        game.GetBoard().UnPauseGame();
        BrenicReportManager& reports = game.Host().Reports();
        const EventProperties bannerShow = {
            {"ad_id", "banner"}, {"ad_type", "1"}, {"ad_platform", ""}, {"action_type", "show"}};
        double worstCpu = 0;
        for (auto _ : state) {
            // Read before the wall clock starts and again after the sample is stored, so the CPU
            // figure covers slightly more than the wall figure.
            const double cpuStart = ThreadCpuMicros();
            const auto start = std::chrono::steady_clock::now();
            reports.StartReport(EventData::SYS_AD, bannerShow);
            game.Frame(1.0 / 60.0);
            took.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count());
            worstCpu = std::max(worstCpu, ThreadCpuMicros() - cpuStart);
        }
        // The game thread's own work, without the time other processes had the core.
        state.counters["worst_cpu_us"] = worstCpu;
        // There may be no queue, in which case the counter is left out.
        if (ReportQueue* queue = game.Host().Queue())
            state.counters["dropped"] = static_cast<double>(queue->GetStats().dropped);
    }
    SaveManager::Unload();
    std::error_code ec;
    // The error_code overload reports a failed removal through ec instead of throwing.
    fs::remove_all(folder, ec);
    engine::Log::SetEchoToStderr(true);
    std::sort(took.begin(), took.end());
    if (!took.empty()) {
        // With 1000 sorted samples this is index 990, the tenth largest. The index stays below the
        // size for any non-empty list.
        state.counters["p99_us"] = took[took.size() * 99 / 100];
        state.counters["worst_us"] = took.back();
    }
}
BENCHMARK(BM_GameFrameWithReport)
    ->ArgName("endpoint_off0_dead1_stalled2")
    ->Arg(Off)
    ->Arg(Dead)
    ->Arg(Stalled);

}  // namespace
