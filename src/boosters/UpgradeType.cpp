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
    return "PauseTime";
}

}  // namespace tilerise
