/*
 * Reads the device identifier from the host's Java classes and answers from id_ once it has a
 * non-empty one; a step that fails returns an empty string, and the next call tries again.
 */
#include "platform/jni/JniDeviceId.h"

namespace tilerise::platform {

std::string JniDeviceId::DeviceId() {
    if (!id_.empty()) return id_;
    jclass config = bridge_.ClassByName(bridge_.Settings().analyticsConfigClass);
    jclass player = bridge_.ClassByName(bridge_.Settings().playerClass);
    if (!config || !player) return {};
    const GlobalRef activity = bridge_.StaticField(player, "currentActivity");
    const JniBridge::Arg args[] = {activity.Get()};
    const JniBridge::Result info =
        bridge_.Call(config, nullptr, "getTestDeviceInfo", args, JniBridge::Returns::Object);
    if (!info.object) return {};
    JNIEnv* env = bridge_.Env();
    LocalFrame frame(env);
    const jclass strings = env->FindClass("[Ljava/lang/String;");
    if (bridge_.Failed("finding String[]") || !strings) return {};
    auto array = static_cast<jobjectArray>(info.object.Get());
    // The method was found by name and arguments, not by its result type, so the type is checked
    // before array calls are made on it. An empty array has no element 0 to read.
    if (!env->IsInstanceOf(array, strings) || env->GetArrayLength(array) == 0) return {};
    jobject first = env->GetObjectArrayElement(array, 0);
    if (bridge_.Failed("reading the device identifier")) return {};
    id_ = bridge_.ToUtf8(first);
    return id_;
}

}  // namespace tilerise::platform
