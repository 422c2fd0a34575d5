/*
 * Turns a bot game's record into a JSON object and back, with each field under its own name as the
 * key. A key renamed in one function must be renamed in the other, or its value is silently lost
 * on the way back.
 */
#include "GameRecord.h"

namespace tilerise::bots {

nlohmann::ordered_json ToJson(const GameRecord& r) {
    // ordered_json keeps the keys in the order listed here, where the plain json type would sort
    // them.
    return {{"bot", r.bot},
            {"mode", r.mode},
            {"seed", r.seed},
            {"end", r.end},
            {"seconds", r.seconds},
            {"frames", r.frames},
            {"score", r.score},
            {"bestTile", r.bestTile},
            {"sixteens", r.sixteens},
            {"merges", r.merges},
            {"moves", r.moves},
            {"penalties", r.penalties},
            {"rows", r.rows},
            {"boostersUsed", r.boostersUsed},
            {"levelIndex", r.levelIndex},
            {"rewardPoints", r.rewardPoints},
            {"endColumns", r.endColumns},
            {"endRows", r.endRows},
            {"errors", r.errors},
            {"firstError", r.firstError}};
}

// A missing key takes the default given on its line; a value of an incompatible type, or a `j`
// that is not an object, throws.
GameRecord GameRecordFromJson(const nlohmann::json& j) {
    GameRecord r;
    r.bot = j.value("bot", "");
    r.mode = j.value("mode", "");
    r.seed = j.value("seed", 0u);
    // Without the key this gives an empty string, not the struct's own "timeLimit".
    r.end = j.value("end", "");
    r.seconds = j.value("seconds", 0.0);
    r.frames = j.value("frames", std::uint64_t{0});
    r.score = j.value("score", 0);
    r.bestTile = j.value("bestTile", 0);
    r.sixteens = j.value("sixteens", 0);
    r.merges = j.value("merges", 0);
    r.moves = j.value("moves", 0);
    r.penalties = j.value("penalties", 0);
    r.rows = j.value("rows", 0);
    r.boostersUsed = j.value("boostersUsed", std::array<int, 4>{});
    r.levelIndex = j.value("levelIndex", 0);
    r.rewardPoints = j.value("rewardPoints", 0);
    r.endColumns = j.value("endColumns", std::vector<int>{});
    r.endRows = j.value("endRows", 0);
    r.errors = j.value("errors", 0);
    r.firstError = j.value("firstError", "");
    return r;
}

}  // namespace tilerise::bots
