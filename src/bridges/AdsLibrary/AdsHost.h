#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "bridges/HostListener.h"

namespace tilerise::AdsLibrary {

// An ad object that the host's builder made; its methods are called by name.
class HostAd {
  public:
    virtual ~HostAd() = default;
    virtual void Call(std::string_view method) = 0;
    virtual void Call(std::string_view method, std::int32_t value) = 0;
    virtual void Call(std::string_view method, bool value) = 0;
    // False when the call failed.
    virtual bool CallForBool(std::string_view method) = 0;
};

// The host's ads builder as the ads library reaches it. The platform implements it over the
// bridge to the host's Java classes.
class AdsHost {
  public:
    virtual ~AdsHost() = default;

    // Finds the builder class (a simple name in the host's bridge package) and the current
    // activity (the static field `activityField` of the host's player class). False when
    // either is missing; the cause is logged.
    virtual bool FindBuilder(std::string_view builderClass, std::string_view activityField) = 0;
    // A static method of the builder without arguments.
    virtual void CallBuilder(std::string_view method) = 0;
    // A static build method taking the activity and the listener's proxy; null when the host
    // built nothing.
    virtual std::unique_ptr<HostAd> Build(std::string_view method, HostListener& listener) = 0;
};

}  // namespace tilerise::AdsLibrary
