#include "engine/Random.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(Random, RangeStaysWithinBoundsAndCoversEveryValue) {
    engine::Random random(7);
    std::map<int, int> seen;
    for (int i = 0; i < 6000; ++i) {
        const int v = random.Range(-2, 4);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 4);
        ++seen[v];
    }
    EXPECT_EQ(seen.size(), 6u);
    for (const auto& [value, count] : seen) EXPECT_GT(count, 800) << value;
}

TEST(Random, EmptyRangeGivesItsStart) {
    engine::Random random(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(Random, SameSeedReplaysTheSameSequenceOnAnyLibrary) {
    // Fixed by the std::mt19937 standard sequence and our own mapping: these values must
    // never change, or saved replays and golden games break.
    engine::Random random(1);
    std::vector<int> drawn;
    for (int i = 0; i < 8; ++i) drawn.push_back(random.Range(0, 100));
    engine::Random again(1);
    for (int v : drawn) EXPECT_EQ(again.Range(0, 100), v);
    EXPECT_EQ(drawn, (std::vector<int>{45, 39, 24, 68, 63, 13, 91, 41}));
}

}  // namespace
