// Feeds arbitrary bytes to the ladder, bundle and price loaders as their data file, and to the
// tools' short form of a ladder. Nothing may crash, and whatever loads keeps the ranges the
// game relies on.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Files.h"
#include "progress/LevelsData.h"
#include "progress/RewardData.h"
#include "progress/ShopPrices.h"

// A broken rule ends in abort, which the fuzzer records as a crash. Input that a loader refuses is
// a normal result and is passed over.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tilerise;
    // Made once per process; the process id keeps fuzzers running side by side from writing to the
    // same file.
    static const std::filesystem::path file = [] {
        auto dir = std::filesystem::temp_directory_path() /
                   ("tilerise-fuzz-rewards-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir / "data.json";
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Replaces the previous input, so all three file loaders read the same bytes.
    engine::WriteFileAtomic(file, text);
    std::string error;
    // The same bytes go through the file loader and the in-memory short form, and both results
    // must meet the same rules: at least one rung, and scores from 0 to MaxRequiredScore
    // inclusive.
    for (const auto& rungs : {LevelsData::Load(file, error), LevelsData::ParseList(text, error)}) {
        if (!rungs) continue;
        if (rungs->empty()) std::abort();
        for (const auto& rung : *rungs)
            if (rung.requiredScore < 0 || rung.requiredScore > LevelsData::MaxRequiredScore)
                std::abort();
    }
    if (const auto bundles = RewardData::Load(file, error)) {
        // Every tile from FirstTile to LastTile, both included, needs a group with at least one
        // reward; a gap counts as a failure.
        for (int tile = RewardData::FirstTile; tile <= RewardData::LastTile; ++tile) {
            const RewardData::RewardGroup* group = bundles->Find(tile);
            if (!group || group->rewards.empty()) std::abort();
            for (const Reward& reward : group->rewards)
                if (reward.value < 1 || reward.value > RewardData::MaxAmount) std::abort();
        }
    }
    if (const auto prices = ShopPrices::Load(file, error)) {
        // A price may be 0, unlike a reward amount, which starts at 1.
        for (UpgradeType type : {UpgradeType::PauseTime, UpgradeType::WildCard,
                                 UpgradeType::DeleteRow, UpgradeType::ChangeCard})
            if (prices->Price(type) < 0 || prices->Price(type) > ShopPrices::MaxPrice) std::abort();
    }
    return 0;
}
