#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/BackgroundWriter.h"

namespace engine {

// The key-value store of int, float and string entries that survives restarts: one JSON
// file in the data folder. Changes are handed to the file's background writer at Save(), at
// the end of every frame in which something changed (SaveIfChanged), and they are on the disk
// once Flush() returns (the app's pause and quit notices).
class PreferenceStore {
  public:
    // Loads the file; a missing file is an empty store, an unreadable one is moved aside
    // (kept, with a timestamp), logged as an error, and the store starts empty. An entry that
    // its kind cannot hold (a float beyond a float's range) is left out with a warning.
    explicit PreferenceStore(std::filesystem::path file);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    void SetInt(const std::string& key, int value);
    // A value that is not finite cannot be stored; the entry keeps what it had (and a warning
    // is logged).
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Hands the whole store to the writer, which replaces the file atomically off the frame.
    // False while the file's last write failed: that failure is logged once, and the newest
    // store is written at the next save or flush.
    bool Save();
    // Hands the store over when something changed; either way reports how the writes went.
    bool SaveIfChanged();
    // Hands over what changed and waits (bounded) until it is on the disk; false when it is not.
    bool Flush();
    // Changes not yet handed to the writer.
    bool Dirty() const { return dirty_; }
    const std::filesystem::path& File() const { return file_; }

    // Parses the file format; false when the bytes are not a store. An entry its kind cannot
    // hold is left out and named in `dropped`, the rest still loads.
    using Value = std::variant<int, float, std::string>;
    static bool Parse(const std::string& bytes, std::map<std::string, Value>& out,
                      std::vector<std::string>* dropped = nullptr);
    std::string Serialize() const;

  private:
    void Set(const std::string& key, Value value);

    std::filesystem::path file_;
    std::map<std::string, Value> entries_;
    bool dirty_ = false;
    // Last, so that it goes first: what it still has to serialize reads the entries.
    BackgroundWriter writer_;
};

}  // namespace engine
