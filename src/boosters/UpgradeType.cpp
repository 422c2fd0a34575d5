/*
 * Maps boosters to their text names and back; the reverse lookup compares with the forward one's
 * output, so each spelling is written once.
 */
#include "boosters/UpgradeType.h"

namespace tilerise {

const char* UpgradeTypeName(UpgradeType type) {
    switch (type) {
        case UpgradeType::PauseTime:
            return "PauseTime";
        case UpgradeType::WildCard:
            return "WildCard";
        case UpgradeType::DeleteRow:
            return "DeleteRow";
        case UpgradeType::ChangeCard:
            return "ChangeCard";
    }
    // Reached only by a value outside the four enumerators, which then reads as PauseTime.
    return "PauseTime";
}

std::optional<UpgradeType> UpgradeTypeFromName(std::string_view name) {
    for (UpgradeType type : {UpgradeType::PauseTime, UpgradeType::WildCard, UpgradeType::DeleteRow,
                             UpgradeType::ChangeCard})
        if (name == UpgradeTypeName(type)) return type;
    return std::nullopt;
}

}  // namespace tilerise
