/*
 * Turns a host method's name and integer argument into a typed callback. An unset callback is
 * skipped silently, while an unmatched name is logged as a warning.
 */
#include "bridges/ChannelAdapter/AdapterCallbackListener.h"

#include "bridges/ChannelAdapter/Constants.h"
#include "engine/Log.h"

namespace tilerise::ChannelAdapter {

std::string_view AdapterCallbackListener::InterfaceName() const {
    return Constants::ChannelActionCallbackInterface;
}

void AdapterCallbackListener::OnHostCall(std::string_view method, std::int32_t argument) {
    // A copy runs, so a callback may replace itself.
    if (method == "onLogin") {
        if (auto callback = OnLogin) callback(argument != 0);
    } else if (method == "onExit") {
        if (auto callback = OnExit) callback();
    } else if (method == "onRegisterIdCardInfo") {
        // The cast takes any integer, so 7 reaches the callback as a state without a name, which
        // the receiver must handle.
        if (auto callback = OnRegisterIdCardInfo)
            callback(static_cast<RegisterIdCardState>(argument));
    } else {
        engine::Log::Warning("The channel called an unknown method: " + std::string(method));
    }
}

}  // namespace tilerise::ChannelAdapter
