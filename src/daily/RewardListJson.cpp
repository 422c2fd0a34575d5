/*
 * Turns a JSON array into Reward values, checking entries in order and stopping at the first bad
 * one with its index in the error.
 */
#include "daily/RewardListJson.h"

#include "engine/JsonFile.h"

namespace tilerise {

namespace {
constexpr int MaxAmount = 99;
}

bool ReadRewardList(const nlohmann::json& list, std::vector<Reward>& out, std::string& error) {
    if (!list.is_array() || list.empty()) {
        error = "field 'rewards' must be a list of at least one reward";
        return false;
    }
    // Cleared only once the list's shape is accepted. A later bad entry leaves the earlier ones in
    // `out`, so use it only after a true result.
    out.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& item = list[i];
        const std::string at = "rewards[" + std::to_string(i) + "]";
        if (!item.is_object()) {
            error = at + " must be an object";
            return false;
        }
        const auto type = item.find("type");
        // The string check comes before get, which would throw on another JSON type.
        const std::optional<UpgradeType> kind = type != item.end() && type->is_string()
                                                    ? UpgradeTypeFromName(type->get<std::string>())
                                                    : std::nullopt;
        if (!kind) {
            error = at + ": field 'type' must be one of PauseTime, WildCard, DeleteRow, ChangeCard";
            return false;
        }
        Reward reward{*kind, 0};
        std::string what;
        // Amounts run from 1 to MaxAmount; a failure in the third entry is reported with the
        // prefix "rewards[2]: ".
        if (!engine::ReadIntField(item, "value", 1, MaxAmount, reward.value, what)) {
            error = at + ": " + what;
            return false;
        }
        out.push_back(reward);
    }
    return true;
}

}  // namespace tilerise
