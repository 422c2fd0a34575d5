/*
 * Forwards interstitial operations to the host's ad object by method name; a failed "isLoaded"
 * call also reads as not loaded.
 */
#include "bridges/AdsLibrary/Interstitial.h"

namespace tilerise::AdsLibrary {

void Interstitial::Create(bool isVideo) {
    if (ad_) ad_->Call("create", isVideo);
}

void Interstitial::LoadAd() {
    if (ad_) ad_->Call("loadAd");
}

void Interstitial::Show() {
    if (ad_) ad_->Call("show");
}

bool Interstitial::IsLoaded() {
    return ad_ && ad_->CallForBool("isLoaded");
}

}  // namespace tilerise::AdsLibrary
