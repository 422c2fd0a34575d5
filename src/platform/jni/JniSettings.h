#pragma once

#include <string>

namespace tilerise::platform {

// Where the host's classes live; per build, like the report settings. Names may be written
// with dots or slashes.
struct JniSettings {
    // The package of the host's bridge classes (AdsBuilder, AdapterBuilder, their listener
    // interfaces).
    std::string bridgePackage;
    // The host's player class, whose static field holds the current activity.
    std::string playerClass;
    // The analytics configuration class that gives the device identifier.
    std::string analyticsConfigClass;
    // The game's own listener proxy class, shipped with the game's Java code.
    std::string listenerProxyClass = "tilerise.jni.ListenerProxy";
};

}  // namespace tilerise::platform
