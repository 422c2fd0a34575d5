/*
 * Handles the three host methods special to rewarded videos and leaves other names to the base
 * listener, which runs the shared callbacks or logs a warning.
 */
#include "bridges/AdsLibrary/RewardAdsCallbackListener.h"

namespace tilerise::AdsLibrary {

void RewardAdsCallbackListener::OnHostCall(std::string_view method, std::int32_t argument) {
    if (method == "onStart") {
        Run(OnStart);
    } else if (method == "onReward") {
        Run(OnReward);
    } else if (method == "onSkipped") {
        Run(OnSkipped);
    } else {
        AdsCallbackListener::OnHostCall(method, argument);
    }
}

}  // namespace tilerise::AdsLibrary
