/*
 * Implements the ChannelHost interface on top of JniBridge, so that code using the adapter names
 * methods and sees no JNI types.
 */
#pragma once

#include "bridges/ChannelAdapter/ChannelHost.h"
#include "platform/jni/JniBridge.h"

namespace tilerise::platform {

// The host's channel adapter over JNI.
class JniChannelHost : public ChannelAdapter::ChannelHost {
  public:
    explicit JniChannelHost(JniBridge& bridge) : bridge_(bridge) {}

    bool FindAdapter(std::string_view builderClass, std::string_view getAdapter) override;
    std::string BuilderStaticString(std::string_view field) override;
    void CallAdapter(std::string_view method) override;
    void CallAdapterWithListener(std::string_view method, HostListener& listener) override;
    std::string CallAdapterForString(std::string_view method, const std::string& arg) override;

  private:
    // Not owned: the bridge must outlive this object.
    JniBridge& bridge_;
    jclass builder_ = nullptr;  // held by the bridge's class table
    // Empty until FindAdapter succeeds; a global reference, so it stays valid between calls.
    GlobalRef adapter_;
};

}  // namespace tilerise::platform
