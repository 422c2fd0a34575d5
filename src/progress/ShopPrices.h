#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "boosters/UpgradeType.h"

namespace tilerise {

// What one booster costs in the score shop, in reward points, as data/shop.json holds it.
struct ShopPrices {
    static constexpr int MaxPrice = 1000000;

    int stopTimerPrice = 0;
    int bombPrice = 0;
    int wildPrice = 0;
    int changePrice = 0;

    int Price(UpgradeType type) const;

    // Nullopt with `error` naming the file and the field; each price is 0 to 1000000.
    static std::optional<ShopPrices> Load(const std::filesystem::path& file, std::string& error);
};

}  // namespace tilerise
