#include "engine/Files.h"

#include <gtest/gtest.h>

#include "common/TempFolder.h"

namespace {

using engine::WriteStep;

std::string StepName(const ::testing::TestParamInfo<WriteStep>& info) {
    static const char* const names[] = {"OpenTemp", "Write", "Flush", "Close", "Rename"};
    return names[static_cast<int>(info.param)];
}

class AtomicWrite : public ::testing::TestWithParam<WriteStep> {
  protected:
    void TearDown() override { engine::SetWriteFaultInjector({}); }
    TempFolder folder;
};

TEST_P(AtomicWrite, FailureAtAnyStepLeavesTheOldFileWhole) {
    const auto file = folder / "record.json";
    ASSERT_TRUE(engine::WriteFileAtomic(file, "old contents"));

    const WriteStep failing = GetParam();
    engine::SetWriteFaultInjector([failing](WriteStep step) { return step == failing; });
    std::string error;
    EXPECT_FALSE(engine::WriteFileAtomic(file, std::string(100000, 'n'), &error));
    EXPECT_FALSE(error.empty());

    EXPECT_EQ(engine::ReadFile(file).value_or(""), "old contents");
    // Nothing but the old file is left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.Path()))
        ++entries;
    EXPECT_EQ(entries, 1);

    engine::SetWriteFaultInjector({});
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

}  // namespace
