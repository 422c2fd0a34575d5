#pragma once

#include "bridges/ChannelAdapter/ChannelHost.h"

namespace tilerise::platform {

// The desktop has no store channel: no adapter is found, so every channel call does nothing
// and the channel's name is empty (the channel button hides itself).
class DesktopChannelHost : public ChannelAdapter::ChannelHost {
  public:
    bool FindAdapter(std::string_view, std::string_view) override { return false; }
    std::string BuilderStaticString(std::string_view) override { return {}; }
    void CallAdapter(std::string_view) override {}
    void CallAdapterWithListener(std::string_view, HostListener&) override {}
    std::string CallAdapterForString(std::string_view, const std::string&) override { return {}; }
};

}  // namespace tilerise::platform
