#pragma once

#include <functional>
#include <string>

#include "bridges/ChannelAdapter/RegisterIdCardState.h"
#include "bridges/HostListener.h"

namespace tilerise::ChannelAdapter {

// The game's side of the host interface IChannelActionCallback: each host method runs the
// matching callback when one is set.
class AdapterCallbackListener : public HostListener {
  public:
    std::function<void(bool)> OnLogin;
    std::function<void()> OnExit;
    std::function<void(RegisterIdCardState)> OnRegisterIdCardInfo;

    std::string_view InterfaceName() const override;
    void OnHostCall(std::string_view method, std::int32_t argument) override;
};

}  // namespace tilerise::ChannelAdapter
