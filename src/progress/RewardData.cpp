/*
 * Reads the best-tile bundles from JSON and looks them up by tile value. Loading checks each
 * bundle as it is read, then checks the set as a whole, and returns data only when both pass. Find
 * serves the loader too: it spots a repeated tile value before a bundle is added and a missing one
 * at the end.
 */
#include "progress/RewardData.h"

#include <nlohmann/json.hpp>

#include "engine/JsonFile.h"

namespace tilerise {

// A linear search that returns a pointer into `level`, so the result holds only while that vector
// is neither changed nor destroyed.
const RewardData::RewardGroup* RewardData::Find(int tileValue) const {
    for (const RewardGroup& group : level)
        if (group.level == tileValue) return &group;
    return nullptr;
}

std::optional<RewardData> RewardData::Load(const std::filesystem::path& file, std::string& error) {
    const std::string name = file.string();
    const std::optional<nlohmann::json> read = engine::ReadJsonObject(file, error);
    if (!read) return std::nullopt;
    const auto groups = read->find("level");
    if (groups == read->end() || !groups->is_array()) {
        error = name + ": field 'level' must be a list of bundles";
        return std::nullopt;
    }
    RewardData data;
    for (std::size_t i = 0; i < groups->size(); ++i) {
        const nlohmann::json& g = (*groups)[i];
        const std::string at = name + ": level[" + std::to_string(i) + "]";
        if (!g.is_object()) {
            error = at + " must be an object";
            return std::nullopt;
        }
        RewardGroup group;
        std::string what;
        if (!engine::ReadIntField(g, "level", FirstTile, LastTile, group.level, what)) {
            error = at + ": " + what;
            return std::nullopt;
        }
        // `data` holds just the earlier bundles here, so a hit means a true repeat. Without this
        // check the later bundle would load but Find would never reach it.
        if (data.Find(group.level)) {
            error = at + ": field 'level' repeats tile value " + std::to_string(group.level);
            return std::nullopt;
        }
        const auto rewards = g.find("rewards");
        if (rewards == g.end() || !rewards->is_array() || rewards->empty()) {
            error = at + ": field 'rewards' must be a list of at least one reward";
            return std::nullopt;
        }
        for (std::size_t k = 0; k < rewards->size(); ++k) {
            const nlohmann::json& r = (*rewards)[k];
            const std::string rat = at + ".rewards[" + std::to_string(k) + "]";
            if (!r.is_object()) {
                error = rat + " must be an object";
                return std::nullopt;
            }
            const auto type = r.find("type");
            const std::optional<UpgradeType> kind =
                type != r.end() && type->is_string() ? UpgradeTypeFromName(type->get<std::string>())
                                                     : std::nullopt;
            if (!kind) {
                error = rat +
                        ": field 'type' must be one of PauseTime, WildCard, DeleteRow, "
                        "ChangeCard";
                return std::nullopt;
            }
            // The 0 is a placeholder below the accepted range of 1 to 99; ReadIntField puts the
            // amount from the file in its place.
            Reward reward{*kind, 0};
            if (!engine::ReadIntField(r, "value", 1, MaxAmount, reward.value, what)) {
                error = rat + ": " + what;
                return std::nullopt;
            }
            group.rewards.push_back(reward);
        }
        data.level.push_back(std::move(group));
    }
    // Range and repeats are already checked, so finding each value from 8 to 16 proves there are
    // exactly nine bundles. Their order in the file doesn't matter.
    for (int tile = FirstTile; tile <= LastTile; ++tile) {
        if (!data.Find(tile)) {
            error = name + ": field 'level' has no bundle for tile value " + std::to_string(tile);
            return std::nullopt;
        }
    }
    return data;
}

}  // namespace tilerise
