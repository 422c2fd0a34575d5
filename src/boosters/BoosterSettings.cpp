/*
 * Loads the booster tuning values from JSON and refuses a file with an unusable one. Load starts
 * from the defaults, reads the four fields into a local object and runs Validate on the result, so
 * a caller gets either a complete, range-checked set or nullopt with an error text.
 */
#include "boosters/BoosterSettings.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/JsonFile.h"

namespace tilerise {

// Stops at the first bad field; `error` is left alone when all pass.
bool BoosterSettings::Validate(std::string& error) const {
    auto fail = [&](const char* field, const char* what) {
        error = std::string("field '") + field + "' " + what;
        return false;
    };
    // The lower bound is excluded and the upper included: for 0 to 60, 0 fails and 60 passes. NaN
    // and infinity fail the isfinite test.
    auto within = [](float v, float lo, float hi) { return std::isfinite(v) && v > lo && v <= hi; };
    if (!within(deleteRowHoldTime, 0.0f, 60.0f))
        return fail("deleteRowHoldTime", "must be more than 0 and at most 60 seconds");
    if (!within(deleteRowPressure, 0.0f, 1000.0f))
        return fail("deleteRowPressure", "must be a positive pressure");
    // Tested without `within` because 0 is allowed here and means no rest at all.
    if (!(std::isfinite(deleteRowCooldown) && deleteRowCooldown >= 0.0f &&
          deleteRowCooldown <= 3600.0f))
        return fail("deleteRowCooldown", "must be from 0 to 3600 seconds");
    // The countdown keeps its remaining time within 0 … 100 seconds.
    if (!within(freezeTimerDuration, 0.0f, 100.0f))
        return fail("freezeTimerDuration", "must be more than 0 and at most 100 seconds");
    return true;
}

std::optional<BoosterSettings> BoosterSettings::Load(const std::filesystem::path& file,
                                                     std::string& error) {
    const std::string name = file.string();
    const std::optional<nlohmann::json> read = engine::ReadJsonObject(file, error);
    if (!read) return std::nullopt;
    const nlohmann::json& json = *read;
    BoosterSettings s;
    // Pairs each JSON key with the member it fills, so a new setting needs a line here and a range
    // in Validate.
    for (auto [field, target] : {std::pair{"deleteRowHoldTime", &s.deleteRowHoldTime},
                                 std::pair{"deleteRowPressure", &s.deleteRowPressure},
                                 std::pair{"deleteRowCooldown", &s.deleteRowCooldown},
                                 std::pair{"freezeTimerDuration", &s.freezeTimerDuration}}) {
        std::string what;
        if (!engine::ReadNumberField(json, field, *target, what)) {
            error = name + ": " + what;
            return std::nullopt;
        }
    }
    std::string rangeError;
    // Runs after all the fields are read, and the file name is put in front because Validate knows
    // only the field.
    if (!s.Validate(rangeError)) {
        error = name + ": " + rangeError;
        return std::nullopt;
    }
    return s;
}

}  // namespace tilerise
