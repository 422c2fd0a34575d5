/*
 * Preferences live in a map in memory, which is loaded from one JSON file at construction and
 * written back through a background writer. The setters change only the map and mark the store
 * dirty; Save hands a serializing callback to the writer and clears the mark, and Flush also waits
 * for the writer. Parse and Serialize are the two directions of the same format, an object with
 * the sections "int", "float" and "string", so a change to one needs the matching change to the
 * other.
 */
#include "engine/PreferenceStore.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {

using nlohmann::json;

// The callback holds its own copy of the path and so does not depend on the store. The writer is
// built from file_, which must therefore stay declared before it.
PreferenceStore::PreferenceStore(std::filesystem::path file)
    : file_(std::move(file)), writer_(file_, [path = file_](const WriteReport& report) {
          if (report.ok)
              Log::Info("Preferences are saved to " + path.string() + " again");
          else
              Log::Error("Could not save preferences: " + report.error);
      }) {
    // Another store of this process may still be writing the file.
    BackgroundWriter::FlushFile(file_);
    std::error_code ec;
    // The link itself is looked at, not its target, so a dangling link counts as present and is
    // moved aside below as unreadable. A file that is missing gives an empty store without a
    // message.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) return;
    const auto bytes = ReadFile(file_);
    std::vector<std::string> dropped;
    if (bytes && Parse(*bytes, entries_, &dropped)) {
        // Loading does not mark the store dirty, so a dropped entry stays in the file until a
        // later save replaces it.
        for (const std::string& key : dropped)
            Log::Warning("Preference \"" + key + "\" in " + file_.string() +
                         " holds no value a float can keep; using its default");
        return;
    }
    entries_.clear();
    // The damaged file has to leave its path before the first save, which would otherwise replace
    // it and lose its contents.
    const auto aside = MoveAside(file_);
    Log::Error("Preference file " + file_.string() + " could not be read; kept as " +
               (aside ? aside->string() : std::string("(rename failed)")) +
               ", starting with empty preferences");
}

// Fills `out` only when the whole document is accepted; a failure halfway leaves it as it was.
// `dropped`, however, may already have received names by then.
bool PreferenceStore::Parse(const std::string& bytes, std::map<std::string, Value>& out,
                            std::vector<std::string>* dropped) {
    // The last argument turns exceptions off: malformed text comes back as a discarded value.
    const json doc = json::parse(bytes, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    std::map<std::string, Value> result;
    for (const auto& [section, entries] : doc.items()) {
        if (!entries.is_object()) return false;
        for (const auto& [key, value] : entries.items()) {
            if (section == "int" && value.is_number_integer()) {
                const auto v = value.get<long long>();
                // Unlike a float out of range, an integer out of range, such as 2147483648,
                // rejects the whole file.
                if (v < INT32_MIN || v > INT32_MAX) return false;
                result[key] = static_cast<int>(v);
            } else if (section == "float" && (value.is_number() || value.is_null())) {
                // Too large for a float (it would become infinity and be written back as
                // null), or such a null from an earlier build: that entry alone goes.
                const double v = value.is_null() ? NAN : value.get<double>();
                // The test is written as a negation because any comparison with NaN is false; this
                // way NaN is dropped along with values like 1e39.
                if (!(std::fabs(v) <= std::numeric_limits<float>::max())) {
                    if (dropped) dropped->push_back(key);
                    continue;
                }
                result[key] = static_cast<float>(v);
            } else if (section == "string" && value.is_string()) {
                result[key] = value.get<std::string>();
            } else {
                return false;
            }
        }
    }
    out = std::move(result);
    return true;
}

// The three sections are written even when empty. A float is widened to double, so 0.1f appears as
// 0.10000000149011612, and Parse narrows it back to exactly the same float.
std::string PreferenceStore::Serialize() const {
    json doc = {{"int", json::object()}, {"float", json::object()}, {"string", json::object()}};
    for (const auto& [key, value] : entries_) {
        if (const int* i = std::get_if<int>(&value))
            doc["int"][key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            doc["float"][key] = *f;
        else
            doc["string"][key] = std::get<std::string>(value);
    }
    return doc.dump(1);
}

// An entry of another kind counts as absent: after SetFloat("x", 2.0f), GetInt("x") gives the
// default, not 2. The other getters follow the same rule.
int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    if (const int* i = std::get_if<int>(&it->second)) return *i;
    return defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    if (const float* f = std::get_if<float>(&it->second)) return *f;
    return defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key,
                                       const std::string& defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    if (const std::string* s = std::get_if<std::string>(&it->second)) return *s;
    return defaultValue;
}

void PreferenceStore::Set(const std::string& key, Value value) {
    // One look in the map, for a change and a new entry alike.
    const auto it = entries_.lower_bound(key);
    if (it != entries_.end() && it->first == key) {
        // An equal value leaves the store clean and so causes no write. The variant compares the
        // kind as well, so an int 1 does replace a float 1.0f.
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        entries_.emplace_hint(it, key, std::move(value));
    }
    dirty_ = true;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    Set(key, value);
}
void PreferenceStore::SetFloat(const std::string& key, float value) {
    // Besides having no JSON number, NaN is unequal to itself, so Set would mark the store dirty
    // again at each call.
    if (!std::isfinite(value)) {
        Log::Warning("Preference \"" + key + "\" cannot hold " + std::to_string(value) +
                     "; it keeps its value");
        return;
    }
    Set(key, value);
}
void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return entries_.count(key) > 0;
}

void PreferenceStore::DeleteKey(const std::string& key) {
    if (entries_.erase(key) > 0) dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    // The check must come before the clearing; emptying a store that is already empty is no
    // change.
    if (!entries_.empty()) dirty_ = true;
    entries_.clear();
}

bool PreferenceStore::Save() {
    writer_.Report();
    // Within a frame the store is serialized as the frame ends, once; a change after this save
    // marks it dirty again, and the frame's end saves what changed anyway.
    writer_.WriteLater([this] { return Serialize(); });
    // The mark means "not yet handed over", not "not yet on the disk", so it is cleared without
    // waiting for the write. How the write went is known only to the writer.
    dirty_ = false;
    return !writer_.Failing();
}

bool PreferenceStore::SaveIfChanged() {
    if (dirty_) return Save();
    writer_.Report();
    // With nothing to hand over the result is true, whatever became of the last write.
    return true;
}

bool PreferenceStore::Flush() {
    // Save's result can be ignored because the writer's own Flush gives the answer. That call is
    // made for a clean store too, since an earlier save may still be on its way to the disk.
    if (dirty_) Save();
    return writer_.Flush();
}

}  // namespace engine
