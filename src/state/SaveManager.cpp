#include "state/SaveManager.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "engine/BackgroundWriter.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "state/GameSaveJson.h"

namespace tilerise {
namespace {
// Far beyond any real record (a full 24x24 board is some tens of kilobytes); a larger file is
// damage, and reading it whole could take the game down at every launch.
constexpr std::uintmax_t kMaxSaveFileBytes = 16u << 20;

// Empty until the first load; made before anything runs (no guard to pass on each look), and
// gone only after everything made later, so any user in the run finds it.
constinit std::optional<GameSave> loadedSave;

std::optional<GameSave>& Loaded() {
    return loadedSave;
}

const engine::WallClock*& WallClockSlot() {
    static const engine::WallClock* clock = nullptr;
    return clock;
}

// Set when an unreadable file could not be moved aside: writing would destroy it.
bool& WritesBlocked() {
    static bool blocked = false;
    return blocked;
}

// The record as the frame's newest save found it.
GameSave& FrameCopy() {
    static GameSave copy;
    return copy;
}

std::unique_ptr<engine::BackgroundWriter>& WriterSlot() {
    static std::unique_ptr<engine::BackgroundWriter> writer;
    return writer;
}

// The writer of the save file where the data folder now is; one of a folder set earlier is
// flushed and let go first.
engine::BackgroundWriter& Writer() {
    const std::string& file = SaveManager::GameSavePath();
    auto& writer = WriterSlot();
    if (writer && writer->File().native() == file) return *writer;
    const std::filesystem::path path = file;
    if (writer && writer->File() == path) return *writer;
    if (writer) writer->Flush();
    writer =
        std::make_unique<engine::BackgroundWriter>(path, [path](const engine::WriteReport& report) {
            if (report.ok)
                engine::Log::Info("The game save is written to " + path.string() + " again.");
            else
                engine::Log::Error("The game save could not be written to " + path.string() + ": " +
                                   report.error);
        });
    return *writer;
}

GameSave& Store(GameSave save) {
    // Assigning into the one slot keeps every reference handed out earlier valid.
    if (Loaded()) {
        *Loaded() = std::move(save);
    } else {
        Loaded().emplace(std::move(save));
    }
    return *Loaded();
}

// Reads and parses the file; nullopt with `reason` set when it cannot be used.
std::optional<GameSave> ReadSaveFile(const std::filesystem::path& path, std::string& reason) {
    const auto text = engine::ReadFile(path, &reason, kMaxSaveFileBytes);
    if (!text) return std::nullopt;
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        reason = "it is not valid JSON";
        return std::nullopt;
    }
    if (!json.is_object()) {
        reason = "it does not hold a JSON object";
        return std::nullopt;
    }
    return GameSaveJson::SaveFromJson(json, SaveManager::NewRecord());
}

void KeepAside(const std::filesystem::path& path, const std::string& reason) {
    if (const auto aside = engine::MoveAside(path)) {
        engine::Log::Error("The game save " + path.string() + " is unusable: " + reason +
                           ". Kept it as " + aside->string() + " and started a fresh save.");
        return;
    }
    WritesBlocked() = true;
    engine::Log::Error("The game save " + path.string() + " is unusable: " + reason +
                       ", and it could not be moved aside. Started a fresh save; it will not be "
                       "written so that the old file is kept.");
}
}  // namespace

GameSave& SaveManager::LoadedSave() {
    return Loaded() ? *Loaded() : LoadSave();
}

GameSave& SaveManager::LoadSave() {
    if (WriterSlot()) WriterSlot()->Flush();
    const std::filesystem::path path = GameSavePath();
    engine::Log::Info("Game Save Path Is " + path.string());
    WritesBlocked() = false;

    std::error_code ec;
    const bool exists = std::filesystem::exists(std::filesystem::symlink_status(path, ec));
    if (!exists) return Store(NewRecord());

    std::string reason;
    if (auto save = ReadSaveFile(path, reason)) return Store(std::move(*save));
    KeepAside(path, reason);
    return Store(NewRecord());
}

bool SaveManager::SaveCurrentLoadedSave() {
    if (!Loaded()) {
        engine::Log::Error("Trying to save a game save that is null!");
        return false;
    }
    if (WritesBlocked()) {
        engine::Log::Error("The game save was not written: " + GameSavePath() +
                           " could not be read and is kept as it is.");
        return false;
    }
    engine::BackgroundWriter& writer = Writer();
    writer.Report();
    // Within a frame the newest save's copy is serialized once, as the frame ends; changes made
    // after that save wait for the next one, as they would have.
    if (engine::BackgroundWriter::InFrame()) {
        FrameCopy() = *Loaded();
        writer.WriteLater([] { return GameSaveJson::Serialize(FrameCopy()); });
    } else {
        writer.Write(GameSaveJson::Serialize(*Loaded()));
    }
    return !writer.Failing();
}

bool SaveManager::Flush() {
    return WriterSlot() ? WriterSlot()->Flush() : true;
}

void SaveManager::SetWallClock(const engine::WallClock* clock) {
    WallClockSlot() = clock;
}

GameSave SaveManager::NewRecord() {
    static const engine::SystemWallClock deviceClock;
    const engine::WallClock* clock = WallClockSlot();
    return NewRecord(clock ? *clock : deviceClock);
}

GameSave SaveManager::NewRecord(const engine::WallClock& clock) {
    GameSave save;
    save.DailyBonusAvailableAt = clock.UtcNow();
    return save;
}

GameSave& SaveManager::RestoreSaveAndState() {
    // A write still waiting would bring the deleted record back.
    Writer().Discard();
    const std::filesystem::path path = GameSavePath();
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (ec)
        engine::Log::Error("Could not delete the game save " + path.string() + ": " + ec.message());
    return LoadSave();
}

const std::string& SaveManager::GameSavePath() {
    // Built again only when the data folder is set to another one.
    static std::string folder;
    static std::string path;
    const std::string& now = engine::DataFolder().native();
    if (path.empty() || now != folder) {
        folder = now;
        path = folder + "/gameSaveTest13.dat";
    }
    return path;
}

std::string SaveManager::SerializedLoadedSave() {
    return GameSaveJson::Serialize(LoadedSave());
}

bool SaveManager::IsLoaded() {
    return Loaded().has_value();
}

void SaveManager::Unload() {
    // The writer goes too (what was handed over is written first): a session over leaves no
    // thread behind, so the process can fork a clean child for the next one.
    WriterSlot().reset();
    Loaded().reset();
    WritesBlocked() = false;
}

}  // namespace tilerise
