#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

// The key-value store of int, float and string entries that survives restarts: one JSON
// file in the data folder. Changes reach the disk at Save(), at the end of every frame in
// which something changed (SaveIfChanged) and at the app's pause and quit notices.
class PreferenceStore {
  public:
    // Loads the file; a missing file is an empty store, an unreadable one is moved aside
    // (kept, with a timestamp), logged as an error, and the store starts empty.
    explicit PreferenceStore(std::filesystem::path file);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the whole store atomically; returns false (and logs) when the write failed,
    // keeping the changes pending for the next try.
    bool Save();
    bool SaveIfChanged() { return dirty_ ? Save() : true; }
    bool Dirty() const { return dirty_; }
    const std::filesystem::path& File() const { return file_; }

    // Parses the file format; false when the bytes are not a store.
    using Value = std::variant<int, float, std::string>;
    static bool Parse(const std::string& bytes, std::map<std::string, Value>& out);
    std::string Serialize() const;

  private:
    void Set(const std::string& key, Value value);

    std::filesystem::path file_;
    std::map<std::string, Value> entries_;
    bool dirty_ = false;
};

}  // namespace engine
