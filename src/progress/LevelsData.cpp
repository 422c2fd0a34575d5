/*
 * Turns text into the rungs of the level ladder, from a JSON file or from a short comma-separated
 * list. Both ways stop at the first bad rung, so a caller gets a complete ladder of at least one
 * rung or nullopt, with no partial list between. They share the score limit and the reward
 * spellings of LevelsControl. Neither compares one rung with another, so required scores may
 * repeat or fall.
 */
#include "progress/LevelsData.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/JsonFile.h"

namespace tilerise {

std::optional<std::vector<LevelsControl::LevelRequirement>> LevelsData::Load(
    const std::filesystem::path& file, std::string& error) {
    const std::string name = file.string();
    const std::optional<nlohmann::json> read = engine::ReadJsonObject(file, error);
    if (!read) return std::nullopt;
    const auto rungs = read->find("rungs");
    if (rungs == read->end() || !rungs->is_array() || rungs->empty()) {
        error = name + ": field 'rungs' must be a list of at least one rung";
        return std::nullopt;
    }
    std::vector<LevelsControl::LevelRequirement> out;
    // The place in the file becomes the rung's index, and messages count the same way: a bad
    // second rung is reported as rungs[1].
    for (std::size_t i = 0; i < rungs->size(); ++i) {
        const nlohmann::json& rung = (*rungs)[i];
        const std::string at = name + ": rungs[" + std::to_string(i) + "]";
        if (!rung.is_object()) {
            error = at + " must be an object";
            return std::nullopt;
        }
        LevelsControl::LevelRequirement r;
        std::string what;
        if (!engine::ReadIntField(rung, "requiredScore", 0, MaxRequiredScore, r.requiredScore,
                                  what)) {
            error = at + ": " + what;
            return std::nullopt;
        }
        const auto reward = rung.find("reward");
        // The is_string test has to come before get, which throws on a JSON value of another type.
        // A missing field, a non-text value and an unknown name all end as an empty `kind`.
        const std::optional<LevelsControl::LevelReward> kind =
            reward != rung.end() && reward->is_string()
                ? LevelsControl::RewardFromName(reward->get<std::string>())
                : std::nullopt;
        if (!kind) {
            error = at +
                    ": field 'reward' must be one of WildCard1x, TimePause1x, DeleteRow1x, "
                    "CurrentScoreDouble, ChangeCard1x";
            return std::nullopt;
        }
        r.reward = *kind;
        if (const auto description = rung.find("description"); description != rung.end()) {
            if (!description->is_string()) {
                error = at + ": field 'description' must be a text";
                return std::nullopt;
            }
            r.description = description->get<std::string>();
        }
        out.push_back(std::move(r));
    }
    return out;
}

std::optional<std::vector<LevelsControl::LevelRequirement>> LevelsData::ParseList(
    const std::string& text, std::string& error) {
    std::vector<LevelsControl::LevelRequirement> out;
    std::size_t start = 0;
    // With `<=`, empty text and a trailing comma still give one last empty item, which the number
    // check refuses. For "100,250" `start` goes 0, 4, 8 and the loop ends, as 8 is past the size
    // of 7.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, comma - start);
        const std::size_t colon = item.find(':');
        const std::string score = item.substr(0, colon);
        LevelsControl::LevelRequirement r;
        const auto [end, ec] =
            std::from_chars(score.data(), score.data() + score.size(), r.requiredScore);
        // from_chars stops at the first character that is no digit, so the `end` test is what
        // refuses "12x".
        if (score.empty() || ec != std::errc() || end != score.data() + score.size() ||
            r.requiredScore < 0 || r.requiredScore > MaxRequiredScore) {
            error = "levels: '" + item + "' must start with a whole number from 0 to " +
                    std::to_string(MaxRequiredScore);
            return std::nullopt;
        }
        if (colon != std::string::npos) {
            const auto reward = LevelsControl::RewardFromName(item.substr(colon + 1));
            if (!reward) {
                error = "levels: '" + item + "' names no reward";
                return std::nullopt;
            }
            r.reward = *reward;
        }
        out.push_back(r);
        start = comma + 1;
    }
    return out;
}

}  // namespace tilerise
