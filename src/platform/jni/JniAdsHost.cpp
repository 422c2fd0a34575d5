/*
 * Carries the ads library's calls to Java through the bridge. FindBuilder has to succeed first,
 * since it fills the builder class and the activity that Build passes on. Build then wraps the
 * returned Java object in a JniHostAd, whose calls go to that object.
 */
#include "platform/jni/JniAdsHost.h"

#include "engine/Log.h"

namespace tilerise::platform {

namespace {

// One ad object of the host; its global reference goes with it.
class JniHostAd : public AdsLibrary::HostAd {
  public:
    JniHostAd(JniBridge& bridge, GlobalRef object) : bridge_(bridge), object_(std::move(object)) {}

    void Call(std::string_view method) override { Invoke(method, {}, JniBridge::Returns::Void); }
    void Call(std::string_view method, std::int32_t value) override {
        const JniBridge::Arg args[] = {value};
        Invoke(method, args, JniBridge::Returns::Void);
    }
    void Call(std::string_view method, bool value) override {
        const JniBridge::Arg args[] = {value};
        Invoke(method, args, JniBridge::Returns::Void);
    }
    bool CallForBool(std::string_view method) override {
        // A call that throws reads as false, because the bridge resets the result.
        return Invoke(method, {}, JniBridge::Returns::Bool).boolean;
    }

  private:
    JniBridge::Result Invoke(std::string_view method, std::span<const JniBridge::Arg> args,
                             JniBridge::Returns returns) {
        // The null class makes the bridge take the class from the object and look for an instance
        // method.
        return bridge_.Call(nullptr, object_.Get(), method, args, returns);
    }

    JniBridge& bridge_;
    GlobalRef object_;
};

}  // namespace

bool JniAdsHost::FindBuilder(std::string_view builderClass, std::string_view activityField) {
    builder_ = bridge_.BridgeClass(builderClass);
    if (!builder_) return false;
    jclass player = bridge_.ClassByName(bridge_.Settings().playerClass);
    activity_ = bridge_.StaticField(player, activityField);
    // A missing player class, a missing field and a field holding null all end here, since
    // StaticField accepts a null class and returns an empty reference.
    if (!activity_) {
        engine::Log::Error("The host's current activity is missing: ads are off");
        // Without a builder, Build returns null and CallBuilder does nothing.
        builder_ = nullptr;
        return false;
    }
    return true;
}

void JniAdsHost::CallBuilder(std::string_view method) {
    bridge_.Call(builder_, nullptr, method, {}, JniBridge::Returns::Void);
}

std::unique_ptr<AdsLibrary::HostAd> JniAdsHost::Build(std::string_view method,
                                                      HostListener& listener) {
    if (!builder_) return nullptr;
    const JniBridge::Arg args[] = {activity_.Get(), bridge_.ProxyFor(listener)};
    JniBridge::Result built =
        bridge_.Call(builder_, nullptr, method, args, JniBridge::Returns::Object);
    // Empty when the method is missing, when it threw and when it returned null, so no ad ever
    // wraps a null object.
    if (!built.object) return nullptr;
    return std::make_unique<JniHostAd>(bridge_, std::move(built.object));
}

}  // namespace tilerise::platform
