#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tilerise {

// A local date and time in one fixed full pattern, the same whatever the player's language:
// "Wednesday, 23 December 2026 20:00:00" (day name, two-digit day, month name, four-digit
// year, 24-hour time).
class FullDateText {
  public:
    FullDateText() = delete;

    // Years 1 to 9999.
    static std::string Format(std::chrono::local_seconds time);
    // nullopt when the text is not in the pattern, names no real date or time, or names the
    // wrong day of the week.
    static std::optional<std::chrono::local_seconds> Parse(std::string_view text);
};

}  // namespace tilerise
