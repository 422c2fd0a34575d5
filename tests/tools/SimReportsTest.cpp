// A scripted game in tilerise-sim that reports to an HTTPS server on 127.0.0.1: every report
// the game sends reaches the server signed, exactly as the sim wrote it down.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "../bridges/LoopbackTlsServer.h"
#include "../bridges/ReportChecks.h"
#include "SimArgs.h"
#include "SimRun.h"
#include "common/TempFolder.h"

namespace tilerise::sim {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

constexpr const char* kAlias = "tilerise-sim";
constexpr const char* kKey = "sim-signing-key";

// The report settings as a player's environment would carry them, for one test.
struct ReportEnvironment {
    ReportEnvironment(const std::string& url, const std::string& caFile) {
        setenv("TILERISE_REPORT_URL", url.c_str(), 1);
        setenv("TILERISE_REPORT_ALIAS", kAlias, 1);
        setenv("TILERISE_REPORT_KEY", kKey, 1);
        setenv("TILERISE_REPORT_CA", caFile.c_str(), 1);
    }
    ~ReportEnvironment() {
        for (const char* name : {"TILERISE_REPORT_URL", "TILERISE_REPORT_ALIAS",
                                 "TILERISE_REPORT_KEY", "TILERISE_REPORT_CA"})
            unsetenv(name);
    }
};

// Pauses three times with a retry each time (the third retry asks for a video), clicks each
// kind of ad the host shows, and sends the game to the background.
constexpr const char* kScript = R"({"t":1.0,"button":"MainUI.PauseBTN_OnClick"}
{"t":2.0,"host_ad":"banner.onClicked"}
{"t":2.1,"host_ad":"imgInterstitial.onClicked"}
{"t":2.5,"button":"PausedRegion.RetryBTN_OnClick"}
{"t":5.0,"button":"MainUI.PauseBTN_OnClick"}
{"t":6.5,"button":"PausedRegion.RetryBTN_OnClick"}
{"t":9.0,"button":"MainUI.PauseBTN_OnClick"}
{"t":10.5,"button":"PausedRegion.RetryBTN_OnClick"}
{"t":11.0,"host_ad":"rewardVideo.onClicked"}
{"t":12.0,"background":true}
)";

struct SimReports : ::testing::Test {
    TempFolder folder;
    TestCa ca{"Tilerise Sim Test CA"};
    std::string caFile = (folder / "ca.pem").string();
    std::string script = (folder / "script.jsonl").string();
    std::string reportsFile = (folder / "reports.jsonl").string();
    void SetUp() override {
        std::ofstream(caFile) << ca.CertPem();
        std::ofstream(script) << kScript;
    }

    int RunScript(std::string& err, const std::string& input = "",
                  const std::vector<std::string>& more = {}) {
        std::vector<std::string> line = {"--ads-host",
                                         "--seconds",
                                         "13",
                                         "--input",
                                         input.empty() ? script : input,
                                         "--reports",
                                         reportsFile,
                                         "--dump",
                                         (folder / "dump.json").string()};
        line.insert(line.end(), more.begin(), more.end());
        std::string error;
        const auto args = ParseSimArgs(line, error);
        EXPECT_TRUE(args) << error;
        std::ostringstream out, errors;
        const int status = RunSim(*args, out, errors);
        err = errors.str();
        return status;
    }
    std::vector<Json> Written() const {
        std::vector<Json> lines;
        std::ifstream in(reportsFile);
        for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
        return lines;
    }
};

// A report's event and properties, as one line of the tables they come from.
std::string Row(const std::string& body) {
    const Json event = Json::parse(body)["events"][0];
    return event["event"].get<std::string>() + " " + event["properties"].dump();
}

TEST_F(SimReports, AScriptedGameSendsEveryReportSignedAsWrittenDown) {
    LoopbackTlsServer server(ca.IssueServer(), 200);
    std::string err;
    {
        ReportEnvironment environment(server.BaseUrl(), caFile);
        ASSERT_EQ(RunScript(err), 0) << err;
    }
    const std::vector<Json> written = Written();
    const std::vector<LoopbackTlsServer::Request> received = server.Requests();
    // The sim waited for the queue to drain before it ended.
    ASSERT_EQ(received.size(), written.size());

    std::set<std::string> rows;
    for (std::size_t i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(written[i].dump());
        const LoopbackTlsServer::Request& r = received[i];
        EXPECT_EQ(r.path, "/api/v1/event");
        EXPECT_EQ(r.headers.at("content-type"), "application/json");
        EXPECT_EQ(r.body, written[i]["body"]);
        EXPECT_EQ(r.headers.at("authorization"), written[i]["authorization"]);
        const DecodedAuthorization auth = Decode(r.headers.at("authorization"));
        ASSERT_TRUE(auth.wellFormed);
        EXPECT_EQ(auth.alias, kAlias);
        EXPECT_EQ(auth.signature, IndependentMd5Hex(auth.prefix + r.body + "_" + kKey));
        EXPECT_EQ(r.body.find(kKey), std::string::npos);
        const Json body = Json::parse(r.body);
        EXPECT_EQ(body["channel_id"], "desktop");
        EXPECT_EQ(written[i]["event"], body["events"][0]["event"]);
        rows.insert(Row(r.body));
    }
    const std::set<std::string> everyRow = {
        R"(sys.activate {})",
        R"(sys.startup {})",
        R"(sys.register {})",
        R"(sys.ad {"ad_id":"banner","ad_type":"1","ad_platform":"","action_type":"show"})",
        R"(sys.ad {"ad_id":"banner","ad_type":"1","ad_platform":"","action_type":"click"})",
        R"(sys.ad {"ad_id":"插屏","ad_type":"2","ad_platform":"","action_type":"show"})",
        R"(sys.ad {"ad_id":"插屏","ad_type":"2","ad_platform":"","action_type":"click"})",
        R"(sys.ad {"ad_id":"retry","ad_type":"0","ad_platform":"","status":0,"action_type":"show"})",
        R"(sys.ad {"ad_id":"retry","ad_type":"0","ad_platform":"","status":1,"action_type":"show"})",
        R"(sys.ad {"ad_id":"激励视频","ad_type":"0","ad_platform":"","action_type":"click"})",
    };
    for (const std::string& row : everyRow) EXPECT_EQ(rows.count(row), 1u) << row;
    // The time played is a number of seconds, whatever the frames added up to.
    const auto online = std::find_if(rows.begin(), rows.end(), [](const std::string& row) {
        return row.rfind("sys.onlinetime {\"online_time\":", 0) == 0;
    });
    EXPECT_NE(online, rows.end());
}

TEST_F(SimReports, ADeadEndpointLosesTheReportsAndTheSimStillEndsInTime) {
    std::string err;
    const auto start = std::chrono::steady_clock::now();
    {
        ReportEnvironment environment("https://127.0.0.1:" + std::to_string(DeadLoopbackPort()),
                                      caFile);
        ASSERT_EQ(RunScript(err), 0) << err;
    }
    // Refused at once: nothing waits for the drain's bound, let alone more.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    EXPECT_EQ(Written().size(), 16u);
    // Each was tried once, and its failure made it into the log before the sim ended.
    std::ifstream dumpFile(folder / "dump.json");
    const Json dump = Json::parse(dumpFile);
    int failed = 0;
    for (const auto& line : dump["log"])
        if (line["text"].get<std::string>().rfind("Event report not delivered", 0) == 0) ++failed;
    EXPECT_EQ(failed, 16);
}

// A scripted run written down with --record plays the host's calls again: the same reports, in
// the same order.
TEST_F(SimReports, ARecordedScriptReplaysTheHostsAdCalls) {
    ReportEnvironment environment("https://127.0.0.1:" + std::to_string(DeadLoopbackPort()),
                                  caFile);
    const std::string recorded = (folder / "recorded.jsonl").string();
    std::string err;
    ASSERT_EQ(RunScript(err, script, {"--record", recorded}), 0) << err;
    auto rows = [&] {
        std::vector<std::string> out;
        for (const Json& line : Written()) out.push_back(Row(line["body"]));
        return out;
    };
    const std::vector<std::string> first = rows();
    ASSERT_EQ(RunScript(err, recorded), 0) << err;
    EXPECT_EQ(rows(), first);
    EXPECT_NE(
        std::find(
            first.begin(), first.end(),
            R"(sys.ad {"ad_id":"激励视频","ad_type":"0","ad_platform":"","action_type":"click"})"),
        first.end());
}

}  // namespace
}  // namespace tilerise::sim
