#pragma once

#include "common/TempFolder.h"
#include "state/SaveSession.h"

namespace tilerise {

// A fresh save record in a folder of its own, removed afterwards.
class FreshSave {
  public:
    explicit FreshSave(const engine::WallClock* clock = nullptr)
        : session_(folder_.Path(), clock) {}

    GameSave& Save() { return session_.Save(); }
    // Writes and forgets the record: the next use reads the file, as the next launch does.
    void Restart() { session_.Restart(); }
    const std::filesystem::path& Folder() const { return folder_.Path(); }
    std::filesystem::path operator/(const std::string& name) const { return folder_ / name; }

  private:
    TempFolder folder_;
    SaveSession session_;
};

}  // namespace tilerise
