#pragma once

#include <jni.h>

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "bridges/HostListener.h"
#include "platform/jni/JniRef.h"
#include "platform/jni/JniSettings.h"

namespace tilerise::platform {

// The game's bridge to the host app's Java classes. Classes are found by name, methods by
// name and arguments (through reflection, so the host's exact types need not be known here),
// and every call checks for a Java exception, logs it and goes on. A class or method that is
// missing is logged once; calls on it then do nothing.
//
// Listener proxies forward host callbacks from any Java thread into a queue; the game runs
// them on its own thread with DispatchPending, once per frame. Use it from the game's thread.
class JniBridge {
  public:
    using Arg = std::variant<std::int32_t, bool, jobject, std::string>;
    enum class Returns { Void, Bool, Object };
    struct Result {
        bool ok = false;
        bool boolean = false;
        GlobalRef object;
    };

    // `classLoader` (may be null) loads the host's classes; without it the JNI class lookup
    // of the calling thread is used.
    JniBridge(JavaVM* vm, JniSettings settings, jobject classLoader = nullptr);
    ~JniBridge();
    JniBridge(const JniBridge&) = delete;
    JniBridge& operator=(const JniBridge&) = delete;

    const JniSettings& Settings() const { return settings_; }
    JNIEnv* Env();
    JavaVM* Vm() const { return vm_; }

    // A class by its simple name in the bridge package, or by its full name; null when it is
    // missing (logged at the first lookup).
    jclass BridgeClass(std::string_view simpleName);
    jclass ClassByName(const std::string& name);

    // A public static field of any reference type; an empty reference when it is missing or
    // null.
    GlobalRef StaticField(jclass cls, std::string_view field);
    std::string StaticStringField(jclass cls, std::string_view field);

    // A public method found by name and arguments; `target` null for a static method of `cls`.
    Result Call(jclass cls, jobject target, std::string_view method, std::span<const Arg> args,
                Returns returns);

    // The proxy that implements the listener's host interface, made at the first call and
    // released with the listener; null when the interface or the proxy class is missing.
    jobject ProxyFor(HostListener& listener);

    // Runs the host callbacks that arrived since the last call, in their order.
    void DispatchPending();
    std::size_t PendingCallbacks() const;

    // Java strings to and from UTF-8 (JNI's own string calls speak a modified UTF-8).
    std::string ToUtf8(jobject string);
    jstring FromUtf8(const std::string& text);

    // Logs and clears a pending Java exception; true when there was one.
    bool Failed(std::string_view what);

  private:
    struct Method {
        jmethodID id = nullptr;
        Returns returns = Returns::Void;  // the host method's own result kind
        bool returnsInt = false;
    };
    struct Pending {
        std::int64_t listener;
        std::string method;
        std::int32_t argument;
    };
    class Attachment;

    static void JNICALL Forward(JNIEnv* env, jclass, jlong listener, jstring method, jint argument);

    bool SetUpReflection();
    std::string ClassName(jclass cls);
    std::optional<Method> FindMethod(jclass cls, std::string_view method, bool isStatic,
                                     std::span<const Arg> args);
    bool Matches(jobject parameterType, const Arg& arg);
    void Unregister(std::int64_t id);
    void LogOnce(const std::string& key, const std::string& text);
    // The pending exception's description, cleared; empty when there is none.
    std::string TakeException();
    // Clears a pending exception of the bridge's own reflection; true when there was one.
    bool Thrown();

    JavaVM* vm_;
    JniSettings settings_;
    GlobalRef classLoader_;
    bool reflectionReady_ = false;

    // java.lang reflection, looked up once.
    GlobalRef classClass_, methodClass_, fieldClass_, stringClass_, proxyClass_, loaderClass_;
    jmethodID getMethods_ = nullptr, getName_ = nullptr, isPrimitive_ = nullptr,
              isInstance_ = nullptr, isAssignableFrom_ = nullptr, getField_ = nullptr,
              getClassLoader_ = nullptr, methodName_ = nullptr, parameterTypes_ = nullptr,
              returnType_ = nullptr, modifiers_ = nullptr, fieldGet_ = nullptr,
              fieldModifiers_ = nullptr, getBytes_ = nullptr, newString_ = nullptr,
              newProxy_ = nullptr, loadClass_ = nullptr, toString_ = nullptr,
              handlerInit_ = nullptr;
    GlobalRef handlerClass_;
    GlobalRef utf8Name_;

    std::map<std::string, GlobalRef, std::less<>> classes_;
    std::map<std::string, std::optional<Method>, std::less<>> methods_;
    std::map<std::string, bool, std::less<>> logged_;

    std::map<std::int64_t, HostListener*> listeners_;
    std::int64_t nextListener_ = 1;

    // Filled by the proxies from any thread.
    static std::mutex pendingMutex_;
    static JniBridge* active_;
    std::deque<Pending> pending_;
};

}  // namespace tilerise::platform
