#pragma once

namespace tilerise {

// The four boosters; the values are stored in reward data, so they never change.
enum class UpgradeType {
    PauseTime = 0,
    WildCard = 1,
    DeleteRow = 2,
    ChangeCard = 3,
};

// "PauseTime", "WildCard", "DeleteRow" or "ChangeCard".
const char* UpgradeTypeName(UpgradeType type);

}  // namespace tilerise
