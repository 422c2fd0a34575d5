#pragma once

#include <optional>
#include <string_view>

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
// The booster of that name, as data files spell it; none for any other text.
std::optional<UpgradeType> UpgradeTypeFromName(std::string_view name);

}  // namespace tilerise
