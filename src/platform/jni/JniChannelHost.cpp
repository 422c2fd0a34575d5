/*
 * Reaches the host's channel adapter by name through the JNI bridge: FindAdapter asks the builder
 * class for the adapter object and keeps both, and until it has succeeded the other methods do
 * nothing or return an empty string.
 */
#include "platform/jni/JniChannelHost.h"

#include "engine/Log.h"

namespace tilerise::platform {

bool JniChannelHost::FindAdapter(std::string_view builderClass, std::string_view getAdapter) {
    builder_ = bridge_.BridgeClass(builderClass);
    if (!builder_) return false;
    adapter_ = bridge_.Call(builder_, nullptr, getAdapter, {}, JniBridge::Returns::Object).object;
    if (!adapter_) {
        engine::Log::Error("The host gave no channel adapter: channel calls are off");
        // Cleared so that BuilderStaticString too answers with an empty string when there is no
        // adapter.
        builder_ = nullptr;
        return false;
    }
    return true;
}

std::string JniChannelHost::BuilderStaticString(std::string_view field) {
    return builder_ ? bridge_.StaticStringField(builder_, field) : std::string();
}

void JniChannelHost::CallAdapter(std::string_view method) {
    if (adapter_) bridge_.Call(nullptr, adapter_.Get(), method, {}, JniBridge::Returns::Void);
}

void JniChannelHost::CallAdapterWithListener(std::string_view method, HostListener& listener) {
    if (!adapter_) return;
    // ProxyFor gives null when the listener's interface or the proxy class is missing; the call is
    // then still tried, with a null argument.
    const JniBridge::Arg args[] = {bridge_.ProxyFor(listener)};
    bridge_.Call(nullptr, adapter_.Get(), method, args, JniBridge::Returns::Void);
}

std::string JniChannelHost::CallAdapterForString(std::string_view method, const std::string& arg) {
    if (!adapter_) return {};
    const JniBridge::Arg args[] = {arg};
    const JniBridge::Result result =
        bridge_.Call(nullptr, adapter_.Get(), method, args, JniBridge::Returns::Object);
    return bridge_.ToUtf8(result.object.Get());
}

}  // namespace tilerise::platform
