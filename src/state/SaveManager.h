#pragma once

#include <string>

#include "engine/WallClock.h"
#include "state/GameSave.h"

namespace tilerise {

// Owns the one loaded save record and its file. The record is serialized in the frame and
// written off it by the file's background writer; every write replaces the file atomically,
// and a file that cannot be read is kept aside rather than overwritten. The record in memory
// is the truth: a failed write is logged once and written again at the next save or flush.
class SaveManager {
  public:
    SaveManager() = delete;

    // The loaded record; loads it on first use. The reference stays valid for the whole run: a
    // later load replaces the record's contents in place.
    static GameSave& LoadedSave();

    // Reads the save file into a new loaded record (once the writes handed over are on the
    // disk), or starts a fresh one when there is no file. An unreadable or unparsable file is
    // renamed aside with a timestamp and a fresh record is used. Records out of their range
    // (best tiles 0 to 16, scores and counts from 0) are brought into it.
    static GameSave& LoadSave();

    // Hands the loaded record to the save file's writer. Returns false (and logs an error) when
    // nothing is loaded or writing is blocked, and false while the file's last write failed
    // (the record is still handed over); the record in memory is left as it is either way.
    static bool SaveCurrentLoadedSave();

    // Waits (bounded) until every record handed over is on the disk and logs what failed; false
    // when the newest one is not there. The hard flush points: pause, quit, and tests.
    static bool Flush();

    // The clock a new record takes its creation moment from; null (the default) is the
    // device's clock. The composition root sets it before the first load.
    static void SetWallClock(const engine::WallClock* clock);
    // A record as a first launch begins it, created now (by the clock set, or the one given).
    static GameSave NewRecord();
    static GameSave NewRecord(const engine::WallClock& clock);

    // Deletes the save file (dropping writes not yet made) and loads a fresh record.
    static GameSave& RestoreSaveAndState();

    // The data folder followed by "/gameSaveTest13.dat"; the text is kept until the folder
    // changes.
    static const std::string& GameSavePath();

    // The bytes SaveCurrentLoadedSave writes for the loaded record (loading it if needed).
    static std::string SerializedLoadedSave();

    static bool IsLoaded();
    // Forgets the loaded record without writing it again, as at the end of a process; what was
    // handed over is written first and the file's writer stops. A SaveSession does this as it
    // ends.
    static void Unload();
};

}  // namespace tilerise
