#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

// Reads a data file that must hold one JSON object. On failure `error` names the file and
// says whether it could not be read or was not a JSON object.
std::optional<nlohmann::json> ReadJsonObject(const std::filesystem::path& file, std::string& error);

// Reads a number that an object must hold; `error` says "field 'NAME' is missing" or "field
// 'NAME' must be a number".
bool ReadNumberField(const nlohmann::json& object, const std::string& field, float& out,
                     std::string& error);

// Reads a whole number from `low` to `high` that an object must hold; `error` says "field
// 'NAME' is missing" or "field 'NAME' must be a whole number from LOW to HIGH".
bool ReadIntField(const nlohmann::json& object, const std::string& field, int low, int high,
                  int& out, std::string& error);

}  // namespace engine
