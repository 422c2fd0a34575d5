#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "boosters/Reward.h"

namespace tilerise {

// The best-tile bundles, one per tile value from 8 to 16, as data/rewards.json holds them:
//   {"level": [{"level": 8, "rewards": [{"type": "WildCard", "value": 1}, ...]}, ...]}
struct RewardData {
    // One bundle: what a mode's best tile first reaching `level` pays.
    struct RewardGroup {
        int level = 0;
        std::vector<Reward> rewards;

        bool operator==(const RewardGroup&) const = default;
    };
    static constexpr int FirstTile = 8;
    static constexpr int LastTile = 16;
    static constexpr int MaxAmount = 99;

    std::vector<RewardGroup> level;

    // The first bundle for that tile value, or null.
    const RewardGroup* Find(int tileValue) const;

    // Nullopt with `error` naming the file and the field. Every tile value from 8 to 16 needs
    // exactly one bundle, and each bundle at least one reward of 1 to 99 boosters.
    static std::optional<RewardData> Load(const std::filesystem::path& file, std::string& error);
};

}  // namespace tilerise
