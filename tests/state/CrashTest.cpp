// The scenario runner plays scripted merges and goes to the background again and again while it
// is killed (SIGKILL) at random moments, alone and two at a time on one data folder. After every
// kill the next start must find files it can load, and records never below those of a flush
// point that completed before the kill.
//
// TILERISE_CRASH_KILLS sets the kills per test (a few dozen by default, `make soak` asks for
// more); TILERISE_CRASH_SEED picks another schedule of kills.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/TempFolder.h"
#include "engine/Files.h"
#include "engine/PreferenceStore.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Every record of the save that only ever rises while a game is played.
const char* const kRecords[] = {
    "_EasyBestTile",         "_NormalBestTile",        "_HardBestTile",
    "_ChallengeBestTile",    "_PureChallengeBestTile", "EasyMaxCount",
    "NormalMaxCount",        "HardMaxCount",           "ChallengeMaxCount",
    "PureChallengeMaxCount", "EasyBestScore",          "NormalBestScore",
    "HardBestScore",         "ChallengeBestScore",     "PureChallengeBestScore",
    "rewardScore",           "totalMaxCount"};

// A killed run is this long in game time, so it never ends before its kill; the calibration
// run that sets the window for the kills is much shorter.
constexpr double kRunSeconds = 120.0;
constexpr double kCalibrationSeconds = 10.0;

int EnvInt(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Three merges on the bottom row, then the score key pressed fifteen times a second and the app
// sent to the background at every other press: a flush point every few frames.
std::string Script() {
    std::string out;
    auto line = [&](const json& j) { out += j.dump() + "\n"; };
    for (int k = 0; k < 3; ++k) {
        const double t = 0.1 + 0.5 * k;
        const int x = 1 + 2 * k;
        line({{"t", t}, {"down", {x, 0}}});
        line({{"t", t + 0.1}, {"move", {x - 0.3, 0}}});
        line({{"t", t + 0.2}, {"move", {x - 1, 0}}});
        line({{"t", t + 0.3}, {"up", true}});
    }
    int press = 0;
    for (double t = 1.6; t < kRunSeconds; t += 1.0 / 15, ++press) {
        line({{"t", t}, {"key", "L"}});
        if (press % 2 == 0) line({{"t", t}, {"background", true}});
    }
    return out;
}

// Pairs to merge on the bottom row; the score carries on from the best one on disk so that
// the records keep rising from run to run.
std::string StartState(long long score) {
    json cells = json::array();
    for (int i = 0; i < 36; ++i) cells.push_back({{"Value", i < 6 ? 3 + (i / 2) * 2 : 0}});
    return json{{"Cells", cells}, {"Score", score}, {"TimeLeft", 1000.0}, {"level", 0}}.dump();
}

class CrashTest : public ::testing::Test {
  protected:
    void SetUp() override {
        seed_ = static_cast<unsigned>(EnvInt("TILERISE_CRASH_SEED", 20240611));
        random_.seed(seed_);
        Write(folder_ / "play.jsonl", Script());
    }

    pid_t Launch(int instance, double seconds = kRunSeconds) {
        const std::string trace =
            (folder_ / ("trace" + std::to_string(instance) + ".jsonl")).string();
        std::error_code ec;
        fs::remove(trace, ec);
        const std::vector<std::string> args = {TILERISE_SIM,
                                               "--data-dir",
                                               data_.string(),
                                               "--mode",
                                               "Easy",
                                               "--seconds",
                                               std::to_string(seconds),
                                               "--set",
                                               "newRowDelta=1000",
                                               "--state",
                                               (folder_ / "start.json").string(),
                                               "--input",
                                               (folder_ / "play.jsonl").string(),
                                               "--trace",
                                               trace};
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::vector<char*> argv;
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            // Straight to the descriptors: the test's own buffered output stays the test's.
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        return pid;
    }

    // The records of every completed flush point a run's trace names.
    void ReadFlushPoints(int instance) {
        std::ifstream in(folder_ / ("trace" + std::to_string(instance) + ".jsonl"));
        std::string line;
        while (std::getline(in, line)) {
            const json e = json::parse(line, nullptr, false);
            // A kill can cut the last line short; a line cut short names no completed point.
            if (e.is_discarded() || e.value("event", "") != "background") continue;
            if (!e.value("flushed", false)) continue;
            ++flushPoints_;
            for (const char* field : kRecords)
                floor_[field] = std::max(floor_[field], e["save"].value(field, 0LL));
        }
    }

    // What the next start finds: files it loads without moving anything aside, records at least
    // those flushed, and no more unfinished temporary files than writers that were killed.
    void CheckFolder(int instances) {
        int temporaries = 0;
        for (const auto& entry : fs::directory_iterator(data_)) {
            const std::string name = entry.path().filename().string();
            ASSERT_EQ(name.find(".corrupt-"), std::string::npos) << "moved aside: " << name;
            if (engine::IsTemporaryFileName(name)) ++temporaries;
        }
        EXPECT_LE(temporaries, 2 * instances);
        const fs::path save = data_ / "gameSaveTest13.dat";
        if (!fs::exists(save)) {
            ASSERT_EQ(flushPoints_, 0) << "a flushed save is gone";
            return;
        }
        const json file = json::parse(engine::ReadFile(save).value_or(""), nullptr, false);
        ASSERT_TRUE(file.is_object()) << "the save cannot be loaded";
        for (const char* field : kRecords)
            ASSERT_GE(file.value(field, 0LL), floor_[field]) << field << " went below a flush";
        best_ = file.value("EasyBestScore", 0LL);
        const fs::path prefs = data_ / "preferences.json";
        if (fs::exists(prefs)) {
            std::map<std::string, engine::PreferenceStore::Value> entries;
            ASSERT_TRUE(
                engine::PreferenceStore::Parse(engine::ReadFile(prefs).value_or(""), entries))
                << "the preferences cannot be loaded";
        }
    }

    // How long a short run takes here, start-up and a few dozen flush points; kills fall
    // anywhere within that much time after a start.
    Clock::duration Calibrate() {
        Write(folder_ / "start.json", StartState(0));
        const auto start = Clock::now();
        const pid_t pid = Launch(0, kCalibrationSeconds);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a whole run fails";
        const auto took = Clock::now() - start;
        ReadFlushPoints(0);
        CheckFolder(1);
        return took;
    }

    // Runs `instances` runners on the folder, the later ones started a little after the first,
    // and kills each at its own random moment. Returns the kills that hit a running process.
    int Round(int instances, Clock::duration span) {
        Write(folder_ / "start.json", StartState(best_));
        std::uniform_int_distribution<long long> within(0, span.count());
        std::uniform_int_distribution<int> gapMs(0, 10);
        struct Run {
            pid_t pid;
            Clock::time_point killAt;
        };
        std::vector<Run> runs;
        for (int i = 0; i < instances; ++i) {
            if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(gapMs(random_)));
            const pid_t pid = Launch(i);
            runs.push_back({pid, Clock::now() + Clock::duration(within(random_))});
        }
        std::sort(runs.begin(), runs.end(),
                  [](const Run& a, const Run& b) { return a.killAt < b.killAt; });
        int kills = 0;
        for (const Run& run : runs) {
            std::this_thread::sleep_until(run.killAt);
            ::kill(run.pid, SIGKILL);
            int status = 0;
            ::waitpid(run.pid, &status, 0);
            if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
                ++kills;
            else
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a run failed";
        }
        for (int i = 0; i < instances; ++i) ReadFlushPoints(i);
        CheckFolder(instances);
        return kills;
    }

    void KillRepeatedly(int instances) {
        const int target = EnvInt("TILERISE_CRASH_KILLS", 24);
        const Clock::duration span = Calibrate();
        int kills = 0, rounds = 0;
        while (kills < target && !HasFatalFailure() && rounds < 2 * target) {
            kills += Round(instances, span);
            ++rounds;
        }
        if (HasFatalFailure()) return;
        EXPECT_GE(kills, target);
        EXPECT_GT(flushPoints_, 0);
        // The next start after the last kill clears what unfinished writes left.
        Write(folder_ / "start.json", StartState(best_));
        int status = 0;
        ::waitpid(Launch(0, 0.0), &status, 0);
        for (const auto& entry : fs::directory_iterator(data_))
            EXPECT_FALSE(engine::IsTemporaryFileName(entry.path().filename().string()));
        std::printf(
            "crash test: %d instance(s) on one folder, %d kills in %d rounds (seed %u), "
            "%d completed flush points, best score %lld, run of %.0f ms\n",
            instances, kills, rounds, seed_, flushPoints_, best_,
            std::chrono::duration<double, std::milli>(span).count());
    }

    TempFolder folder_;
    fs::path data_ = folder_ / "data";
    unsigned seed_ = 0;
    std::mt19937 random_;
    std::map<std::string, long long> floor_;
    int flushPoints_ = 0;
    long long best_ = 0;
};

TEST_F(CrashTest, OneInstanceKilledAtRandomLosesNoFlushedRecord) {
    KillRepeatedly(1);
}

TEST_F(CrashTest, TwoInstancesOnOneFolderKilledAtRandomLoseNoFlushedRecord) {
    KillRepeatedly(2);
}

}  // namespace
