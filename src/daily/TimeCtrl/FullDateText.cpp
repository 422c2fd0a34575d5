/*
 * Writes and reads local times as fixed English text, such as "Tuesday, 05 March 2024 09:07:03",
 * without using the system's locale. Parse consumes the text from front to back through small
 * helpers that each cut off what they matched, and refuses whatever Format would not have written
 * for a valid date.
 */
#include "daily/TimeCtrl/FullDateText.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace tilerise {
namespace {
using namespace std::chrono;

// Sunday comes first because weekday::c_encoding counts from 0 for Sunday.
constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// Reads exactly `digits` digits from the front of `text`.
bool TakeNumber(std::string_view& text, std::size_t digits, int& out) {
    if (text.size() < digits) return false;
    // Checked by hand because from_chars would accept a minus sign and would stop early at "5:"
    // without an error.
    for (std::size_t i = 0; i < digits; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    std::from_chars(text.data(), text.data() + digits, out);
    text.remove_prefix(digits);
    return true;
}

bool Take(std::string_view& text, std::string_view expected) {
    if (!text.starts_with(expected)) return false;
    text.remove_prefix(expected.size());
    return true;
}

// The index of the name `text` starts with, followed by `after`.
template <std::size_t N>
std::optional<unsigned> TakeName(std::string_view& text,
                                 const std::array<std::string_view, N>& names,
                                 std::string_view after) {
    for (unsigned i = 0; i < N; ++i) {
        // Works on a copy, so `text` moves on only when both the name and what follows it match.
        std::string_view rest = text;
        if (Take(rest, names[i]) && Take(rest, after)) {
            text = rest;
            return i;
        }
    }
    return std::nullopt;
}
}  // namespace

std::string FullDateText::Format(local_seconds time) {
    const local_days day = floor<days>(time);
    const year_month_day date{day};
    // The floor above makes this difference 0 to 86399 seconds, for times before 1970 too.
    const hh_mm_ss<seconds> clock{time - day};
    char text[80];
    // The names come from string literals, so data() ends in a null character as %s needs.
    std::snprintf(text, sizeof text, "%s, %02u %s %04d %02d:%02d:%02d",
                  kDayNames[weekday{day}.c_encoding()].data(), static_cast<unsigned>(date.day()),
                  kMonthNames[static_cast<unsigned>(date.month()) - 1].data(),
                  static_cast<int>(date.year()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::optional<local_seconds> FullDateText::Parse(std::string_view text) {
    int d = 0, y = 0, h = 0, m = 0, s = 0;
    const std::optional<unsigned> dayName = TakeName(text, kDayNames, ", ");
    if (!dayName || !TakeNumber(text, 2, d) || !Take(text, " ")) return std::nullopt;
    const std::optional<unsigned> month = TakeName(text, kMonthNames, " ");
    if (!month || !TakeNumber(text, 4, y) || !Take(text, " ") || !TakeNumber(text, 2, h) ||
        !Take(text, ":") || !TakeNumber(text, 2, m) || !Take(text, ":") ||
        !TakeNumber(text, 2, s) || !text.empty())
        return std::nullopt;
    const year_month_day date{year{y}, std::chrono::month{*month + 1},
                              std::chrono::day{static_cast<unsigned>(d)}};
    // Must come before the conversion to local_days, which would turn 30 February 2024 into 1
    // March. Year 0000 is refused separately, since chrono takes it as valid.
    if (y < 1 || !date.ok() || h > 23 || m > 59 || s > 59) return std::nullopt;
    const local_days day{date};
    // The day name must fit the date: "Monday, 05 March 2024" is refused, as that day was a
    // Tuesday.
    if (weekday{day}.c_encoding() != *dayName) return std::nullopt;
    return day + hours{h} + minutes{m} + seconds{s};
}

}  // namespace tilerise
