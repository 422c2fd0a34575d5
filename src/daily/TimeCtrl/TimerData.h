#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tilerise {

// A counter that goes back to `refreshValue` when a new calendar day begins.
struct DailyRefreshInt {
    std::string key;
    int refreshValue = 0;
};

// The same for a floating-point value.
struct DailyRefreshFloat {
    std::string key;
    float refreshValue = 0.0f;
};

// Seconds that run down in real time, also while the app is closed. With `isInitDefault` a
// device that never saved it starts full, at `allSeconds`; otherwise expired, at 0.
struct Countdown {
    std::string key;
    float allSeconds = 0.0f;
    bool isInitDefault = false;
};

// The time controller's configured entries, as data/timers.json holds them.
struct TimerData {
    // Load the values at creation and save them on every change.
    bool isAutoSaveLoad = true;
    std::vector<DailyRefreshInt> intDailyRefreshes;
    std::vector<DailyRefreshFloat> floatDailyRefreshes;
    std::vector<Countdown> countdowns;

    // Reads and validates the file; on failure `error` names the file, the entry and the field.
    // Two entries of one list with the same key are an error.
    static std::optional<TimerData> Load(const std::filesystem::path& file, std::string& error);
    // The same for a JSON value; `error` then names the entry and the field.
    static std::optional<TimerData> FromJson(const nlohmann::json& json, std::string& error);

    const DailyRefreshInt* FindInt(const std::string& key) const;
    const DailyRefreshFloat* FindFloat(const std::string& key) const;
    const Countdown* FindCountdown(const std::string& key) const;
};

}  // namespace tilerise
