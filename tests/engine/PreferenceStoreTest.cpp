#include "engine/PreferenceStore.h"

#include <gtest/gtest.h>

#include "common/TempFolder.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace {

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
    for (const std::string bytes : {"{\"int\":{\"a\":1", "garbage", "[1,2]",
                                    "{\"int\":{\"a\":\"x\"}}", "{\"int\":{\"a\":99999999999}}"}) {
        TempFolder folder;
        const auto file = folder / "prefs.json";
        ASSERT_TRUE(engine::WriteFileAtomic(file, bytes));
        engine::LogCapture log;
        engine::PreferenceStore prefs(file);
        EXPECT_FALSE(prefs.HasKey("a")) << bytes;
        ASSERT_EQ(log.Lines().size(), 1u) << bytes;
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);

        int kept = 0;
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

TEST(PreferenceStore, FailedSaveKeepsTheChangesPendingForTheNextTry) {
    TempFolder folder;
    const auto file = folder / "prefs.json";
    engine::PreferenceStore prefs(file);
    prefs.SetInt("a", 5);
    engine::SetWriteFaultInjector(
        [](engine::WriteStep s) { return s == engine::WriteStep::Rename; });
    {
        engine::LogCapture log;
        EXPECT_FALSE(prefs.Save());
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    engine::SetWriteFaultInjector({});
    EXPECT_TRUE(prefs.Dirty());
    EXPECT_TRUE(prefs.SaveIfChanged());
    EXPECT_EQ(engine::PreferenceStore(file).GetInt("a"), 5);
}

}  // namespace
