/*
 * Plays the host's side of the ads through a queue: an ad's load or show only queues listener
 * calls, and Deliver later hands them to the listener Build stored under that ad's name. Each ad's
 * loaded flag lives in the host's slot, so the ad and Deliver see the same state.
 */
#include "SimAdsHost.h"

namespace tilerise::sim {

class SimAdsHost::Ad : public AdsLibrary::HostAd {
  public:
    Ad(SimAdsHost& host, std::string name) : host_(host), name_(std::move(name)) {}

    void Call(std::string_view method) override {
        if (method == "loadAd") {
            host_.Call(name_, "onLoad");
        } else if (method == "show") {
            Slot& slot = host_.ads_[name_];
            // The flag is set when onLoad is delivered, so a show in the same frame as its load
            // does nothing.
            if (name_ == "banner" || !slot.loaded) return;
            // Shown once: the next show needs a new load.
            slot.loaded = false;
            if (name_ == "rewardVideo") {
                host_.Call(name_, "onStart");
                host_.Call(name_, "onReward");
            }
            host_.Call(name_, "onClosed");
        }
    }
    void Call(std::string_view, std::int32_t) override {}
    void Call(std::string_view, bool) override {}
    bool CallForBool(std::string_view method) override {
        return method == "isLoaded" && host_.ads_[name_].loaded;
    }

  private:
    SimAdsHost& host_;
    std::string name_;
};

std::unique_ptr<AdsLibrary::HostAd> SimAdsHost::Build(std::string_view method,
                                                      HostListener& listener) {
    // The game builds the image interstitial before the video one.
    std::string name = method == "buildBanner"        ? "banner"
                       : method == "buildRewardVideo" ? "rewardVideo"
                       : interstitials_++ == 0        ? "imgInterstitial"
                                                      : "videoInterstitial";
    // Must come before `name` is moved into the ad.
    ads_[name].listener = &listener;
    return std::make_unique<Ad>(*this, std::move(name));
}

void SimAdsHost::Call(const std::string& ad, const std::string& method) {
    pending_.emplace_back(ad, method);
}

void SimAdsHost::Deliver() {
    std::vector<std::pair<std::string, std::string>> calls;
    // A listener may queue more calls while the loop runs; swapping first keeps them out of the
    // list being walked.
    calls.swap(pending_);
    for (const auto& [ad, method] : calls) {
        const auto it = ads_.find(ad);
        if (it == ads_.end() || !it->second.listener) continue;
        // Set before the listener runs, so isLoaded already holds inside its onLoad.
        if (method == "onLoad") it->second.loaded = true;
        if (method == "onLoadFailed") it->second.loaded = false;
        it->second.listener->OnHostCall(method, 0);
    }
}

}  // namespace tilerise::sim
