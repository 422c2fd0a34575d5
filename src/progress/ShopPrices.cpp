/*
 * Loads the score shop's four prices from JSON and picks the one for a booster type.
 */
#include "progress/ShopPrices.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/JsonFile.h"

namespace tilerise {

int ShopPrices::Price(UpgradeType type) const {
    switch (type) {
        case UpgradeType::PauseTime:
            return stopTimerPrice;
        case UpgradeType::WildCard:
            return wildPrice;
        case UpgradeType::DeleteRow:
            // The field names differ from the booster names: `bombPrice` belongs to DeleteRow and
            // `stopTimerPrice` to PauseTime.
            return bombPrice;
        case UpgradeType::ChangeCard:
            return changePrice;
    }
    return stopTimerPrice;
}

std::optional<ShopPrices> ShopPrices::Load(const std::filesystem::path& file, std::string& error) {
    const std::optional<nlohmann::json> read = engine::ReadJsonObject(file, error);
    if (!read) return std::nullopt;
    ShopPrices prices;
    // Each pair ties a JSON field to the member it fills, so a new price needs a pair here and a
    // case in Price. A failure drops the partly filled `prices`.
    for (auto [field, target] :
         {std::pair{"stopTimerPrice", &prices.stopTimerPrice},
          std::pair{"bombPrice", &prices.bombPrice}, std::pair{"wildPrice", &prices.wildPrice},
          std::pair{"changePrice", &prices.changePrice}}) {
        std::string what;
        if (!engine::ReadIntField(*read, field, 0, MaxPrice, *target, what)) {
            error = file.string() + ": " + what;
            return std::nullopt;
        }
    }
    return prices;
}

}  // namespace tilerise
