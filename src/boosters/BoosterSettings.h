#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tilerise {

// The boosters' tuning values, read from data/boosters.json.
struct BoosterSettings {
    // Seconds a tile must be held for the long-press bomb where touches carry no pressure.
    float deleteRowHoldTime = 2.0f;
    // Touch pressure at which the long-press bomb fires where touches carry pressure.
    float deleteRowPressure = 0.8f;
    // Seconds the long-press bomb rests after three uses.
    float deleteRowCooldown = 30.0f;
    // Seconds one stop-timer keeps the row timer still.
    float freezeTimerDuration = 35.0f;

    // Reads and validates the file; on failure `error` names the file and the field.
    static std::optional<BoosterSettings> Load(const std::filesystem::path& file,
                                               std::string& error);
    // Checks every range; `error` names the first field out of range.
    bool Validate(std::string& error) const;
};

}  // namespace tilerise
