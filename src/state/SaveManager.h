#pragma once

#include <string>

#include "engine/WallClock.h"
#include "state/GameSave.h"

namespace tilerise {

// Owns the one loaded save record and its file. Every write replaces the file atomically, and
// a file that cannot be read is kept aside rather than overwritten.
class SaveManager {
  public:
    SaveManager() = delete;

    // The loaded record; loads it on first use. The reference stays valid for the whole run: a
    // later load replaces the record's contents in place.
    static GameSave& LoadedSave();

    // Reads the save file into a new loaded record, or starts a fresh one when there is no file.
    // An unreadable or unparsable file is renamed aside with a timestamp and a fresh record is
    // used.
    static GameSave& LoadSave();

    // Writes the loaded record over the save file. Returns false (and logs an error) when nothing
    // is loaded or the write failed; the record in memory is left as it is either way.
    static bool SaveCurrentLoadedSave();

    // The clock a new record takes its creation moment from; null (the default) is the
    // device's clock. The composition root sets it before the first load.
    static void SetWallClock(const engine::WallClock* clock);
    // A record as a first launch begins it, created now.
    static GameSave NewRecord();

    // Deletes the save file and loads a fresh record.
    static GameSave& RestoreSaveAndState();

    // The data folder followed by "/gameSaveTest13.dat".
    static std::string GameSavePath();

    // The bytes SaveCurrentLoadedSave writes for the loaded record (loading it if needed).
    static std::string SerializedLoadedSave();

    static bool IsLoaded();
    // Forgets the loaded record without writing it, as at the end of a process.
    static void Unload();
};

}  // namespace tilerise
