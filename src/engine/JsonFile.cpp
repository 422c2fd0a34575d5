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

}  // namespace engine
