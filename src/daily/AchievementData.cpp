/*
 * Loads the achievement ladders from JSON and keeps each achievement's counter and current tier in
 * the preference store. AchievementData::Load takes a file whole or not at all: the first fault it
 * finds ends it with an error. Check then works out the current tier's progress and completion
 * from the lifetime counter. SaveData writes tier, counter and claim as one string, and LoadData
 * reads it back onto a ladder that is already filled. Current() indexes groups with id unchecked,
 * which is why Load refuses an achievement without tiers.
 */
#include "daily/AchievementData.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "daily/RewardListJson.h"
#include "engine/JsonFile.h"
#include "engine/Log.h"

namespace tilerise {

namespace {
constexpr int MaxTarget = 100000000;

// Takes a whole, non-negative decimal number or nothing. from_chars alone would stop at the first
// odd character and accept "12x" as 12, so the end of the text is compared too. It also reads a
// minus sign, hence the test below zero; a number too large for int comes back as an error code.
std::optional<int> ParseCount(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}
}  // namespace

// The counter runs on across tiers while the shown progress stops at the target: a total of 25 on
// a tier with target 10 gives 10.
int AchievementInfor::GetCurrValue() const {
    return std::min(totalValue, Current().targetValue);
}

// Completion alone decides this, claimed or not, so SetAchievement stops counting before the last
// reward is handed out.
bool AchievementInfor::IsEnding() const {
    return IsLastTier() && Current().isComplete;
}

void AchievementInfor::Check() {
    AchievementElement& tier = Current();
    tier.currValue = GetCurrValue();
    if (tier.currValue >= tier.targetValue) {
        tier.currValue = tier.targetValue;
        tier.isComplete = true;
    }
}

// An entry such as "1|35|False" means the second tier, counter 35, not claimed. Completion is not
// stored, because Check can work it out again from the counter.
void AchievementInfor::SaveData(engine::PreferenceStore& preferences) const {
    preferences.SetString(PreferenceKey(), std::to_string(id) + "|" + std::to_string(totalValue) +
                                               "|" + (Current().isClaim ? "True" : "False"));
}

void AchievementInfor::LoadData(const engine::PreferenceStore& preferences) {
    const std::string name = PreferenceKey();
    // Reset first, so that a missing or damaged entry leaves the achievement at its first tier
    // with an empty counter.
    totalValue = 0;
    id = 0;
    if (!preferences.HasKey(name)) return;
    const std::string stored = preferences.GetString(name);
    std::vector<std::string_view> fields;
    std::string_view rest = stored;
    // Cuts the text at each bar: "1|35|False" gives "1" and "35" in the loop, and the remainder
    // "False" is added after it. The views point into stored, which must outlive fields.
    for (std::size_t bar; (bar = rest.find('|')) != std::string_view::npos;
         rest.remove_prefix(bar + 1))
        fields.push_back(rest.substr(0, bar));
    fields.push_back(rest);
    // The field count is tested before any index is used; a wrong count leaves both values empty
    // and ends in the warning below.
    const std::optional<int> tier = fields.size() == 3 ? ParseCount(fields[0]) : std::nullopt;
    const std::optional<int> total = fields.size() == 3 ? ParseCount(fields[1]) : std::nullopt;
    if (!tier || !total) {
        engine::Log::Warning("Preference \"" + name + "\" holds \"" + stored +
                             "\", which is not tier|total|claimed; the achievement starts afresh");
        return;
    }
    id = *tier;
    totalValue = *total;
    if (id >= static_cast<int>(groups.size())) {
        engine::Log::Warning("Preference \"" + name + "\" names tier " + std::to_string(id) +
                             ", past the last of its ladder; it goes on at the last tier");
        id = static_cast<int>(groups.size()) - 1;
    }
    AchievementElement& current = Current();
    current.isComplete = current.currValue >= current.targetValue;
    current.currValue = GetCurrValue();
    // Any text other than "True" counts as not claimed, without a warning.
    current.isClaim = fields[2] == "True";
}

std::optional<AchievementData> AchievementData::Load(const std::filesystem::path& file,
                                                     std::string& error) {
    const std::optional<nlohmann::json> json = engine::ReadJsonObject(file, error);
    if (!json) return std::nullopt;
    const std::string name = file.string();
    const auto list = json->find("achievementInfors");
    if (list == json->end() || !list->is_array()) {
        error = name + ": field 'achievementInfors' must be a list of achievements";
        return std::nullopt;
    }
    AchievementData data;
    std::set<std::string> keys;
    for (std::size_t a = 0; a < list->size(); ++a) {
        const nlohmann::json& item = (*list)[a];
        const std::string at = name + ": achievementInfors[" + std::to_string(a) + "]";
        // A lookup in something that is not an object is replaced by end(), so a wrong item type
        // and a missing key end in the same error.
        const auto key = item.is_object() ? item.find("key") : item.end();
        const std::optional<int> number = key != item.end() && key->is_string()
                                              ? ParseCount(key->get<std::string>())
                                              : std::nullopt;
        // Writing the number back and comparing it refuses other spellings such as "07", which
        // would otherwise pass as 7 and never match the key that Find looks for.
        if (!number || *number >= KeyCount || std::to_string(*number) != key->get<std::string>()) {
            error = at + ": field 'key' must be one of \"0\" to \"11\"";
            return std::nullopt;
        }
        if (!keys.insert(key->get<std::string>()).second) {
            error = at + ": key \"" + key->get<std::string>() + "\" comes twice";
            return std::nullopt;
        }
        AchievementInfor infor;
        infor.key = key->get<std::string>();
        const auto tiers = item.find("groups");
        if (tiers == item.end() || !tiers->is_array() || tiers->empty()) {
            error = at + ": field 'groups' must be a list of at least one tier";
            return std::nullopt;
        }
        for (std::size_t t = 0; t < tiers->size(); ++t) {
            const nlohmann::json& tierJson = (*tiers)[t];
            const std::string tat = at + ".groups[" + std::to_string(t) + "]: ";
            AchievementElement tier;
            std::string what;
            // Each target must be at least one above the tier before it: after a target of 10 the
            // next may be 11 or more. The first tier starts at 1.
            const int lowest = infor.groups.empty() ? 1 : infor.groups.back().targetValue + 1;
            const auto desc = tierJson.is_object() ? tierJson.find("desc") : tierJson.end();
            const auto rewards = tierJson.is_object() ? tierJson.find("rewards") : tierJson.end();
            // Exactly one branch runs for each tier, and an empty what afterwards means the tier
            // is good. The branches with an empty body rely on ReadIntField having put its reason
            // into what. The id is only checked for its range; Current() finds a tier by its
            // position in the list.
            if (!tierJson.is_object()) {
                what = "must be an object";
            } else if (!engine::ReadIntField(tierJson, "id", 0, MaxTarget, tier.id, what)) {
            } else if (desc == tierJson.end() || !desc->is_string() ||
                       desc->get<std::string>().empty()) {
                what = "field 'desc' must be a text";
            } else if (!engine::ReadIntField(tierJson, "targetValue", lowest, MaxTarget,
                                             tier.targetValue, what)) {
                // The counter is never reset, so each tier's target lies above the last.
            } else if (rewards == tierJson.end()) {
                what = "field 'rewards' is missing";
            } else {
                ReadRewardList(*rewards, tier.rewards, what);
            }
            if (!what.empty()) {
                error = tat + what;
                return std::nullopt;
            }
            // desc can be read here because every tier without a text has already returned.
            tier.desc = desc->get<std::string>();
            infor.groups.push_back(std::move(tier));
        }
        data.achievementInfors.push_back(std::move(infor));
    }
    // The keys are distinct and all lie between 0 and 11, so twelve of them means none is missing;
    // with fewer, the loop finds the lowest absent one and returns.
    if (keys.size() != KeyCount) {
        for (int k = 0; k < KeyCount; ++k) {
            if (!keys.count(std::to_string(k))) {
                error = name + ": no achievement has key \"" + std::to_string(k) + "\"";
                return std::nullopt;
            }
        }
    }
    return data;
}

}  // namespace tilerise
