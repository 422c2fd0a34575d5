#pragma once

#include "bridges/AdsLibrary/AdsHost.h"
#include "platform/jni/JniBridge.h"

namespace tilerise::platform {

// The host's ads builder over JNI: its static methods on the builder class, the ad objects'
// methods on the objects it returns.
class JniAdsHost : public AdsLibrary::AdsHost {
  public:
    explicit JniAdsHost(JniBridge& bridge) : bridge_(bridge) {}

    bool FindBuilder(std::string_view builderClass, std::string_view activityField) override;
    void CallBuilder(std::string_view method) override;
    std::unique_ptr<AdsLibrary::HostAd> Build(std::string_view method,
                                              HostListener& listener) override;

  private:
    JniBridge& bridge_;
    jclass builder_ = nullptr;  // held by the bridge's class table
    GlobalRef activity_;
};

}  // namespace tilerise::platform
