#include "engine/JsonFile.h"

#include "engine/Files.h"

namespace engine {

std::optional<nlohmann::json> ReadJsonObject(const std::filesystem::path& file,
                                             std::string& error) {
    const auto text = ReadFile(file);
    if (!text) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = file.string() + ": not a JSON object";
        return std::nullopt;
    }
    return json;
}

bool ReadNumberField(const nlohmann::json& object, const std::string& field, float& out,
                     std::string& error) {
    const auto it = object.find(field);
    if (it == object.end()) {
        error = "field '" + field + "' is missing";
        return false;
    }
    if (!it->is_number()) {
        error = "field '" + field + "' must be a number";
        return false;
    }
    out = it->get<float>();
    return true;
}

}  // namespace engine
