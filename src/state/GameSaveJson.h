#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "board/GameState.h"
#include "state/GameSave.h"

namespace tilerise {

// The JSON form of the save record, as the save file holds it: members in declaration order,
// nested records in theirs. Reading takes each field present, keeps the default of a missing
// one and ignores names it does not know; a value of the wrong kind keeps the default and logs
// a warning, and out-of-range values are brought to the nearest sound one.
class GameSaveJson {
  public:
    GameSaveJson() = delete;

    static nlohmann::ordered_json ToJson(const GameSave& save);
    static nlohmann::ordered_json ToJson(const GameState& state);
    static nlohmann::ordered_json ToJson(const GameState::CellState& cell);

    // `json` must be an object; anything else yields the defaults. A missing field keeps the
    // value it has in `fresh` (a new record).
    static GameSave SaveFromJson(const nlohmann::json& json, const GameSave& fresh = GameSave{});
    static GameState StateFromJson(const nlohmann::json& json);

    // The exact bytes of the save file.
    static std::string Serialize(const GameSave& save);

  private:
    template <class Save, class Visit>
    static void VisitFields(Save& save, Visit&& visit);
};

}  // namespace tilerise
