#pragma once

#include <functional>
#include <vector>

#include "boosters/Reward.h"

namespace tilerise {

// How a mission or an achievement row has its rewards handed out: the claim popup takes the
// rewards, gives them once the player takes them and then runs the callback.
using RewardClaim = std::function<void(std::vector<Reward> rewards, std::function<void()> onClaim)>;

}  // namespace tilerise
