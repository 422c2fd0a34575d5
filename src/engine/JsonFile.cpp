/*
 * Loads a JSON object from a file and takes checked numbers out of it. A failure returns nothing
 * or false and sets `error`; `out` changes only on success, so a caller's default survives a bad
 * field. Field messages name the field but not the file.
 */
#include "engine/JsonFile.h"

#include <cmath>

#include "engine/Files.h"

namespace engine {

std::optional<nlohmann::json> ReadJsonObject(const std::filesystem::path& file,
                                             std::string& error) {
    const auto text = ReadFile(file);
    if (!text) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next check catches.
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

bool ReadIntField(const nlohmann::json& object, const std::string& field, int low, int high,
                  int& out, std::string& error) {
    const auto it = object.find(field);
    if (it == object.end()) {
        error = "field '" + field + "' is missing";
        return false;
    }
    // 3.0 is a whole number; 3.5, "3" and 1e12 are not.
    const bool whole =
        it->is_number_integer() ||
        (it->is_number_float() && std::nearbyint(it->get<double>()) == it->get<double>());
    // The range is compared as a double, which holds every int exactly. A value such as 1e12
    // passes as whole but is refused here, before the cast to int that it would overflow.
    const double value = whole ? it->get<double>() : 0.0;
    if (!whole || value < low || value > high) {
        error = "field '" + field + "' must be a whole number from " + std::to_string(low) +
                " to " + std::to_string(high);
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

}  // namespace engine
