#include "engine/Files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <thread>
#include <vector>

#include "common/TempFolder.h"
#include "engine/Log.h"

namespace {

using engine::WriteStep;

std::string StepName(const ::testing::TestParamInfo<WriteStep>& info) {
    static const char* const names[] = {"OpenTemp", "Write", "Flush", "Close", "Rename"};
    return names[static_cast<int>(info.param)];
}

class AtomicWrite : public ::testing::TestWithParam<WriteStep> {
  protected:
    TempFolder folder;
    engine::WriteFaults faults;
};

TEST_P(AtomicWrite, FailureAtAnyStepLeavesTheOldFileWhole) {
    const auto file = folder / "record.json";
    ASSERT_TRUE(engine::WriteFileAtomic(file, "old contents"));

    const WriteStep failing = GetParam();
    faults.Set([failing](WriteStep step) { return step == failing; });
    std::string error;
    EXPECT_FALSE(engine::WriteFileAtomic(file, std::string(100000, 'n'), &error));
    EXPECT_FALSE(error.empty());

    EXPECT_EQ(engine::ReadFile(file).value_or(""), "old contents");
    // Nothing but the old file is left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.Path()))
        ++entries;
    EXPECT_EQ(entries, 1);

    faults.Clear();
    ASSERT_TRUE(engine::WriteFileAtomic(file, "new contents"));
    EXPECT_EQ(engine::ReadFile(file).value_or(""), "new contents");
}

INSTANTIATE_TEST_SUITE_P(EveryStep, AtomicWrite,
                         ::testing::Values(WriteStep::OpenTemp, WriteStep::Write, WriteStep::Flush,
                                           WriteStep::Close, WriteStep::Rename),
                         StepName);

TEST(Files, WriteIntoAFolderThatCannotBeCreatedFailsWithAReason) {
    TempFolder folder;
    ASSERT_TRUE(engine::WriteFileAtomic(folder / "blocker", "x"));
    std::string error;
    EXPECT_FALSE(engine::WriteFileAtomic(folder / "blocker" / "inside.json", "y", &error));
    EXPECT_NE(error.find("inside.json"), std::string::npos);
}

TEST(Files, MissingFileReadsAsNothingAndMoveAsideKeepsTheBytes) {
    TempFolder folder;
    EXPECT_FALSE(engine::ReadFile(folder / "absent").has_value());
    ASSERT_TRUE(engine::WriteFileAtomic(folder / "bad.json", "{garbage"));
    const auto aside = engine::MoveAside(folder / "bad.json");
    ASSERT_TRUE(aside.has_value());
    EXPECT_FALSE(std::filesystem::exists(folder / "bad.json"));
    EXPECT_EQ(engine::ReadFile(*aside).value_or(""), "{garbage");
    // A second bad file in the same second does not overwrite the first one kept aside.
    ASSERT_TRUE(engine::WriteFileAtomic(folder / "bad.json", "second"));
    const auto again = engine::MoveAside(folder / "bad.json");
    ASSERT_TRUE(again.has_value());
    EXPECT_NE(*again, *aside);
    EXPECT_EQ(engine::ReadFile(*aside).value_or(""), "{garbage");
}

// Only regular files are read, and only up to the cap: a pipe would block the game for ever and
// a link to an endless device would eat its memory.
TEST(Files, ReadersTakeRegularFilesOfBoundedSizeOnly) {
    TempFolder folder;
    const auto pipe = folder / "pipe.json";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder / "zero.json");
    { std::ofstream big(folder / "big.json", std::ios::binary); }
    std::filesystem::resize_file(folder / "big.json", engine::kMaxReadBytes + 1);
    ASSERT_TRUE(engine::WriteFileAtomic(folder / "small.json", "{}"));
    std::filesystem::create_symlink(folder / "small.json", folder / "link.json");

    struct Case {
        std::string name;
        std::optional<std::string> text;
        std::string reason;
    };
    const Case cases[] = {
        {"pipe.json", std::nullopt, "not a regular file"},
        {"zero.json", std::nullopt, "not a regular file"},
        {"big.json", std::nullopt, "bytes long"},
        {"absent.json", std::nullopt, "does not exist"},
        {".", std::nullopt, "not a regular file"},
        {"small.json", "{}", ""},
        {"link.json", "{}", ""},  // a link to a regular file is that file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = c.name == "." ? folder.Path() : folder / c.name;
        // A reader that blocks fails the case instead of hanging the suite; opening the pipe's
        // other end then lets it go.
        auto read = std::async(std::launch::async, [path] {
            std::string error;
            auto text = engine::ReadFile(path, &error);
            return std::make_pair(text, error);
        });
        if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            ADD_FAILURE() << "the read did not return";
            const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
        const auto [text, error] = read.get();
        EXPECT_EQ(text, c.text);
        if (!c.reason.empty()) {
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
    std::string error;
    EXPECT_FALSE(engine::ReadFile(folder / "small.json", &error, 1).has_value());
    EXPECT_NE(error.find("2 bytes long"), std::string::npos) << error;
}

// Two writers of one file (two instances of the game, or two threads) never share a temporary
// file: whatever the order, the file always holds one writer's bytes whole.
TEST(Files, ConcurrentWritersOfOneFileNeverTearIt) {
    TempFolder folder;
    const auto file = folder / "record.json";
    const std::string a(200000, 'a'), b(150000, 'b');
    ASSERT_TRUE(engine::WriteFileAtomic(file, a));
    std::atomic<bool> done{false};
    int torn = 0;
    std::thread reader([&] {
        while (!done) {
            const auto text = engine::ReadFile(file);
            if (text && *text != a && *text != b) ++torn;
        }
    });
    auto writer = [&](const std::string& bytes) {
        for (int i = 0; i < 60; ++i) engine::WriteFileAtomic(file, bytes);
    };
    std::thread first(writer, a), second(writer, b);
    first.join();
    second.join();
    done = true;
    reader.join();
    EXPECT_EQ(torn, 0);
    const auto last = engine::ReadFile(file);
    EXPECT_TRUE(last == a || last == b);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.Path()))
        ++entries;
    EXPECT_EQ(entries, 1) << "no temporary file is left behind";
}

// A second instance on a data folder writes nothing there; the kernel lock goes with the
// process (here a descriptor of the test stands in for the other instance).
TEST(Files, ADataFolderHeldByAnotherInstanceIsNotWritten) {
    TempFolder folder, other;
    const auto data = folder / "data";
    std::filesystem::create_directories(data);
    ASSERT_TRUE(engine::WriteFileAtomic(data / "gameSaveTest13.dat", "theirs"));
    const int theirs = ::open(data.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(theirs, LOCK_EX | LOCK_NB), 0);
    {
        engine::LogCapture log;
        engine::SetDataFolder(data);
        EXPECT_EQ(engine::DataFolderClaim(), engine::FolderClaim::HeldByAnother);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find("in use by another instance"), std::string::npos);
    }
    std::string error;
    EXPECT_FALSE(engine::WriteFileAtomic(data / "gameSaveTest13.dat", "ours", &error));
    EXPECT_NE(error.find("in use by another instance"), std::string::npos) << error;
    EXPECT_EQ(engine::ReadFile(data / "gameSaveTest13.dat"), "theirs");
    EXPECT_TRUE(engine::WriteFileAtomic(other / "elsewhere.json", "ours")) << "other folders";

    // Once the other instance is gone, the next start claims the folder and clears what an
    // unfinished write of it left.
    ::close(theirs);
    std::ofstream(data / "gameSaveTest13.dat.tmp.999999.3") << "half";
    std::ofstream(data / "gameSaveTest13.dat.tmp") << "half";
    engine::SetDataFolder(other.Path());
    engine::SetDataFolder(data);
    EXPECT_EQ(engine::DataFolderClaim(), engine::FolderClaim::Held);
    EXPECT_TRUE(engine::WriteFileAtomic(data / "gameSaveTest13.dat", "ours"));
    EXPECT_EQ(engine::ReadFile(data / "gameSaveTest13.dat"), "ours");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(data)) ++entries;
    EXPECT_EQ(entries, 1);
    engine::SetDataFolder(other.Path());
}

TEST(Files, TemporaryNamesAreRecognised) {
    for (const auto& [name, temporary] :
         std::vector<std::pair<std::string, bool>>{{"gameSaveTest13.dat.tmp", true},
                                                   {"preferences.json.tmp.4711.2", true},
                                                   {"preferences.json", false},
                                                   {"preferences.json.tmp.x.2", false},
                                                   {"gameSaveTest13.dat.corrupt-20240101", false},
                                                   {".tmp", false}})
        EXPECT_EQ(engine::IsTemporaryFileName(name), temporary) << name;
}

}  // namespace
