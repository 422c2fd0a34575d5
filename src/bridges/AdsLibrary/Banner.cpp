/*
 * Forwards banner operations to the host's ad object by method name; the position travels as its
 * integer, Bottom as 1.
 */
#include "bridges/AdsLibrary/Banner.h"

namespace tilerise::AdsLibrary {

void Banner::Create(BannerPosition position) {
    if (ad_) ad_->Call("create", static_cast<std::int32_t>(position));
}

void Banner::LoadAd() {
    if (ad_) ad_->Call("loadAd");
}

void Banner::Show() {
    if (ad_) ad_->Call("show");
}

void Banner::Hide() {
    if (ad_) ad_->Call("hide");
}

}  // namespace tilerise::AdsLibrary
