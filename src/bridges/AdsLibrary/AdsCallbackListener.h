#pragma once

#include <functional>
#include <string>

#include "bridges/AdsLibrary/Constants.h"
#include "bridges/HostListener.h"

namespace tilerise::AdsLibrary {

// The game's side of the host interface IAdsAdapterListener (or another host interface named
// at construction): each host method runs the matching callback when one is set.
class AdsCallbackListener : public HostListener {
  public:
    explicit AdsCallbackListener(
        std::string interfaceName = std::string(Constants::AdsCallbackListenerClassName))
        : interfaceName_(std::move(interfaceName)) {}

    std::function<void()> OnLoad;
    std::function<void()> OnLoadFailed;
    std::function<void()> OnClicked;
    std::function<void()> OnClosed;

    std::string_view InterfaceName() const override { return interfaceName_; }
    void OnHostCall(std::string_view method, std::int32_t argument) override;

  protected:
    // Runs the callback of a host method this class knows; false for any other method.
    bool RunCallback(std::string_view method);
    // Runs a copy, so a callback may replace itself.
    static void Run(const std::function<void()>& callback) {
        if (auto copy = callback) copy();
    }

  private:
    std::string interfaceName_;
};

}  // namespace tilerise::AdsLibrary
