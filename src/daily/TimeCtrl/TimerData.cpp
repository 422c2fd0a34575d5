/*
 * Turns a JSON document into checked timer entries or a single error text, and finds entries by
 * key. Load reads the file and hands its content to FromJson, which runs ReadList for each of the
 * three lists; an EntryReader then checks the fields of one entry at a time. The first problem
 * ends the reading, so a caller gets complete data or none. The error text grows on the way out:
 * the reader puts the list and index in front, and Load the file.
 */
#include "daily/TimeCtrl/TimerData.h"

#include <cstdint>
#include <limits>
#include <map>

#include "engine/JsonFile.h"

namespace tilerise {
namespace {
using nlohmann::json;

// A year and a day: far beyond any cool-down, and still exact as a float of whole seconds.
constexpr double kMaxCountdownSeconds = 366.0 * 24 * 3600;

// Lives for one entry and refers to it and to the caller's error text without owning either. The
// reading methods return false once they have written the error and set `out` only on success,
// which lets callers chain them with &&.
struct EntryReader {
    const char* list;
    std::size_t index;
    const json& entry;
    std::string& error;

    bool Fail(const std::string& what) {
        error = std::string(list) + "[" + std::to_string(index) + "]: " + what;
        return false;
    }
    const json* Field(const char* name) {
        const auto it = entry.find(name);
        if (it == entry.end()) {
            Fail(std::string("field '") + name + "' is missing");
            return nullptr;
        }
        return &*it;
    }
    bool Key(std::string& out) {
        const json* v = Field("key");
        if (!v) return false;
        if (!v->is_string() || v->get<std::string>().empty())
            return Fail("field 'key' must be a text that is not empty");
        out = v->get<std::string>();
        return true;
    }
    bool Int(const char* name, int& out) {
        const json* v = Field(name);
        if (!v) return false;
        if (!v->is_number_integer())
            return Fail(std::string("field '") + name + "' must be a whole number");
        // Unsigned values are compared as unsigned: 18446744073709551615 read as a signed 64-bit
        // number would be -1 and would pass.
        const bool inRange = v->is_number_unsigned() ? v->get<std::uint64_t>() <= INT32_MAX
                                                     : v->get<std::int64_t>() >= INT32_MIN &&
                                                           v->get<std::int64_t>() <= INT32_MAX;
        if (!inRange)
            return Fail(std::string("field '") + name + "' must be a 32-bit whole number");
        out = static_cast<int>(v->get<std::int64_t>());
        return true;
    }
    bool Number(const char* name, double lo, double hi, const char* range, float& out) {
        const json* v = Field(name);
        if (!v) return false;
        if (!v->is_number()) return Fail(std::string("field '") + name + "' must be a number");
        const double value = v->get<double>();
        // Written as a negated test so that NaN, which fails both comparisons, is refused too.
        if (!(value >= lo && value <= hi))
            return Fail(std::string("field '") + name + "' must be " + range);
        out = static_cast<float>(value);
        return true;
    }
    bool Bool(const char* name, bool& out) {
        const json* v = Field(name);
        if (!v) return false;
        if (!v->is_boolean())
            return Fail(std::string("field '") + name + "' must be true or false");
        out = v->get<bool>();
        return true;
    }
};

// Reads one list of entries; a list that is not there is empty.
template <class Entry, class ReadEntry>
bool ReadList(const json& root, const char* list, std::vector<Entry>& out, std::string& error,
              ReadEntry&& readEntry) {
    const auto it = root.find(list);
    if (it == root.end()) return true;
    if (!it->is_array()) {
        error = std::string("field '") + list + "' must be a list";
        return false;
    }
    // Remembers the index at which each key first came, for the message: entries 0 and 2 sharing
    // "A" give "countdowns[2]: key 'A' is already used by entry 0".
    std::map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const json& item = (*it)[i];
        EntryReader reader{list, i, item, error};
        // The object check stands before the field reads, which look fields up by name.
        if (!item.is_object()) return reader.Fail("must be an object");
        Entry entry;
        if (!reader.Key(entry.key) || !readEntry(reader, entry)) return false;
        const auto [previous, fresh] = seen.emplace(entry.key, i);
        if (!fresh)
            return reader.Fail("key '" + entry.key + "' is already used by entry " +
                               std::to_string(previous->second));
        out.push_back(std::move(entry));
    }
    return true;
}

// The pointer goes into the vector, so it is good only while the list is unchanged and its owner
// lives. The first match wins.
template <class Entry>
const Entry* FindByKey(const std::vector<Entry>& entries, const std::string& key) {
    for (const Entry& e : entries)
        if (e.key == key) return &e;
    return nullptr;
}
}  // namespace

std::optional<TimerData> TimerData::FromJson(const json& root, std::string& error) {
    if (!root.is_object()) {
        error = "must be a JSON object";
        return std::nullopt;
    }
    TimerData data;
    // Without the field, the struct's default stays, which is true.
    if (const auto it = root.find("isAutoSaveLoad"); it != root.end()) {
        if (!it->is_boolean()) {
            error = "field 'isAutoSaveLoad' must be true or false";
            return std::nullopt;
        }
        data.isAutoSaveLoad = it->get<bool>();
    }
    // && stops at the first list that fails, so a later one cannot overwrite its error.
    const bool ok =
        ReadList(root, "intDailyRefreshes", data.intDailyRefreshes, error,
                 [](EntryReader& r, DailyRefreshInt& e) {
                     return r.Int("refreshValue", e.refreshValue);
                 }) &&
        ReadList(root, "floatDailyRefreshes", data.floatDailyRefreshes, error,
                 [](EntryReader& r, DailyRefreshFloat& e) {
                     // The limits are checked before the narrowing to float: 1e39 fits a double
                     // but no float, and is refused.
                     constexpr double kMax = std::numeric_limits<float>::max();
                     return r.Number("refreshValue", -kMax, kMax, "a number a float can hold",
                                     e.refreshValue);
                 }) &&
        ReadList(root, "countdowns", data.countdowns, error, [](EntryReader& r, Countdown& e) {
            // The text repeats kMaxCountdownSeconds by hand, 366 * 24 * 3600 = 31622400; change
            // both together.
            return r.Number("allSeconds", 0.0, kMaxCountdownSeconds, "from 0 to 31622400 seconds",
                            e.allSeconds) &&
                   r.Bool("isInitDefault", e.isInitDefault);
        });
    if (!ok) return std::nullopt;
    return data;
}

std::optional<TimerData> TimerData::Load(const std::filesystem::path& file, std::string& error) {
    const std::optional<json> root = engine::ReadJsonObject(file, error);
    if (!root) return std::nullopt;
    std::string what;
    std::optional<TimerData> data = FromJson(*root, what);
    if (!data) error = file.string() + ": " + what;
    return data;
}

const DailyRefreshInt* TimerData::FindInt(const std::string& key) const {
    return FindByKey(intDailyRefreshes, key);
}
const DailyRefreshFloat* TimerData::FindFloat(const std::string& key) const {
    return FindByKey(floatDailyRefreshes, key);
}
const Countdown* TimerData::FindCountdown(const std::string& key) const {
    return FindByKey(countdowns, key);
}

}  // namespace tilerise
