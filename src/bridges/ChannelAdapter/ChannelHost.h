#pragma once

#include <string>
#include <string_view>

#include "bridges/HostListener.h"

namespace tilerise::ChannelAdapter {

// The host's channel adapter as the channel library reaches it. The platform implements it
// over the bridge to the host's Java classes; the desktop has one with no channel.
class ChannelHost {
  public:
    virtual ~ChannelHost() = default;

    // Finds the builder class (a simple name in the host's bridge package) and asks its static
    // `getAdapter` for the adapter object. False when either is missing; the cause is logged.
    virtual bool FindAdapter(std::string_view builderClass, std::string_view getAdapter) = 0;
    // A static string field of the builder class; empty when it is missing or null.
    virtual std::string BuilderStaticString(std::string_view field) = 0;
    // Instance methods of the adapter: no argument, a listener proxy, or a string in and out.
    virtual void CallAdapter(std::string_view method) = 0;
    virtual void CallAdapterWithListener(std::string_view method, HostListener& listener) = 0;
    virtual std::string CallAdapterForString(std::string_view method, const std::string& arg) = 0;
};

}  // namespace tilerise::ChannelAdapter
