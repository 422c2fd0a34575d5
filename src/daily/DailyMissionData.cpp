/*
 * Reads the mission pools from their data file and turns today's missions into JSON text and back.
 * Load checks each mission through ReadMission and gives up at the first bad one, so a caller gets
 * complete pools or an error. ToJson and FromJson are a pair: the member names and the numeric
 * reward types written by one are what the other looks for, so a change to either must be made in
 * both.
 */
#include "daily/DailyMissionData.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "daily/RewardListJson.h"
#include "engine/JsonFile.h"

namespace tilerise {

namespace {
constexpr int MaxTarget = 1000000;

// A description as the JSON library writes it, escapes and all. The day's few descriptions
// are written again on every change of progress, so each is escaped once.
const std::string& EscapedDesc(const std::string& desc) {
    // One cache per thread, so no lock is needed. The returned reference lasts only until the next
    // call, which may clear the list or move its entries; ToJson appends the text at once.
    thread_local std::vector<std::pair<std::string, std::string>> escaped;
    for (const auto& [text, json] : escaped)
        if (text == desc) return json;
    // Keeps the list short enough for a linear search, as new descriptions arrive with new
    // missions; after a clear, the ones still in use are simply escaped again.
    if (escaped.size() >= 32) escaped.clear();
    escaped.emplace_back(desc, nlohmann::ordered_json(desc).dump());
    return escaped.back().second;
}

// Fills out field by field and stops at the first fault, so after a false return out may be half
// filled and must be thrown away, as Load does. The error names only the field; Load puts the
// file, group and mission in front of it.
bool ReadMission(const nlohmann::json& item, int maxTarget, DailyMissionInfor& out,
                 std::string& error) {
    if (!item.is_object()) {
        error = "must be an object";
        return false;
    }
    if (!engine::ReadIntField(item, "id", 0, MaxTarget, out.id, error)) return false;
    const auto desc = item.find("desc");
    if (desc == item.end() || !desc->is_string() || desc->get<std::string>().empty()) {
        error = "field 'desc' must be a text";
        return false;
    }
    out.desc = desc->get<std::string>();
    if (!engine::ReadIntField(item, "targetValue", 1, maxTarget, out.targetValue, error))
        return false;
    const auto rewards = item.find("rewards");
    if (rewards == item.end()) {
        error = "field 'rewards' is missing";
        return false;
    }
    return ReadRewardList(*rewards, out.rewards, error);
}
}  // namespace

std::optional<DailyMissionData> DailyMissionData::Load(const std::filesystem::path& file,
                                                       std::string& error) {
    const std::optional<nlohmann::json> json = engine::ReadJsonObject(file, error);
    if (!json) return std::nullopt;
    const std::string name = file.string();
    const auto groups = json->find("groups");
    // More groups than slots are allowed; the extra ones are checked and kept like the rest.
    if (groups == json->end() || !groups->is_array() || groups->size() < SlotCount) {
        error = name + ": field 'groups' must be a list of " + std::to_string(SlotCount) +
                " mission groups, one per slot";
        return std::nullopt;
    }
    DailyMissionData data;
    for (std::size_t g = 0; g < groups->size(); ++g) {
        const std::string at = name + ": groups[" + std::to_string(g) + "]";
        const nlohmann::json& group = (*groups)[g];
        const auto infors = group.is_object() ? group.find("infors") : group.end();
        if (!group.is_object() || infors == group.end() || !infors->is_array() || infors->empty()) {
            error = at + ": field 'infors' must be a list of at least one mission";
            return std::nullopt;
        }
        // For the group at index 5 the limit is 6 - 1 = 5, because a higher target could not be
        // reached with only five other missions to complete. Every other group may go up to
        // MaxTarget.
        const int maxTarget = g == SlotCount - 1 ? static_cast<int>(SlotCount) - 1 : MaxTarget;
        DailyMissionGroup pool;
        for (std::size_t i = 0; i < infors->size(); ++i) {
            DailyMissionInfor mission;
            std::string what;
            if (!ReadMission((*infors)[i], maxTarget, mission, what)) {
                error = at + ".infors[" + std::to_string(i) + "]: " + what;
                return std::nullopt;
            }
            pool.infors.push_back(std::move(mission));
        }
        data.groups.push_back(std::move(pool));
    }
    return data;
}

std::string MissionToday::ToJson() const {
    // Written on every change of progress, so built as text: the same bytes as the JSON
    // library's compact dump of {"Infors": [...]}, with only the descriptions going through it
    // for their escapes (once each).
    std::string text = "{\"Infors\":[";
    for (const DailyMissionInfor& m : Infors) {
        // Compares addresses, not contents, to find the first element: two equal missions would
        // otherwise lose the comma between them.
        if (&m != &Infors.front()) text += ',';
        text += "{\"id\":";
        text += std::to_string(m.id);
        text += ",\"desc\":";
        text += EscapedDesc(m.desc);
        text += ",\"targetValue\":";
        text += std::to_string(m.targetValue);
        text += ",\"currValue\":";
        text += std::to_string(m.currValue);
        text += ",\"rewards\":[";
        for (const Reward& r : m.rewards) {
            if (&r != &m.rewards.front()) text += ',';
            text += "{\"type\":";
            // The type is stored as its enum number, unlike the name used in the mission file, so
            // renumbering UpgradeType changes the meaning of text already saved.
            text += std::to_string(static_cast<int>(r.type));
            text += ",\"value\":";
            text += std::to_string(r.value);
            text += '}';
        }
        text += "],\"isComplete\":";
        text += m.isComplete ? "true" : "false";
        text += ",\"isClaim\":";
        text += m.isClaim ? "true" : "false";
        text += '}';
    }
    text += "]}";
    return text;
}

std::optional<MissionToday> MissionToday::FromJson(const std::string& text, std::string& error) {
    // With exceptions turned off, a text that cannot be parsed yields a discarded value, which the
    // next test turns into an ordinary error.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    const auto infors = json.find("Infors");
    if (infors == json.end() || !infors->is_array() ||
        infors->size() < DailyMissionData::SlotCount) {
        error = "field 'Infors' must be a list of " + std::to_string(DailyMissionData::SlotCount) +
                " missions";
        return std::nullopt;
    }
    MissionToday today;
    for (std::size_t i = 0; i < DailyMissionData::SlotCount; ++i) {
        const nlohmann::json& item = (*infors)[i];
        const std::string at = "Infors[" + std::to_string(i) + "]: ";
        DailyMissionInfor m;
        // Both helpers look up a member of item and so may run only once item is known to be an
        // object. They are strict about the type: 3.0 or "3" is no whole number, and 1 is no flag.
        auto whole = [&](const char* field, int& out) {
            const auto it = item.find(field);
            if (it == item.end() || !it->is_number_integer()) return false;
            out = it->get<int>();
            return true;
        };
        auto flag = [&](const char* field, bool& out) {
            const auto it = item.find(field);
            if (it == item.end() || !it->is_boolean()) return false;
            out = it->get<bool>();
            return true;
        };
        const auto desc = item.is_object() ? item.find("desc") : item.end();
        const auto rewards = item.is_object() ? item.find("rewards") : item.end();
        // The order matters: is_object comes first and short-circuits the lookups after it, and
        // desc and rewards are compared with end() before they are read. Progress is only required
        // not to be negative; it is not compared with the target.
        if (!item.is_object() || !whole("id", m.id) || desc == item.end() || !desc->is_string() ||
            !whole("targetValue", m.targetValue) || !whole("currValue", m.currValue) ||
            rewards == item.end() || !rewards->is_array() || !flag("isComplete", m.isComplete) ||
            !flag("isClaim", m.isClaim) || m.targetValue < 1 || m.currValue < 0) {
            error = at + "not a mission";
            return std::nullopt;
        }
        m.desc = desc->get<std::string>();
        for (const nlohmann::json& r : *rewards) {
            // Starting type at -1 makes a reward without a whole-number type fail the range test
            // below, while one without a usable value counts as 0.
            int type = -1, value = 0;
            const auto t = r.is_object() ? r.find("type") : r.end();
            const auto v = r.is_object() ? r.find("value") : r.end();
            if (t != r.end() && t->is_number_integer()) type = t->get<int>();
            if (v != r.end() && v->is_number_integer()) value = v->get<int>();
            // ChangeCard is the highest number accepted, so a booster kind numbered above it needs
            // this limit moved, or saved missions that pay it are refused. One bad reward rejects
            // the whole text, not just its mission.
            if (type < 0 || type > static_cast<int>(UpgradeType::ChangeCard) || value < 0) {
                error = at + "holds a reward that is not one";
                return std::nullopt;
            }
            m.rewards.push_back({static_cast<UpgradeType>(type), value});
        }
        today.Infors.push_back(std::move(m));
    }
    return today;
}

}  // namespace tilerise
