// Reports sent for real: libcurl and OpenSSL against an HTTPS server on 127.0.0.1 with
// certificates made by the test.
#include <gtest/gtest.h>

#include <fstream>

#include "LoopbackTlsServer.h"
#include "ReportChecks.h"
#include "bridges/Reports/BrenicReportManager.h"
#include "common/TempFolder.h"
#include "engine/Log.h"
#include "platform/net/ReportClient.h"

namespace {

using namespace std::chrono_literals;
using namespace tilerise;
using Clock = std::chrono::steady_clock;

const EventProperties kBannerShow = {
    {"ad_id", "banner"}, {"ad_type", "1"}, {"ad_platform", ""}, {"action_type", "show"}};

// Far below any timeout, far above what queueing costs: a report that waited on the network
// would take at least the endpoint's stall.
constexpr auto kFrameBound = 250ms;

const TestCa& TrustedCa() {
    static const TestCa ca("Tilerise Test CA");
    return ca;
}
const TestCa& OtherCa() {
    static const TestCa ca("Some Other CA");
    return ca;
}

// The game's report client, configured as a player would: endpoint and CA bundle in the
// settings, shorter timeouts than the game's so the stalls below stay short.
struct ReportStack {
    ReportStack(const std::string& baseUrl, const std::string& caFile,
                std::chrono::milliseconds total)
        : client(Settings(baseUrl, caFile), {"", 1000ms, total}),
          queue(*client.Queue()),
          reports(client.Manager()) {
        reports.Init("tilerise-test", "loopback-key", "desktop", "uid", "did", "WIFI", "1.0.0");
    }
    static ReportSettings Settings(const std::string& baseUrl, const std::string& caFile) {
        ReportSettings settings;
        settings.url = baseUrl;
        settings.caFile = caFile;
        return settings;
    }
    platform::ReportClient client;
    ReportQueue& queue;
    BrenicReportManager& reports;
};

struct LoopbackReports : ::testing::Test {
    TempFolder folder;
    std::string caFile = (folder / "ca.pem").string();
    void SetUp() override { std::ofstream(caFile) << TrustedCa().CertPem(); }

    // Queues a report the way a frame does and returns how long the frame was held.
    static Clock::duration TimedReport(ReportStack& stack, PendingReport& report) {
        const auto start = Clock::now();
        report = stack.reports.StartReport(EventData::SYS_AD, kBannerShow);
        return Clock::now() - start;
    }
};

TEST_F(LoopbackReports, TheServerReceivesTheSignedBodyWithItsHeaders) {
    LoopbackTlsServer server(TrustedCa().IssueServer(), 200);
    ReportStack stack(server.BaseUrl(), caFile, 5000ms);
    PendingReport report;
    EXPECT_LT(TimedReport(stack, report), kFrameBound);
    ASSERT_TRUE(report.queued);
    ASSERT_TRUE(stack.queue.WaitIdle(10s));

    const std::vector<LoopbackTlsServer::Request> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const LoopbackTlsServer::Request& r = requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/api/v1/event");
    EXPECT_EQ(r.headers.at("content-type"), "application/json");
    EXPECT_EQ(r.headers.at("connection"), "close");
    EXPECT_EQ(r.headers.at("authorization"), report.authorization);
    EXPECT_EQ(r.body, report.body);

    const DecodedAuthorization auth = Decode(r.headers.at("authorization"));
    ASSERT_TRUE(auth.wellFormed);
    EXPECT_EQ(auth.alias, "tilerise-test");
    EXPECT_EQ(auth.signature, IndependentMd5Hex(auth.prefix + r.body + "_loopback-key"));
    for (const auto& [name, value] : r.headers)
        EXPECT_EQ(value.find("loopback-key"), std::string::npos) << name;
    EXPECT_EQ(stack.queue.GetStats().answered, 1u);

    // A larger body goes out whole, in one go (no 100-continue round trip).
    const std::string big = R"({"pad":")" + std::string(8000, 'x') + R"("})";
    stack.reports.ReportEvent("tilerise-test", "loopback-key", big);
    ASSERT_TRUE(stack.queue.WaitIdle(10s));
    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(server.Requests()[1].body, big);
    EXPECT_EQ(server.Requests()[1].headers.count("expect"), 0u);
}

struct FailingEndpoint {
    const char* name;
    int status;    // the server's answer, 0 for none; -1: no server at all
    bool otherCa;  // the server's certificate comes from a CA the client does not trust
    int requests;  // whole requests the server should see
    int refusedHandshakes;
    bool answered;
};

TEST_F(LoopbackReports, AFailingEndpointNeverHoldsTheFrameAndNothingIsRetried) {
    const FailingEndpoint cases[] = {
        {"never answers", 0, false, 2, 0, false},
        {"answers 500", 500, false, 2, 0, true},
        {"certificate from another CA", 200, true, 0, 2, false},
        {"dead port", -1, false, 0, 0, false},
    };
    for (const FailingEndpoint& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<LoopbackTlsServer> server;
        std::string url = "https://127.0.0.1:" + std::to_string(DeadLoopbackPort());
        if (c.status >= 0) {
            server = std::make_unique<LoopbackTlsServer>(
                (c.otherCa ? OtherCa() : TrustedCa()).IssueServer(), c.status);
            url = server->BaseUrl();
        }
        engine::LogCapture log;
        ReportStack stack(url, caFile, 1500ms);
        PendingReport first;
        PendingReport second;
        // The second report is queued while the first may still be in flight.
        EXPECT_LT(TimedReport(stack, first), kFrameBound);
        EXPECT_LT(TimedReport(stack, second), kFrameBound);
        ASSERT_TRUE(stack.queue.WaitIdle(15s));

        const ReportQueue::Stats stats = stack.queue.GetStats();
        EXPECT_EQ(stats.attempted, 2u);
        EXPECT_EQ(stats.answered, c.answered ? 2u : 0u);
        EXPECT_EQ(stats.failed, c.answered ? 0u : 2u);
        if (server) {
            // A retry would show here as a third connection.
            std::this_thread::sleep_for(200ms);
            EXPECT_TRUE(server->WaitForHandled(2, 5s));
            EXPECT_EQ(server->Connections(), 2);
            EXPECT_EQ(static_cast<int>(server->Requests().size()), c.requests);
            EXPECT_EQ(server->FailedHandshakes(), c.refusedHandshakes);
        }
        stack.reports.FlushLog();
        const char* expected =
            c.answered ? "Event report answered HTTP 500" : "Event report not delivered: ";
        int lines = 0;
        for (const engine::LogLine& line : log.Lines())
            lines += line.text.rfind(expected, 0) == 0 ? 1 : 0;
        EXPECT_EQ(lines, 2);
    }
}

TEST_F(LoopbackReports, AtQuitAStalledEndpointGetsAtMostTheGrace) {
    LoopbackTlsServer server(TrustedCa().IssueServer(), 0);
    auto stack = std::make_unique<ReportStack>(server.BaseUrl(), caFile, 10000ms);
    ASSERT_TRUE(stack->client.Queue());
    for (int i = 0; i < 3; ++i)
        stack->reports.StartReport(EventData::SYS_ONLINE_TIME, {{"online_time", 1.5f}});
    ASSERT_TRUE(server.WaitForHandled(1, 5s));  // the first is held by the server

    engine::LogCapture log;
    const auto start = Clock::now();
    stack->client.Shutdown();
    const auto took = Clock::now() - start;
    // The grace plus the cancel, far short of the ten-second request timeout.
    EXPECT_GE(took, ReportQueue::QuitGrace - 50ms);
    EXPECT_LT(took, ReportQueue::QuitGrace + 2s);
    EXPECT_EQ(stack->queue.GetStats().dropped, 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Event reports dropped at quit: 2"));
    EXPECT_EQ(server.Connections(), 1);
}

}  // namespace
