#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace tilerise::balance {

// The report as one HTML page with its charts drawn as inline SVG: a box chart per figure
// (the box from the first to the third quartile, the median across it, whiskers from the 5th
// to the 95th percentile), one row per mode and bot, and bars of where games ended. It loads
// nothing from anywhere.
std::string ReportHtml(const nlohmann::ordered_json& report);

}  // namespace tilerise::balance
