/*
 * Forwards rewarded video operations to the host's ad object by method name; a failed "isLoaded"
 * call reads as not loaded.
 */
#include "bridges/AdsLibrary/RewardVideo.h"

namespace tilerise::AdsLibrary {

void RewardVideo::Create() {
    if (ad_) ad_->Call("create");
}

void RewardVideo::LoadAd() {
    if (ad_) ad_->Call("loadAd");
}

void RewardVideo::Show() {
    if (ad_) ad_->Call("show");
}

bool RewardVideo::IsLoaded() {
    return ad_ && ad_->CallForBool("isLoaded");
}

}  // namespace tilerise::AdsLibrary
