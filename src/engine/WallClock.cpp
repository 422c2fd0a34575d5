/*
 * Answers clock questions from the system clock and the C library's time zone rules. UtcOffsetAt
 * goes through localtime_r and ToUtc back through mktime, each for the moment it is given, so a
 * summer date asked about in winter gets the summer offset.
 */
#include "engine/WallClock.h"

#include <ctime>

namespace engine {

using namespace std::chrono;

WallClock::UtcTime SystemWallClock::UtcNow() const {
    return system_clock::now();
}

seconds SystemWallClock::UtcOffsetAt(UtcTime moment) const {
    const std::time_t t = system_clock::to_time_t(time_point_cast<system_clock::duration>(moment));
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return seconds(0);
    return seconds(tm.tm_gmtoff);
}

WallClock::UtcTime SystemWallClock::ToUtc(LocalTime local) const {
    // floor rounds down even before 1970, so the time of day is never negative: one hour before
    // the epoch is day -1, 23:00.
    const auto day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss<Duration> time{local - day};
    std::tm tm{};
    tm.tm_year = static_cast<int>(date.year()) - 1900;
    tm.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    tm.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    tm.tm_hour = static_cast<int>(time.hours().count());
    tm.tm_min = static_cast<int>(time.minutes().count());
    tm.tm_sec = static_cast<int>(time.seconds().count());
    tm.tm_isdst = -1;  // let the zone's rules decide
    const std::time_t t = std::mktime(&tm);
    // A date the C library cannot place takes the offset of now.
    if (t == static_cast<std::time_t>(-1)) return UtcTime(local.time_since_epoch() - UtcOffset());
    // tm holds whole seconds only, so the fraction is added back here.
    return time_point_cast<Duration>(system_clock::from_time_t(t)) + time.subseconds();
}

WallClock::LocalTime ManualWallClock::DefaultStart() {
    return local_days{year{2026} / January / 1} + hours{12};
}

}  // namespace engine
