/*
 * Turns the method names the host calls into runs of the matching callbacks.
 */
#include "bridges/AdsLibrary/AdsCallbackListener.h"

#include "engine/Log.h"

namespace tilerise::AdsLibrary {

bool AdsCallbackListener::RunCallback(std::string_view method) {
    if (method == "onLoad") {
        Run(OnLoad);
    } else if (method == "onLoadFailed") {
        Run(OnLoadFailed);
    } else if (method == "onClicked") {
        Run(OnClicked);
    } else if (method == "onClosed") {
        Run(OnClosed);
    } else {
        return false;
    }
    return true;
}

void AdsCallbackListener::OnHostCall(std::string_view method, std::int32_t) {
    // A known method counts as handled even when its callback is unset, so the warning is kept for
    // names this class does not know.
    if (!RunCallback(method)) {
        engine::Log::Warning("The ads host called an unknown method: " + std::string(method));
    }
}

}  // namespace tilerise::AdsLibrary
