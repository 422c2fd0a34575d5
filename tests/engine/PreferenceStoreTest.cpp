/*
 * Checks the preference store from loading to recovery after failed writes, using real files in
 * temporary folders. The constructor loads the file, setters change the store in memory and mark
 * it dirty, and saving hands the contents to a writer. Flush then waits for the outcome, so tests
 * that inject write faults call it before they count log lines. A store built later on the same
 * path shows what really reached the disk.
 */
#include "engine/PreferenceStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "common/TempFolder.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace {

// The key is searched for with its quotes, so a short key such as "ok" does not match inside
// another word.
int CountWarningsNaming(const engine::LogCapture& log, const std::string& key) {
    return static_cast<int>(
        std::count_if(log.Lines().begin(), log.Lines().end(), [&](const engine::LogLine& l) {
            return l.level == engine::LogLevel::Warning &&
                   l.text.find("\"" + key + "\"") != std::string::npos;
        }));
}

TEST(PreferenceStore, EntriesSurviveARestartOnlyOnceSaved) {
    TempFolder folder;
    const auto file = folder / "prefs.json";
    {
        engine::PreferenceStore prefs(file);
        EXPECT_FALSE(prefs.HasKey("PlayTimes"));
        prefs.SetInt("PlayTimes", 3);
        prefs.SetFloat("volume", 0.25f);
        prefs.SetString("name", "Ünïcode ✓");
        EXPECT_TRUE(prefs.Dirty());
        EXPECT_TRUE(prefs.SaveIfChanged());
        EXPECT_FALSE(prefs.Dirty());
        // Set after the last save and lost when the block ends, because destroying the store does
        // not save pending changes.
        prefs.SetInt("unsaved", 1);
    }
    engine::PreferenceStore prefs(file);
    EXPECT_EQ(prefs.GetInt("PlayTimes"), 3);
    EXPECT_FLOAT_EQ(prefs.GetFloat("volume"), 0.25f);
    EXPECT_EQ(prefs.GetString("name"), "Ünïcode ✓");
    EXPECT_FALSE(prefs.HasKey("unsaved"));
    // A key read with the wrong type gives the default rather than a reinterpretation.
    EXPECT_EQ(prefs.GetInt("volume", -1), -1);

    prefs.DeleteKey("PlayTimes");
    EXPECT_FALSE(prefs.HasKey("PlayTimes"));
    EXPECT_EQ(prefs.GetInt("PlayTimes", 7), 7);
}

TEST(PreferenceStore, SettingAnEqualValueCostsNoWrite) {
    TempFolder folder;
    engine::PreferenceStore prefs(folder / "prefs.json");
    prefs.SetInt("a", 1);
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("a", 1);
    EXPECT_FALSE(prefs.Dirty());
}

TEST(PreferenceStore, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    // The contents are a cut-off object, plain text, an array at the root, a text where an integer
    // belongs, and an integer beyond 32 bits. One bad integer entry is enough to set the whole
    // file aside, unlike a float out of range, which is dropped alone.
    for (const std::string bytes : {"{\"int\":{\"a\":1", "garbage", "[1,2]",
                                    "{\"int\":{\"a\":\"x\"}}", "{\"int\":{\"a\":99999999999}}"}) {
        TempFolder folder;
        const auto file = folder / "prefs.json";
        ASSERT_TRUE(engine::WriteFileAtomic(file, bytes));
        // Must exist before the store, because the error is logged while the constructor loads the
        // file.
        engine::LogCapture log;
        engine::PreferenceStore prefs(file);
        EXPECT_FALSE(prefs.HasKey("a")) << bytes;
        ASSERT_EQ(log.Lines().size(), 1u) << bytes;
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);

        int kept = 0;
        // The folder holds just the kept copy, so this also shows that loading did not write a new
        // file.
        for (const auto& e : std::filesystem::directory_iterator(folder.Path())) {
            EXPECT_NE(e.path(), file);  // the bad file is no longer where the store writes
            EXPECT_EQ(engine::ReadFile(e.path()).value_or(""), bytes);
            ++kept;
        }
        EXPECT_EQ(kept, 1) << bytes;

        prefs.SetInt("a", 2);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(engine::PreferenceStore(file).GetInt("a"), 2);
    }
}

// A file that cannot be written (a read-only folder, a full disk) is reported once, and again
// only when it is written again or fails another way; the newest store is what gets written
// once the disk takes it.
TEST(PreferenceStore, AFailingFileIsReportedOnceAndTheNewestStoreWrittenOnRecovery) {
    TempFolder folder;
    const auto file = folder / "prefs.json";
    engine::PreferenceStore prefs(file);
    engine::WriteFaults faults;
    // With nullopt the comparison is false for every step, so no write fails.
    auto failAt = [&faults](std::optional<engine::WriteStep> failing) {
        faults.Set([failing](engine::WriteStep s) { return s == failing; });
    };
    engine::LogCapture log;
    auto errors = [&] {
        return static_cast<int>(
            std::count_if(log.Lines().begin(), log.Lines().end(), [](const engine::LogLine& l) {
                return l.level == engine::LogLevel::Error &&
                       l.text.rfind("Could not save preferences: ", 0) == 0;
            }));
    };
    failAt(engine::WriteStep::OpenTemp);
    // A change every frame for two seconds of frames.
    for (int frame = 0; frame < 120; ++frame) {
        prefs.SetInt("frame", frame);
        prefs.SaveIfChanged();
    }
    EXPECT_FALSE(prefs.Flush());
    EXPECT_FALSE(prefs.Flush()) << "a flush tries once more";
    // Not dirty means that the contents were handed over, not that they are on the disk.
    EXPECT_FALSE(prefs.Dirty()) << "the writer holds the newest store";
    EXPECT_EQ(errors(), 1);
    EXPECT_FALSE(prefs.Save()) << "the file is known to fail";

    failAt(engine::WriteStep::Rename);
    // Nothing was set since the last flush, so the writer must retry the contents it still holds
    // to reach the new failing step.
    EXPECT_FALSE(prefs.Flush());
    EXPECT_EQ(errors(), 2) << "another failure is news";

    failAt(std::nullopt);
    EXPECT_TRUE(prefs.Flush());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "Preferences are saved to " + file.string() + " again"));
    // The loop's last value is 119, so the recovered write carries the newest contents and not
    // those of the first failed try.
    EXPECT_EQ(engine::PreferenceStore(file).GetInt("frame"), 119);

    failAt(engine::WriteStep::OpenTemp);
    // The failing step is the same as the first one, yet it is reported again because a successful
    // write came between.
    prefs.SetInt("frame", 200);
    EXPECT_FALSE(prefs.Flush());
    EXPECT_EQ(errors(), 3) << "failing again after a recovery is news";
}

// A float entry beyond a float's range would turn into infinity and be written back as null,
// and the next start would move the whole file aside: only that entry goes.
TEST(PreferenceStore, AFloatNoFloatCanHoldIsDroppedAndTheRestKept) {
    TempFolder folder;
    const auto file = folder / "prefs.json";
    // 1e308 and -1e39 are valid doubles, but a float ends near 3.4e38. The null entry has the form
    // in which an infinity would have been written.
    ASSERT_TRUE(engine::WriteFileAtomic(
        file,
        R"({"int":{"a":1},"float":{"huge":1e308,"tiny":-1e39,"old":null,"ok":0.5},"string":{}})"));
    {
        engine::LogCapture log;
        engine::PreferenceStore prefs(file);
        EXPECT_EQ(prefs.GetInt("a"), 1);
        EXPECT_FLOAT_EQ(prefs.GetFloat("ok"), 0.5f);
        for (const char* key : {"huge", "tiny", "old"}) {
            EXPECT_FALSE(prefs.HasKey(key)) << key;
            EXPECT_EQ(CountWarningsNaming(log, key), 1) << key;
        }
        EXPECT_EQ(std::count_if(
                      log.Lines().begin(), log.Lines().end(),
                      [](const engine::LogLine& l) { return l.level == engine::LogLevel::Error; }),
                  0);
        // Values that are not finite are refused when set: the old 0.5 stays, and a new key is not
        // created.
        prefs.SetFloat("ok", std::numeric_limits<float>::infinity());
        prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        EXPECT_FLOAT_EQ(prefs.GetFloat("ok"), 0.5f);
        EXPECT_FALSE(prefs.HasKey("nan"));
        prefs.SetInt("b", 2);
        // Writes the store without the dropped entries, so the next start has nothing to warn
        // about.
        ASSERT_TRUE(prefs.Flush());
    }
    engine::LogCapture log;
    engine::PreferenceStore again(file);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(again.GetInt("b"), 2);
    EXPECT_FLOAT_EQ(again.GetFloat("ok"), 0.5f);
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.Path()))
        ++files;
    EXPECT_EQ(files, 1) << "nothing was moved aside";
}

}  // namespace
