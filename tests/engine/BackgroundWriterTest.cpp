#include "engine/BackgroundWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/TempFolder.h"
#include "engine/Files.h"

namespace {
using namespace std::chrono_literals;

struct Reports {
    std::vector<engine::WriteReport> seen;
    engine::BackgroundWriter::Reporter Reporter() {
        return [this](const engine::WriteReport& r) { seen.push_back(r); };
    }
};

class BackgroundWriterTest : public ::testing::Test {
  protected:
    TempFolder folder;
    engine::WriteFaults faults;
    Reports reports;
};

// Handing over returns at once; the file ends as the newest bytes, in order, with fewer writes
// than handovers when they pile up; a reader of this process sees the newest bytes at once.
TEST_F(BackgroundWriterTest, TheNewestBytesWinAndAReaderSeesThem) {
    const auto file = folder / "record.json";
    std::atomic<int> renames = 0;
    faults.Set([&](engine::WriteStep s) {
        if (s == engine::WriteStep::Rename) ++renames;
        return false;
    });
    engine::BackgroundWriter writer(file, reports.Reporter());
    for (int i = 0; i <= 500; ++i) {
        writer.Write(std::to_string(i));
        if (i % 100 == 0) {
            EXPECT_EQ(engine::ReadFile(file), std::to_string(i));
        }
    }
    EXPECT_TRUE(writer.Flush());
    EXPECT_EQ(engine::ReadFile(file), "500");
    EXPECT_LT(renames.load(), 501) << "bytes that waited behind newer ones were not written";
    EXPECT_TRUE(reports.seen.empty());
}

// A disk that does not answer holds a flush only as long as its limit: that is reported once,
// the game goes on, and the file is reported written once the disk comes back.
TEST_F(BackgroundWriterTest, AFlushWaitsForASlowDiskOnlyUpToItsLimit) {
    const auto file = folder / "record.json";
    std::atomic<bool> slow = true;
    faults.Set([&](engine::WriteStep s) {
        while (slow && s == engine::WriteStep::Flush) std::this_thread::sleep_for(1ms);
        return false;
    });
    engine::BackgroundWriter writer(file, reports.Reporter());
    writer.Write("stuck");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(writer.Flush(50ms));
    EXPECT_FALSE(writer.Flush(50ms));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);
    ASSERT_EQ(reports.seen.size(), 1u);
    EXPECT_FALSE(reports.seen[0].ok);
    EXPECT_NE(reports.seen[0].error.find("did not take"), std::string::npos);
    writer.Report();
    EXPECT_EQ(reports.seen.size(), 1u) << "nothing new while the write still hangs";

    slow = false;
    EXPECT_TRUE(writer.Flush());
    ASSERT_EQ(reports.seen.size(), 2u);
    EXPECT_TRUE(reports.seen[1].ok);
    EXPECT_EQ(engine::ReadFile(file), "stuck");
}

// Every writer of the process answers the hard flush points together, and tries a failed write
// again at the next, whether its writes go to the disk as they come or are held until then.
TEST_F(BackgroundWriterTest, FlushAllCoversEveryWriter) {
    for (const bool hold : {false, true}) {
        SCOPED_TRACE(hold ? "held" : "as they come");
        const auto under = folder / (hold ? "held" : "at-once");
        engine::BackgroundWriter::HoldWritesUntilFlush(hold);
        engine::BackgroundWriter a(under / "a.json", reports.Reporter());
        engine::BackgroundWriter b(under / "b.json", reports.Reporter());
        a.Write("a");
        b.Write("b");
        EXPECT_TRUE(engine::BackgroundWriter::FlushAll());
        EXPECT_EQ(engine::ReadFile(under / "a.json"), "a");
        EXPECT_EQ(engine::ReadFile(under / "b.json"), "b");

        faults.Set([](engine::WriteStep s) { return s == engine::WriteStep::Rename; });
        a.Write("a2");
        EXPECT_FALSE(engine::BackgroundWriter::FlushAll());
        EXPECT_TRUE(a.Failing());
        EXPECT_FALSE(b.Failing());
        faults.Clear();
        EXPECT_TRUE(engine::BackgroundWriter::FlushAll()) << "the failed bytes are tried again";
        EXPECT_EQ(engine::ReadFile(under / "a.json"), "a2");
        engine::BackgroundWriter::HoldWritesUntilFlush(false);
    }
}

// The game's thread asks every writer for news each frame: each outcome that differs from the
// last one told is told once, however many frames look, and one that ended between two
// looks is told at the next.
TEST_F(BackgroundWriterTest, EachFrameTellsAWritesNewOutcomeOnce) {
    engine::BackgroundWriter writer(folder / "record.json", reports.Reporter());
    auto waitUntil = [&](bool failing) {
        for (int i = 0; i < 5000 && writer.Failing() != failing; ++i)
            std::this_thread::sleep_for(1ms);
        ASSERT_EQ(writer.Failing(), failing);
    };
    auto frames = [] {
        for (int i = 0; i < 3; ++i) engine::BackgroundWriter::ReportAll();
    };
    frames();
    EXPECT_TRUE(reports.seen.empty()) << "no write has ended yet";

    faults.Set([](engine::WriteStep s) { return s == engine::WriteStep::Rename; });
    writer.Write("1");
    waitUntil(true);
    frames();
    ASSERT_EQ(reports.seen.size(), 1u);
    EXPECT_FALSE(reports.seen[0].ok);

    writer.Write("2");
    EXPECT_FALSE(writer.Flush());
    frames();
    EXPECT_EQ(reports.seen.size(), 1u) << "the same failure again is not news";

    faults.Clear();
    writer.Write("3");
    waitUntil(false);
    frames();
    ASSERT_EQ(reports.seen.size(), 2u);
    EXPECT_TRUE(reports.seen[1].ok);
    EXPECT_EQ(engine::ReadFile(folder / "record.json"), "3");
}

// Within a frame only the newest bytes left for later are made, once, as the frame ends or as
// soon as a reader or a flush needs them; a discard drops them; outside a frame they are handed
// over at once.
TEST_F(BackgroundWriterTest, BytesLeftForLaterAreMadeOnceWhenNeeded) {
    const auto file = folder / "record.json";
    engine::BackgroundWriter writer(file, reports.Reporter());
    int made = 0;
    auto later = [&made](std::string bytes) {
        return [&made, bytes] {
            ++made;
            return bytes;
        };
    };

    engine::BackgroundWriter::BeginFrame();
    writer.WriteLater(later("1"));
    writer.WriteLater(later("2"));
    EXPECT_EQ(made, 0);
    engine::BackgroundWriter::EndFrame();
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(writer.Flush());
    EXPECT_EQ(engine::ReadFile(file), "2");

    engine::BackgroundWriter::BeginFrame();
    writer.WriteLater(later("3"));
    EXPECT_EQ(engine::ReadFile(file), "3") << "a reader within the frame sees the newest bytes";
    writer.WriteLater(later("4"));
    writer.Discard();
    engine::BackgroundWriter::EndFrame();
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(writer.Flush());
    EXPECT_EQ(engine::ReadFile(file), "3");

    writer.WriteLater(later("5"));
    EXPECT_EQ(made, 3);
    EXPECT_TRUE(writer.Flush());
    EXPECT_EQ(engine::ReadFile(file), "5");
}

}  // namespace

// Writes held until a flush point: nothing reaches the disk as saves come, a reader or a flush
// finds the newest bytes, and the writer's end writes what still waits, each on the thread
// that waits for it (no writer thread is started for them).
TEST_F(BackgroundWriterTest, HeldWritesWaitForAFlushPointAndOnlyTheNewestIsWritten) {
    const auto file = folder / "record.json";
    std::atomic<int> renames = 0, elsewhere = 0;
    const std::thread::id self = std::this_thread::get_id();
    faults.Set([&](engine::WriteStep s) {
        if (s == engine::WriteStep::Rename) ++renames;
        if (std::this_thread::get_id() != self) ++elsewhere;
        return false;
    });
    engine::BackgroundWriter::HoldWritesUntilFlush(true);
    {
        engine::BackgroundWriter writer(file, reports.Reporter());
        for (int i = 0; i < 50; ++i) writer.Write(std::to_string(i));
        std::this_thread::sleep_for(20ms);
        EXPECT_FALSE(std::filesystem::exists(file)) << "a held write went to the disk";
        EXPECT_EQ(engine::ReadFile(file), "49");
        EXPECT_EQ(renames.load(), 1);
        writer.Write("50");
        EXPECT_TRUE(writer.Flush());
        EXPECT_EQ(engine::ReadFile(file), "50");
        // Bytes made on demand are made only once a flush point needs them, inside a frame
        // or out of one.
        int made = 0;
        engine::BackgroundWriter::BeginFrame();
        for (int i = 0; i < 3; ++i)
            writer.WriteLater([&made] { return "later" + std::to_string(++made); });
        engine::BackgroundWriter::EndFrame();
        writer.WriteLater([&made] { return "later" + std::to_string(++made); });
        EXPECT_EQ(made, 0);
        EXPECT_EQ(engine::ReadFile(file), "later1");
        writer.Write("51");
    }
    engine::BackgroundWriter::HoldWritesUntilFlush(false);
    EXPECT_EQ(engine::ReadFile(file), "51");
    EXPECT_EQ(renames.load(), 4);
    EXPECT_EQ(elsewhere.load(), 0) << "a held write went to a thread of its own";
    EXPECT_TRUE(reports.seen.empty());
}
