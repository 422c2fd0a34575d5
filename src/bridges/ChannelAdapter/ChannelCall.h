#pragma once

#include <optional>
#include <string>

#include "bridges/ChannelAdapter/AdapterCallbackListener.h"
#include "bridges/ChannelAdapter/ChannelHost.h"

namespace tilerise::ChannelAdapter {

// The game's calls on the host's channel adapter. The adapter is looked up at the first call;
// when the host has none (a build without a channel, the desktop), every call does nothing
// and `Channel` and `OtherCall` return empty strings.
class ChannelCall {
  public:
    // `host` may be null: no host app at all.
    explicit ChannelCall(ChannelHost* host) : host_(host) {}

    // The channel's name, for example "OPPO" or "VIVO".
    std::string Channel();
    void Init(AdapterCallbackListener& listener);
    void Login();
    void CreateRole();
    void RoleLogin();
    // The host shows its quit dialog and calls `onExit` when the player confirms.
    void AskQuit();
    std::string OtherCall(const std::string& arg);

    // Whether the adapter object was obtained (looked up on the first call).
    bool HasAdapter();

  private:
    ChannelHost* host_;
    std::optional<bool> found_;
};

}  // namespace tilerise::ChannelAdapter
