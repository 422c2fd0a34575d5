#pragma once

#include <cstdint>

namespace tilerise::ChannelAdapter {

// The player's identity-card registration as the channel reports it. The host passes a 32-bit
// integer, so a value outside these four can arrive and must be handled as an error.
enum class RegisterIdCardState : std::int32_t {
    CannotPlay = 0,
    FailedCanPlay = 1,
    Children = 2,
    Adult = 3,
};

}  // namespace tilerise::ChannelAdapter
