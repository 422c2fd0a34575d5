#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bridges/AdsLibrary/AdsHost.h"

namespace tilerise::sim {

// A stand-in for the host app's ads, for scenarios that play the host's side (--ads-host):
// every ad loads as soon as it is asked to, an interstitial closes after it was shown, and a
// rewarded video plays to its reward and closes. Like a host, it calls the game back between
// frames, on the game's thread. A script makes the rest happen (a click, a skip, a failed
// load) by calling a listener method of one ad: "banner", "imgInterstitial",
// "videoInterstitial" or "rewardVideo".
class SimAdsHost : public AdsLibrary::AdsHost {
  public:
    bool FindBuilder(std::string_view, std::string_view) override { return true; }
    void CallBuilder(std::string_view) override {}
    std::unique_ptr<AdsLibrary::HostAd> Build(std::string_view method,
                                              HostListener& listener) override;

    // A listener method of one ad, delivered with the next frame's calls; an ad not built
    // yet gets nothing.
    void Call(const std::string& ad, const std::string& method);
    // The calls of this frame, in order; those they cause wait for the next frame.
    void Deliver();
    // Calls wait for the next frame.
    bool HasPending() const { return !pending_.empty(); }

  private:
    class Ad;
    struct Slot {
        HostListener* listener = nullptr;
        bool loaded = false;
    };
    std::map<std::string, Slot> ads_;
    std::vector<std::pair<std::string, std::string>> pending_;
    int interstitials_ = 0;
};

}  // namespace tilerise::sim
