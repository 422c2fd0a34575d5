#include "engine/PreferenceStore.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {

using nlohmann::json;

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    const auto bytes = ReadFile(file_);
    if (bytes && Parse(*bytes, entries_)) return;
    entries_.clear();
    const auto aside = MoveAside(file_);
    Log::Error("Preference file " + file_.string() + " could not be read; kept as " +
               (aside ? aside->string() : std::string("(rename failed)")) +
               ", starting with empty preferences");
}

bool PreferenceStore::Parse(const std::string& bytes, std::map<std::string, Value>& out) {
    const json doc = json::parse(bytes, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    std::map<std::string, Value> result;
    for (const auto& [section, entries] : doc.items()) {
        if (!entries.is_object()) return false;
        for (const auto& [key, value] : entries.items()) {
            if (section == "int" && value.is_number_integer()) {
                const auto v = value.get<long long>();
                if (v < INT32_MIN || v > INT32_MAX) return false;
                result[key] = static_cast<int>(v);
            } else if (section == "float" && value.is_number()) {
                const double v = value.get<double>();
                if (!std::isfinite(v)) return false;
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
    auto it = entries_.find(key);
    if (it != entries_.end() && it->second == value) return;
    entries_[key] = std::move(value);
    dirty_ = true;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    Set(key, value);
}
void PreferenceStore::SetFloat(const std::string& key, float value) {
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
    if (!entries_.empty()) dirty_ = true;
    entries_.clear();
}

bool PreferenceStore::Save() {
    std::string error;
    if (!WriteFileAtomic(file_, Serialize(), &error)) {
        Log::Error("Could not save preferences: " + error);
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace engine
