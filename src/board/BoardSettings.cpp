/*
 * Loads the board's tuning values from JSON, applies single overrides given as text, and checks
 * the ranges. Load reports the first problem with the file name and ends with Validate, so
 * settings it returns have passed the range checks. Set only parses, so Validate has to be run
 * again after overrides.
 */
#include "board/BoardSettings.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/JsonFile.h"

namespace tilerise {

namespace {
constexpr int kMaxGrid = 64;

// Accepts exactly "#" and six hex digits. "#FF8000" parses to 0xFF8000, and the shifts and byte
// casts split that into 255, 128 and 0.
bool ParseHexColor(const std::string& text, engine::Color& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    unsigned value = 0;
    auto [end, ec] = std::from_chars(text.data() + 1, text.data() + 7, value, 16);
    // from_chars stops quietly at the first bad character, so the end position must be checked
    // too, or "#12FG00" would pass as 0x12F.
    if (ec != std::errc() || end != text.data() + 7) return false;
    out = engine::Color::FromRgb8(static_cast<std::uint8_t>(value >> 16),
                                  static_cast<std::uint8_t>(value >> 8),
                                  static_cast<std::uint8_t>(value));
    return true;
}

bool ParseInt(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be consumed: "12x", an empty string and a leading space or plus sign all
    // fail.
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseFloat(const std::string& text, float& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars also accepts "inf" and "nan", which the finite test turns away.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}
}  // namespace

// Stops at the first bad field, so error describes one problem at a time. Colours and achievement
// ids are not covered here; Load checks their shape.
bool BoardSettings::Validate(std::string& error) const {
    auto fail = [&](const char* field, const char* what) {
        error = std::string("field '") + field + "' " + what;
        return false;
    };
    // AddJointOfLengthBot can link four tiles side by side in the bottom row, so a narrower grid
    // could not hold its longest run.
    if (gridWidth < 4 || gridWidth > kMaxGrid)
        return fail("gridWidth", "must be an integer from 4 to 64");
    if (gridHeight < 2 || gridHeight > kMaxGrid)
        return fail("gridHeight", "must be an integer from 2 to 64");
    if (maxJointCount < 0) return fail("maxJointCount", "must be 0 or more");
    // Infinity is greater than zero, so the finite test is what keeps it out.
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    if (!positive(newRowDelta)) return fail("newRowDelta", "must be a positive number of seconds");
    if (!positive(deltaToMergeHolding)) return fail("deltaToMergeHolding", "must be positive");
    if (!positive(deltaToMergeReleasing)) return fail("deltaToMergeReleasing", "must be positive");
    if (!positive(deltaToMoveFree)) return fail("deltaToMoveFree", "must be positive");
    // Cell divides by moveSpeed to get travel times, so zero must not get through.
    if (!positive(moveSpeed)) return fail("moveSpeed", "must be positive");
    return true;
}

// At most one of the two pointers is set, which picks the parser; if both stay null the name is
// unknown. A range error such as gridWidth "-3" is accepted here and found only by Validate.
bool BoardSettings::Set(const std::string& field, const std::string& value, std::string& error) {
    int* intField = field == "gridWidth"       ? &gridWidth
                    : field == "gridHeight"    ? &gridHeight
                    : field == "maxJointCount" ? &maxJointCount
                                               : nullptr;
    float* floatField = field == "newRowDelta"             ? &newRowDelta
                        : field == "deltaToMergeHolding"   ? &deltaToMergeHolding
                        : field == "deltaToMergeReleasing" ? &deltaToMergeReleasing
                        : field == "deltaToMoveFree"       ? &deltaToMoveFree
                        : field == "moveSpeed"             ? &moveSpeed
                                                           : nullptr;
    if (intField) {
        if (ParseInt(value, *intField)) return true;
        error = "'" + field + "' needs an integer, not '" + value + "'";
        return false;
    }
    if (floatField) {
        if (ParseFloat(value, *floatField)) return true;
        error = "'" + field + "' needs a number, not '" + value + "'";
        return false;
    }
    error = "unknown board setting '" + field + "'";
    return false;
}

std::optional<BoardSettings> BoardSettings::Load(const std::filesystem::path& file,
                                                 std::string& error) {
    const std::string name = file.string();
    const std::optional<nlohmann::json> read = engine::ReadJsonObject(file, error);
    if (!read) return std::nullopt;
    const nlohmann::json& json = *read;
    // The defaults in the struct do not stand in for missing fields: every field read below is
    // required.
    BoardSettings s;
    auto fail = [&](const std::string& field, const std::string& what) {
        error = name + ": field '" + field + "' " + what;
        return std::nullopt;
    };
    for (auto [field, target] :
         {std::pair{"gridWidth", &s.gridWidth}, std::pair{"gridHeight", &s.gridHeight},
          std::pair{"maxJointCount", &s.maxJointCount}}) {
        const auto it = json.find(field);
        if (it == json.end()) return fail(field, "is missing");
        // A value written as 6.0 is a float in JSON and is refused.
        if (!it->is_number_integer()) return fail(field, "must be an integer");
        const auto v = it->get<long long>();
        // Keeps the narrowing to int exact: 5000000000 is stopped here. The real limits are
        // applied by Validate at the end.
        if (v < -1000000 || v > 1000000) return fail(field, "is out of range");
        *target = static_cast<int>(v);
    }
    for (auto [field, target] :
         {std::pair{"newRowDelta", &s.newRowDelta},
          std::pair{"deltaToMergeHolding", &s.deltaToMergeHolding},
          std::pair{"deltaToMergeReleasing", &s.deltaToMergeReleasing},
          std::pair{"deltaToMoveFree", &s.deltaToMoveFree}, std::pair{"moveSpeed", &s.moveSpeed}}) {
        std::string what;
        if (!engine::ReadNumberField(json, field, *target, what)) {
            error = name + ": " + what;
            return std::nullopt;
        }
    }
    const auto ids = json.find("achievementIds");
    // The type is tested before the size, because other JSON types can report a size too. Index 0
    // belongs to merged value 11 and index 5 to 16.
    if (ids == json.end() || !ids->is_array() || ids->size() != s.achievementIds.size())
        return fail("achievementIds", "must be a list of 6 ids (merged values 11 to 16)");
    for (std::size_t i = 0; i < s.achievementIds.size(); ++i) {
        if (!(*ids)[i].is_string()) return fail("achievementIds", "must hold strings");
        s.achievementIds[i] = (*ids)[i].get<std::string>();
    }
    const auto colors = json.find("tileColors");
    if (colors == json.end() || !colors->is_array() || colors->size() != 16)
        return fail("tileColors", "must be a list of 16 colours (values 1 to 16)");
    for (const auto& c : *colors) {
        engine::Color color;
        if (!c.is_string() || !ParseHexColor(c.get<std::string>(), color))
            return fail("tileColors", "must hold colours written as \"#RRGGBB\"");
        // Appended in file order, so the colour for value v is at index v - 1.
        s.tileColors.push_back(color);
    }
    // Validate knows only field names, so its message goes into a separate string and gets the
    // file name in front.
    std::string rangeError;
    if (!s.Validate(rangeError)) {
        error = name + ": " + rangeError;
        return std::nullopt;
    }
    return s;
}

}  // namespace tilerise
