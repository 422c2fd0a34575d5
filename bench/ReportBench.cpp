// What a frame pays to queue an event report: the body, its signature, the log line and the
// hand-over to the sending worker; and a whole game frame that queues one, with reports off
// (the floor), to a dead endpoint and to a stalled one. The endpoint's state must not show in
// either.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/Game.h"
#include "bridges/Reports/BrenicReportManager.h"
#include "engine/Log.h"
#include "platform/net/CurlHttpSender.h"
#include "platform/net/OpenSslDigest.h"
#include "state/SaveManager.h"

namespace {

using namespace tilerise;

const EventProperties kBannerShow = {
    {"ad_id", "banner"}, {"ad_type", "1"}, {"ad_platform", ""}, {"action_type", "show"}};

// Answers at once: the queue stays near empty.
class InstantSender : public HttpSender {
  public:
    HttpOutcome Post(const HttpPost&, std::stop_token) override { return {200, ""}; }
};

// A loopback port that refuses (nothing listens), or one that accepts the connection and then
// never answers (a listening socket nobody accepts on).
struct LoopbackPort {
    explicit LoopbackPort(bool stall) {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        if (stall) {
            listen(fd, 64);
        } else {
            close(fd);
            fd = -1;
        }
    }
    ~LoopbackPort() {
        if (fd >= 0) close(fd);
    }
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(port); }
    int fd = -1;
    int port = 0;
};

double ThreadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

void Run(benchmark::State& state, HttpSender& sender, const std::string& url) {
    engine::Log::SetEchoToStderr(false);
    platform::OpenSslDigest digest;
    auto queue = std::make_unique<ReportQueue>(sender);
    auto reports = std::make_unique<BrenicReportManager>(digest, queue.get(), url);
    reports->Init("tilerise", "bench-key", "desktop", "0123456789abcdef0123456789abcdef",
                  "0123456789abcdef0123456789abcdef", "WIFI", "1.0.0");
    std::vector<double> took;
    took.reserve(static_cast<std::size_t>(state.max_iterations));
    double worstCpu = 0;
    for (auto _ : state) {
        const double cpuStart = ThreadCpuMicros();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(reports->StartReport(EventData::SYS_AD, kBannerShow));
        took.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
        worstCpu = std::max(worstCpu, ThreadCpuMicros() - cpuStart);
    }
    // This thread's own work, without the time other processes had the core.
    state.counters["worst_cpu_us"] = worstCpu;
    // The tail of the frame-side cost; on a loaded machine the maximum includes preemption.
    std::sort(took.begin(), took.end());
    if (!took.empty()) {
        state.counters["p99_us"] = took[took.size() * 99 / 100];
        state.counters["p999_us"] = took[took.size() * 999 / 1000];
        state.counters["worst_us"] = took.back();
    }
    state.counters["dropped"] = static_cast<double>(queue->GetStats().dropped);
    // The quit, timed apart from the frames: the grace at most, then the rest is dropped.
    const auto quit = std::chrono::steady_clock::now();
    reports.reset();
    queue.reset();
    state.counters["quit_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - quit).count();
    engine::Log::SetEchoToStderr(true);
}

// The floor: serialising the same body, which any report must do.
void BM_ReportBodyFloor(benchmark::State& state) {
    EventData data;
    data.unique_id = data.device_id = "0123456789abcdef0123456789abcdef";
    data.channel_id = "desktop";
    data.network_type = "WIFI";
    data.app_ver = "1.0.0";
    data.events.push_back({"sys.ad", 1700000000, kBannerShow});
    for (auto _ : state) benchmark::DoNotOptimize(data.ToJson());
}
BENCHMARK(BM_ReportBodyFloor);

void BM_ReportEnqueue(benchmark::State& state) {
    InstantSender sender;
    Run(state, sender, "https://127.0.0.1:9");
}
BENCHMARK(BM_ReportEnqueue);

void BM_ReportEnqueueRefusedEndpoint(benchmark::State& state) {
    LoopbackPort port(false);
    platform::CurlHttpSender sender({});
    Run(state, sender, port.Url());
}
BENCHMARK(BM_ReportEnqueueRefusedEndpoint);

// The worst case for the frame: the worker is stuck on a request, the queue is full, and every
// report drops the oldest one.
void BM_ReportEnqueueStalledEndpoint(benchmark::State& state) {
    LoopbackPort port(true);
    platform::CurlHttpSender sender({});
    Run(state, sender, port.Url());
}
BENCHMARK(BM_ReportEnqueueStalledEndpoint);

enum Endpoint { Off = 0, Dead = 1, Stalled = 2 };

void BM_GameFrameWithReport(benchmark::State& state) {
    const auto endpoint = static_cast<Endpoint>(state.range(0));
    engine::Log::SetEchoToStderr(false);
    std::string error;
    auto settings = Game::LoadBoardSettings(TILERISE_DATA_DIR, error);
    if (!settings) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("tilerise-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    LoopbackPort port(endpoint == Stalled);
    GameOptions options;
    options.dataFolder = folder;
    options.host.reports.alias = "tilerise";
    options.host.reports.key = "bench-key";
    if (endpoint != Off)
        options.host.reports.url = "https://127.0.0.1:" + std::to_string(port.port);
    std::vector<double> took;
    took.reserve(1 << 20);
    {
        Game game(*settings, options);
        game.GetBoard().CreateNewGame(GameBoardLevel::Normal, false, nullptr);
        game.GetBoard().UnPauseGame();
        BrenicReportManager& reports = game.Host().Reports();
        const EventProperties bannerShow = {
            {"ad_id", "banner"}, {"ad_type", "1"}, {"ad_platform", ""}, {"action_type", "show"}};
        double worstCpu = 0;
        for (auto _ : state) {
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
        if (ReportQueue* queue = game.Host().Queue())
            state.counters["dropped"] = static_cast<double>(queue->GetStats().dropped);
    }
    SaveManager::Unload();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    engine::Log::SetEchoToStderr(true);
    std::sort(took.begin(), took.end());
    if (!took.empty()) {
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
