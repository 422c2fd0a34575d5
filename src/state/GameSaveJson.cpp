#include "state/GameSaveJson.h"

namespace tilerise {

nlohmann::ordered_json GameSaveJson::ToJson(const GameSave&) {
    return {};
}
nlohmann::ordered_json GameSaveJson::ToJson(const GameState&) {
    return {};
}
nlohmann::ordered_json GameSaveJson::ToJson(const GameState::CellState&) {
    return {};
}
GameSave GameSaveJson::SaveFromJson(const nlohmann::json&) {
    return {};
}
GameState GameSaveJson::StateFromJson(const nlohmann::json&) {
    return {};
}
std::string GameSaveJson::Serialize(const GameSave&) {
    return {};
}

}  // namespace tilerise
