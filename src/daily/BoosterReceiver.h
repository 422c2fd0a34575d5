#pragma once

#include <functional>

#include "boosters/UpgradeType.h"

namespace tilerise {

// Adds one booster of a kind to the player's stock; with `visual` its button plays the receive
// animation. The composition root points it at the booster control.
using BoosterReceiver = std::function<void(UpgradeType type, bool visual)>;

}  // namespace tilerise
