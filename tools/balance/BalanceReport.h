#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameRecord.h"

namespace tilerise::balance {

// The spread of one figure over a group's games.
struct Spread {
    double p5 = 0, q1 = 0, median = 0, q3 = 0, p95 = 0, min = 0, max = 0, mean = 0;
};
// Percentiles by linear interpolation between the sorted values; all zero for no values.
Spread SpreadOf(std::vector<double> values);

// What the report measures of each game, in the order it shows them.
struct Figure {
    const char* key;
    const char* label;
    double (*of)(const bots::GameRecord&);
};
const std::vector<Figure>& Figures();

// How fast the games ran.
struct Speed {
    int games = 0;
    double gameSeconds = 0.0;
    double cpuSeconds = 0.0;
    double wallSeconds = 0.0;
};

// The report: per mode and bot the spread of every figure, how the games ended, which top-row
// columns were filled at the end and after how many rows; then every game's record.
nlohmann::ordered_json MakeReport(const std::vector<bots::GameRecord>& games,
                                  const nlohmann::ordered_json& settings, const Speed& speed);

// The headline: per bot, the median score and game length of every mode, and whether each
// mode is harder than the one before it (shorter games and lower scores).
std::string HeadlineTable(const nlohmann::ordered_json& report);

}  // namespace tilerise::balance
