#include "daily/TimeCtrl/TimeController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>

#include "daily/TimeCtrl/FullDateText.h"
#include "engine/Log.h"

namespace tilerise {
namespace {
using namespace std::chrono;
using LocalTime = engine::WallClock::LocalTime;
using UtcTime = engine::WallClock::UtcTime;

// Key names in the store: changing one cuts off whatever was saved under it. An entry with the key
// "A" uses "daily_int_A" for its value and "daily_int_A_default" for the device's override.
const std::string kLastDayOfYear = "last_day_of_year";
const std::string kLastTimeTicks = "last_time_ticks";
const std::string kRegisterGameDate = "register_game_date";
const std::string kIntPrefix = "daily_int_";
const std::string kFloatPrefix = "daily_float_";
const std::string kCountdownPrefix = "countdown_";
const std::string kDefaultSuffix = "_default";

// "last_time_ticks" counts 100-nanosecond ticks from midnight, 1 January of year 1.
using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;
// 719162 days lie between 1 January of year 1 and 1 January 1970; at 864000000000 ticks a day they
// make this number.
constexpr std::int64_t kTicksAtUnixEpoch = 621355968000000000LL;
// The last tick of 31 December 9999.
constexpr std::int64_t kMaxTicks = 3155378975999999999LL;

std::int64_t TicksOf(LocalTime time) {
    return floor<Ticks>(time.time_since_epoch()).count() + kTicksAtUnixEpoch;
}

// 1 to 366.
int DayOfYear(LocalTime time) {
    // 1 February is 31 days after 1 January, plus 1, so it gives 32.
    const local_days day = floor<days>(time);
    const year_month_day date{day};
    return static_cast<int>((day - local_days{date.year() / January / 1}).count()) + 1;
}

// Accepts only a plain number that fills the whole text: an empty text, "12x" or a leading space
// gives nullopt. The range check also keeps the later subtraction from overflowing.
std::optional<std::int64_t> ParseTicks(const std::string& text) {
    std::int64_t ticks = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    if (ec != std::errc() || end != text.data() + text.size() || ticks < 0 || ticks > kMaxTicks)
        return std::nullopt;
    return ticks;
}

// Keeps the first entry of each key; creation goes on without the others.
template <class Entry>
void DropRepeatedKeys(std::vector<Entry>& entries, const char* list) {
    std::set<std::string> seen;
    std::erase_if(entries, [&](const Entry& e) {
        if (seen.insert(e.key).second) return false;
        engine::Log::Error(std::string("Two time controller entries in ") + list +
                           " have the key \"" + e.key + "\"; the second is left out.");
        return true;
    });
}

template <class Map>
auto* Lookup(Map& map, const std::string& key, const char* kind) {
    const auto it = map.find(key);
    if (it == map.end()) {
        engine::Log::Error(std::string("There is no ") + kind + " with the key \"" + key + "\"!");
        return static_cast<decltype(&it->second)>(nullptr);
    }
    return &it->second;
}
}  // namespace

TimeController::TimeController(const TimerData& data, engine::PreferenceStore& preferences,
                               const engine::WallClock& wallClock,
                               engine::RoutineScheduler& scheduler)
    : data_(data),
      preferences_(preferences),
      wallClock_(wallClock),
      routines_(std::make_unique<engine::RoutineRunner>(scheduler)) {
    // Repeats go before the maps are filled, so that each list entry has a value of its own. A
    // second countdown entry with the same key would otherwise take the elapsed time off twice in
    // one tick.
    DropRepeatedKeys(data_.intDailyRefreshes, "intDailyRefreshes");
    DropRepeatedKeys(data_.floatDailyRefreshes, "floatDailyRefreshes");
    DropRepeatedKeys(data_.countdowns, "countdowns");
    for (const DailyRefreshInt& e : data_.intDailyRefreshes)
        TimerDailyRefreshIntDic.try_emplace(e.key, e.refreshValue);
    for (const DailyRefreshFloat& e : data_.floatDailyRefreshes)
        TimerDailyRefreshFloatDic.try_emplace(e.key, e.refreshValue);
    for (const Countdown& c : data_.countdowns)
        TimerCountdownDic.try_emplace(c.key, c.isInitDefault ? c.allSeconds : 0.0f);
    if (data_.isAutoSaveLoad) LoadTimerData();
    routines_->Start(CalculateCountdown(), "_CalculateCountdown");
}

TimeController::~TimeController() {
    // The routine and the save subscriptions go before the values they read.
    routines_.reset();
    saveOnChange_.clear();
}

engine::ObservableInt* TimeController::GetIntDailyRefresh(const std::string& key) {
    return Lookup(TimerDailyRefreshIntDic, key, "daily integer");
}

engine::ObservableFloat* TimeController::GetFloatDailyRefresh(const std::string& key) {
    return Lookup(TimerDailyRefreshFloatDic, key, "daily float");
}

engine::ObservableFloat* TimeController::GetCountdown(const std::string& key) {
    return Lookup(TimerCountdownDic, key, "countdown");
}

// With a full length of 300 and 40 seconds left, the countdown becomes 300, or 340 with `isAdd`.
// The sum has no upper limit, and an unknown key changes nothing.
void TimeController::StartCountdown(const std::string& key, bool isAdd) {
    engine::ObservableFloat* countdown = GetCountdown(key);
    if (!countdown) return;
    float value = GetCountdownDefaultValue(key);
    if (isAdd) value += countdown->Value();
    countdown->Set(value);
    // Stored at once: a video is often the next thing on screen, and an app closed before the
    // next tick would otherwise forget the cool-down.
    if (data_.isAutoSaveLoad) SaveTimerData();
}

float TimeController::GetCountdownDefaultValue(const std::string& key) const {
    const Countdown* entry = data_.FindCountdown(key);
    return preferences_.GetFloat(kCountdownPrefix + key + kDefaultSuffix,
                                 entry ? entry->allSeconds : 0.0f);
}

// Only the stored override changes; a running countdown goes on as it was, and the next
// StartCountdown uses the new length.
void TimeController::SetCountdownDefaultValue(const std::string& key, float value) {
    preferences_.SetFloat(kCountdownPrefix + key + kDefaultSuffix, value);
}

int TimeController::GetIntDailyRefreshDefaultValue(const std::string& key) const {
    const DailyRefreshInt* entry = data_.FindInt(key);
    return preferences_.GetInt(kIntPrefix + key + kDefaultSuffix, entry ? entry->refreshValue : 0);
}

// Today's value stays as it is; the new start value comes in when a load finds another day or no
// stored value.
void TimeController::SetIntDailyRefreshDefaultValue(const std::string& key, int value) {
    preferences_.SetInt(kIntPrefix + key + kDefaultSuffix, value);
}

float TimeController::GetFloatDailyRefreshDefaultValue(const std::string& key) const {
    const DailyRefreshFloat* entry = data_.FindFloat(key);
    return preferences_.GetFloat(kFloatPrefix + key + kDefaultSuffix,
                                 entry ? entry->refreshValue : 0.0f);
}

void TimeController::SetFloatDailyRefreshDefaultValue(const std::string& key, float value) {
    preferences_.SetFloat(kFloatPrefix + key + kDefaultSuffix, value);
}

void TimeController::LoadTimerData() {
    const LocalTime now = wallClock_.LocalNow();
    // Never saved: every value keeps what creation gave it.
    if (!preferences_.HasKey(kLastDayOfYear)) return;
    // Only the day of the year counts, never the year.
    const bool sameDay = preferences_.GetInt(kLastDayOfYear, 0) == DayOfYear(now);
    for (const DailyRefreshFloat& e : data_.floatDailyRefreshes) {
        // With a start value of 3 and a stored 1, the same day gives 1 and another day gives 3.
        // The start value also stands in for a value that was never stored.
        const float start = GetFloatDailyRefreshDefaultValue(e.key);
        TimerDailyRefreshFloatDic.at(e.key).Set(
            sameDay ? preferences_.GetFloat(kFloatPrefix + e.key, start) : start);
    }
    for (const DailyRefreshInt& e : data_.intDailyRefreshes) {
        const int start = GetIntDailyRefreshDefaultValue(e.key);
        TimerDailyRefreshIntDic.at(e.key).Set(
            sameDay ? preferences_.GetInt(kIntPrefix + e.key, start) : start);
    }
    // The day and the time are always written together; without a readable time the
    // countdowns cannot know how long the app was closed, so they lose nothing.
    double elapsedSeconds = 0.0;
    if (const auto stored = ParseTicks(preferences_.GetString(kLastTimeTicks))) {
        elapsedSeconds = duration<double>(Ticks(TicksOf(now) - *stored)).count();
    } else if (!data_.countdowns.empty()) {
        engine::Log::Warning(
            "The time of the last timer save is missing or unreadable; the countdowns keep "
            "their stored values.");
    }
    for (const Countdown& c : data_.countdowns) {
        // The entry's own full length, not the device's override.
        const float fallback = c.isInitDefault ? c.allSeconds : 0.0f;
        const float stored = preferences_.GetFloat(kCountdownPrefix + c.key, fallback);
        // A clock set back makes the span negative: the countdown gets that time back.
        const double left = std::max(0.0, static_cast<double>(stored) - elapsedSeconds);
        // With 300 stored, 120 seconds away leave 180, 400 seconds leave 0, and a clock set back
        // by 60 gives 360.
        TimerCountdownDic.at(c.key).Set(static_cast<float>(left));
    }
}

// Writes every value, whichever one changed. The time stamp and the countdowns belong together: a
// load subtracts the time since the stamp from the stored seconds, so saving one without the other
// would make it take off too much or too little.
void TimeController::SaveTimerData() {
    const LocalTime now = wallClock_.LocalNow();
    preferences_.SetString(kLastTimeTicks, std::to_string(TicksOf(now)));
    preferences_.SetInt(kLastDayOfYear, DayOfYear(now));
    for (const DailyRefreshFloat& e : data_.floatDailyRefreshes)
        preferences_.SetFloat(kFloatPrefix + e.key, TimerDailyRefreshFloatDic.at(e.key).Value());
    for (const DailyRefreshInt& e : data_.intDailyRefreshes)
        preferences_.SetInt(kIntPrefix + e.key, TimerDailyRefreshIntDic.at(e.key).Value());
    for (const Countdown& c : data_.countdowns)
        preferences_.SetFloat(kCountdownPrefix + c.key, TimerCountdownDic.at(c.key).Value());
}

engine::Routine TimeController::CalculateCountdown() {
    // A subscription hands over the current value at once, so this saves everything now: the
    // stored day and time then describe this start-up.
    if (data_.isAutoSaveLoad) {
        for (auto& [key, value] : TimerDailyRefreshIntDic)
            saveOnChange_.push_back(value.Subscribe([this](int) { SaveTimerData(); }));
        for (auto& [key, value] : TimerDailyRefreshFloatDic)
            saveOnChange_.push_back(value.Subscribe([this](float) { SaveTimerData(); }));
    }
    if (TimerCountdownDic.empty()) co_return;
    UtcTime previous = wallClock_.UtcNow();
    for (;;) {
        co_await engine::UntilWallClock(wallClock_, previous, seconds(1));
        const UtcTime now = wallClock_.UtcNow();
        const double elapsed = duration<double>(now - previous).count();
        previous = now;
        // A clock set back while the game runs: count on from the new reading.
        if (elapsed < 0.0) continue;
        for (const Countdown& c : data_.countdowns) {
            engine::ObservableFloat& countdown = TimerCountdownDic.at(c.key);
            if (countdown.Value() <= 0.0f) continue;
            // Not clamped: an expiring countdown ends a little below 0.
            countdown.Set(static_cast<float>(countdown.Value() - elapsed));
            if (data_.isAutoSaveLoad) SaveTimerData();
        }
    }
}

std::chrono::local_seconds TimeController::GetRegisterDate() {
    // The text pattern has no fractions of a second; cutting them here makes the first answer
    // equal to what later calls read back.
    const local_seconds now = floor<seconds>(wallClock_.LocalNow());
    if (preferences_.HasKey(kRegisterGameDate)) {
        if (const auto stored = FullDateText::Parse(preferences_.GetString(kRegisterGameDate)))
            return *stored;
        engine::Log::Warning("The stored register date cannot be read; it becomes now.");
    }
    preferences_.SetString(kRegisterGameDate, FullDateText::Format(now));
    return now;
}

std::string TimeController::GetCountdownStr(float cd) {
    // Far beyond any countdown, and still exact in whole milliseconds.
    constexpr double kMaxSeconds = 1e12;
    // NaN fails the comparison with 0 and becomes 0, and positive infinity becomes the maximum, so
    // llround only gets a number it can represent.
    const double clamped = std::isfinite(cd) ? std::clamp(static_cast<double>(cd), 0.0, kMaxSeconds)
                                             : (cd > 0 ? kMaxSeconds : 0.0);
    // Rounding to milliseconds comes first and whole seconds are cut after it: 59.6 shows as
    // "00:59", while 59.9996 becomes 60000 ms and shows as "01:00".
    const auto span = milliseconds(std::llround(clamped * 1000.0));
    const long long totalHours = duration_cast<hours>(span).count();
    const int hoursPart = static_cast<int>(totalHours % 24);
    const int minutesPart = static_cast<int>(duration_cast<minutes>(span).count() % 60);
    const int secondsPart = static_cast<int>(duration_cast<seconds>(span).count() % 60);
    char text[40];
    // The hours of the day decide; a whole day and five minutes shows as "05:00".
    if (hoursPart != 0)
        std::snprintf(text, sizeof text, "%lld:%02d:%02d", totalHours, minutesPart, secondsPart);
    else
        std::snprintf(text, sizeof text, "%02d:%02d", minutesPart, secondsPart);
    return text;
}

}  // namespace tilerise
