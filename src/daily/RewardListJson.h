#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "boosters/Reward.h"

namespace tilerise {

// The rewards of a mission or an achievement tier as data files spell them,
// [{"type": "DeleteRow", "value": 1}, ...]; false with `error` naming the field.
bool ReadRewardList(const nlohmann::json& list, std::vector<Reward>& out, std::string& error);

}  // namespace tilerise
