/*
 * Calls Java methods by name and brings Java callbacks back to native listeners. Call finds a
 * fitting overload through reflection, invokes it and returns an object result as a global
 * reference. In the other direction, ProxyFor makes a Java proxy that carries a listener id,
 * Forward queues its calls on whatever thread Java uses, and DispatchPending delivers them on its
 * caller's thread. pendingMutex_ guards the queue and active_, while the listener, class and
 * method tables have no lock, so the methods using them must stay on one thread.
 */
#include "platform/jni/JniBridge.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace tilerise::platform {

// Static because Forward is a plain native function with no bridge of its own: it reaches the
// queue through active_ while holding this mutex.
std::mutex JniBridge::pendingMutex_;
JniBridge* JniBridge::active_ = nullptr;

namespace {

constexpr jint kStaticModifier = 0x0008;  // java.lang.reflect.Modifier.STATIC

std::string Slashed(std::string name) {
    std::replace(name.begin(), name.end(), '.', '/');
    return name;
}

std::string Dotted(std::string name) {
    std::replace(name.begin(), name.end(), '/', '.');
    return name;
}

// The cases follow the order of the alternatives in Arg, as do those in Matches. The letters
// become part of FindMethod's cache key, so each kind needs its own.
char Kind(const JniBridge::Arg& arg) {
    switch (arg.index()) {
        case 0:
            return 'i';
        case 1:
            return 'z';
        case 2:
            return 'o';
        default:
            return 's';
    }
}

}  // namespace

// The bridge's hold on one listener's proxy.
class JniBridge::Attachment : public HostListener::Attachment {
  public:
    Attachment(JniBridge& bridge, std::int64_t id, GlobalRef proxy)
        : bridge(bridge), id(id), proxy(std::move(proxy)) {}
    // Destroying the attachment is what ends the registration, so the bridge has to be alive at
    // that point. The bridge's destructor detaches its listeners for this reason.
    ~Attachment() override { bridge.Unregister(id); }

    JniBridge& bridge;
    const std::int64_t id;
    GlobalRef proxy;
};

JniBridge::JniBridge(JavaVM* vm, JniSettings settings, jobject classLoader)
    : vm_(vm), settings_(std::move(settings)) {
    JNIEnv* env = Env();
    if (!env) {
        engine::Log::Error("The host bridge has no Java environment: host calls are off");
        return;
    }
    if (classLoader) classLoader_ = GlobalRef(vm_, env, classLoader);
    // Stays false during the setup itself. ToUtf8, FromUtf8, ClassByName and Call test it before
    // using the ids found there.
    reflectionReady_ = SetUpReflection();
    if (!reflectionReady_) {
        engine::Log::Error("The host bridge could not set up Java reflection: host calls are off");
        return;
    }
    if (jclass handler = ClassByName(settings_.listenerProxyClass)) {
        // The signature is a long, a String and an int returning void. It has to agree with
        // Forward's parameters after the environment and class, because JNI does not check the
        // function pointer against it.
        JNINativeMethod forward{const_cast<char*>("forward"),
                                const_cast<char*>("(JLjava/lang/String;I)V"),
                                reinterpret_cast<void*>(&JniBridge::Forward)};
        handlerInit_ = env->GetMethodID(handler, "<init>", "(J)V");
        if (Failed("the listener proxy's constructor") ||
            env->RegisterNatives(handler, &forward, 1) != 0 ||
            Failed("the listener proxy's native method")) {
            handlerInit_ = nullptr;
        } else {
            // Set last, once both the constructor and the native method are in place, so ProxyFor
            // needs to test this one reference only.
            handlerClass_ = GlobalRef(vm_, env, handler);
        }
    }
    std::lock_guard lock(pendingMutex_);
    // The first bridge keeps the slot. A later one logs the error and leaves active_ as it is, so
    // forwarded calls keep going to the first.
    if (active_) {
        engine::Log::Error("There should only be one object of this type!");
    } else {
        active_ = this;
    }
}

JniBridge::~JniBridge() {
    {
        // Taken under the lock, so a Forward on another thread either queues before the clear or
        // finds no active bridge and drops its call.
        std::lock_guard lock(pendingMutex_);
        if (active_ == this) active_ = nullptr;
        pending_.clear();
    }
    // Releases each listener's proxy; the attachments unregister themselves.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) listener->Detach();
}

JNIEnv* JniBridge::Env() {
    // A JNIEnv belongs to a single thread, so it is asked for at each use and not stored.
    return AttachedEnv(vm_);
}

bool JniBridge::SetUpReflection() {
    JNIEnv* env = Env();
    LocalFrame frame(env);
    if (!frame.Ok()) return false;
    auto find = [&](const char* name, GlobalRef& out) {
        jclass cls = env->FindClass(name);
        if (cls) out = GlobalRef(vm_, env, cls);
        return cls != nullptr;
    };
    GlobalRef objectClass;
    // The chain stops at the first class that is not found, leaving its exception pending for
    // Failed to log.
    if (!find("java/lang/Class", classClass_) || !find("java/lang/reflect/Method", methodClass_) ||
        !find("java/lang/reflect/Field", fieldClass_) || !find("java/lang/String", stringClass_) ||
        !find("java/lang/reflect/Proxy", proxyClass_) ||
        !find("java/lang/ClassLoader", loaderClass_) || !find("java/lang/Object", objectClass)) {
        Failed("finding java.lang classes");
        return false;
    }
    const jclass cls = classClass_.AsClass();
    getMethods_ = env->GetMethodID(cls, "getMethods", "()[Ljava/lang/reflect/Method;");
    getName_ = env->GetMethodID(cls, "getName", "()Ljava/lang/String;");
    isPrimitive_ = env->GetMethodID(cls, "isPrimitive", "()Z");
    isInstance_ = env->GetMethodID(cls, "isInstance", "(Ljava/lang/Object;)Z");
    isAssignableFrom_ = env->GetMethodID(cls, "isAssignableFrom", "(Ljava/lang/Class;)Z");
    getField_ = env->GetMethodID(cls, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
    getClassLoader_ = env->GetMethodID(cls, "getClassLoader", "()Ljava/lang/ClassLoader;");
    const jclass method = methodClass_.AsClass();
    methodName_ = env->GetMethodID(method, "getName", "()Ljava/lang/String;");
    parameterTypes_ = env->GetMethodID(method, "getParameterTypes", "()[Ljava/lang/Class;");
    returnType_ = env->GetMethodID(method, "getReturnType", "()Ljava/lang/Class;");
    modifiers_ = env->GetMethodID(method, "getModifiers", "()I");
    fieldGet_ =
        env->GetMethodID(fieldClass_.AsClass(), "get", "(Ljava/lang/Object;)Ljava/lang/Object;");
    fieldModifiers_ = env->GetMethodID(fieldClass_.AsClass(), "getModifiers", "()I");
    getBytes_ = env->GetMethodID(stringClass_.AsClass(), "getBytes", "(Ljava/lang/String;)[B");
    newString_ = env->GetMethodID(stringClass_.AsClass(), "<init>", "([BLjava/lang/String;)V");
    newProxy_ = env->GetStaticMethodID(proxyClass_.AsClass(), "newProxyInstance",
                                       "(Ljava/lang/ClassLoader;[Ljava/lang/Class;"
                                       "Ljava/lang/reflect/InvocationHandler;)Ljava/lang/Object;");
    loadClass_ = env->GetMethodID(loaderClass_.AsClass(), "loadClass",
                                  "(Ljava/lang/String;)Ljava/lang/Class;");
    // Object's id works for any thrown object, since the call picks the override of the actual
    // class. The class reference can stay local because java.lang.Object is never unloaded, which
    // keeps the id valid.
    toString_ = env->GetMethodID(objectClass.AsClass(), "toString", "()Ljava/lang/String;");
    if (Failed("looking up java.lang reflection")) return false;
    // FromUtf8 cannot make this string, as it needs utf8Name_ itself. NewStringUTF is enough for
    // plain ASCII.
    jstring utf8 = env->NewStringUTF("UTF-8");
    if (!utf8) return false;
    utf8Name_ = GlobalRef(vm_, env, utf8);
    return true;
}

// Drops the exception without logging. Meant for probes, where a failure simply means that a
// candidate does not fit.
bool JniBridge::Thrown() {
    JNIEnv* env = Env();
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

std::string JniBridge::TakeException() {
    JNIEnv* env = Env();
    if (!env->ExceptionCheck()) return {};
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before toString is called, because JNI allows hardly any call while an exception is
    // pending. An exception from toString itself is dropped too, and the general text stands.
    env->ExceptionClear();
    std::string text = "a Java exception";
    if (thrown && toString_) {
        jobject description = env->CallObjectMethod(thrown, toString_);
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else if (description) {
            text = ToUtf8(description);
            env->DeleteLocalRef(description);
        }
    }
    if (thrown) env->DeleteLocalRef(thrown);
    return text;
}

// Returns true when an exception was pending, which is logged and cleared by then, so the caller
// can go on to make other Java calls.
bool JniBridge::Failed(std::string_view what) {
    JNIEnv* env = Env();
    if (!env->ExceptionCheck()) return false;
    engine::Log::Error("Host call " + std::string(what) + " failed: " + TakeException());
    return true;
}

void JniBridge::LogOnce(const std::string& key, const std::string& text) {
    // emplace reports an insertion just the first time a key is seen. Callers put a word such as
    // "field" or "result" in front, so different complaints about one name do not silence each
    // other.
    if (logged_.emplace(key, true).second) engine::Log::Error(text);
}

// Goes through String.getBytes, because GetStringUTFChars gives modified UTF-8, which encodes
// characters beyond U+FFFF differently. Null, a failed conversion and an unfinished setup all give
// an empty string.
std::string JniBridge::ToUtf8(jobject string) {
    if (!string || !reflectionReady_) return {};
    JNIEnv* env = Env();
    auto bytes = static_cast<jbyteArray>(
        env->CallObjectMethod(string, getBytes_, static_cast<jstring>(utf8Name_.Get())));
    if (env->ExceptionCheck() || !bytes) {
        env->ExceptionClear();
        return {};
    }
    // Sized from the byte array and not from the Java string: "é" is one Java character but two
    // bytes.
    std::string text(static_cast<std::size_t>(env->GetArrayLength(bytes)), '\0');
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()),
                            reinterpret_cast<jbyte*>(text.data()));
    env->DeleteLocalRef(bytes);
    if (Thrown()) return {};
    return text;
}

// Builds the string from bytes with a named charset, since NewStringUTF expects modified UTF-8 and
// would misread a four-byte character. The result is a local reference that lasts as long as the
// caller's frame.
jstring JniBridge::FromUtf8(const std::string& text) {
    if (!reflectionReady_) return nullptr;
    JNIEnv* env = Env();
    jbyteArray bytes = env->NewByteArray(static_cast<jsize>(text.size()));
    if (!bytes) {
        Failed("making a Java string");
        return nullptr;
    }
    env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()),
                            reinterpret_cast<const jbyte*>(text.data()));
    if (Failed("making a Java string")) return nullptr;
    auto string = static_cast<jstring>(env->NewObject(stringClass_.AsClass(), newString_, bytes,
                                                      static_cast<jstring>(utf8Name_.Get())));
    env->DeleteLocalRef(bytes);
    if (Failed("making a Java string")) return nullptr;
    return string;
}

// Gives the dotted form such as "java.lang.String", or "int" for a primitive type. It calls Java,
// so no exception may be pending on entry.
std::string JniBridge::ClassName(jclass cls) {
    JNIEnv* env = Env();
    jobject name = env->CallObjectMethod(cls, getName_);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "?";
    }
    std::string text = ToUtf8(name);
    env->DeleteLocalRef(name);
    return text;
}

jclass JniBridge::BridgeClass(std::string_view simpleName) {
    std::string name = Slashed(settings_.bridgePackage);
    // A package "a.b" and the name "C" give "a/b/C". With an empty package the simple name is used
    // alone.
    if (!name.empty() && name.back() != '/') name += '/';
    return ClassByName(name + std::string(simpleName));
}

jclass JniBridge::ClassByName(const std::string& name) {
    // Slashed first, so "a.b.C" and "a/b/C" share one table entry.
    const std::string key = Slashed(name);
    if (const auto it = classes_.find(key); it != classes_.end()) return it->second.AsClass();
    // The empty entry is made before the search. A class that is not found therefore stays in the
    // table as null, and later lookups return at once without searching or logging again.
    GlobalRef& slot = classes_[key];
    if (!reflectionReady_ || key.empty()) {
        engine::Log::Error("The host class " + Dotted(key) + " is missing: no such setting");
        return nullptr;
    }
    JNIEnv* env = Env();
    LocalFrame frame(env);
    jobject found = nullptr;
    if (classLoader_) {
        // loadClass takes dotted names and FindClass takes slashed ones. On a thread attached from
        // native code FindClass sees only the system loader's classes, so a loader that was passed
        // in is preferred.
        if (jstring dotted = FromUtf8(Dotted(key))) {
            found = env->CallObjectMethod(classLoader_.Get(), loadClass_, dotted);
        }
    } else {
        found = env->FindClass(key.c_str());
    }
    const std::string why = TakeException();
    if (!found) {
        engine::Log::Error("The host class " + Dotted(key) +
                           " is missing: " + (why.empty() ? std::string("not found") : why));
        return nullptr;
    }
    // The local reference ends with the frame. The table's global one keeps the class alive, and
    // callers borrow it.
    slot = GlobalRef(vm_, env, found);
    return slot.AsClass();
}

GlobalRef JniBridge::StaticField(jclass cls, std::string_view field) {
    if (!cls || !reflectionReady_) return {};
    JNIEnv* env = Env();
    LocalFrame frame(env);
    // Built before the lookup, because ClassName calls Java and could not do so with getField's
    // exception pending.
    const std::string what = ClassName(cls) + "." + std::string(field);
    jstring name = FromUtf8(std::string(field));
    jobject reflected = name ? env->CallObjectMethod(cls, getField_, name) : nullptr;
    if (env->ExceptionCheck() || !reflected) {
        const std::string why = TakeException();
        LogOnce("field " + what, "The host field " + what + " is missing: " + why);
        return {};
    }
    const jint modifiers = env->CallIntMethod(reflected, fieldModifiers_);
    // getField also finds instance fields, which have no value without an object. Modifiers of
    // 0x0009 (public static) leave 0x0008 here and pass, while 0x0001 (public) leaves 0 and is
    // refused.
    if (Thrown() || (modifiers & kStaticModifier) == 0) {
        LogOnce("field " + what, "The host field " + what + " is not static");
        return {};
    }
    // The object argument is ignored for a static field, so null is passed.
    jobject value = env->CallObjectMethod(reflected, fieldGet_, static_cast<jobject>(nullptr));
    if (Failed("reading " + what)) return {};
    return GlobalRef(vm_, env, value);
}

std::string JniBridge::StaticStringField(jclass cls, std::string_view field) {
    const GlobalRef value = StaticField(cls, field);
    if (!value) return {};
    JNIEnv* env = Env();
    // Checked before ToUtf8, which calls a String method on the object and must not be given
    // another type.
    if (!env->IsInstanceOf(value.Get(), stringClass_.AsClass())) {
        LogOnce("string " + ClassName(cls) + "." + std::string(field),
                "The host field " + ClassName(cls) + "." + std::string(field) + " is not a string");
        return {};
    }
    return ToUtf8(value.Get());
}

// Decides whether one argument can go to a parameter of this type. Numbers and flags need the
// primitive type, so an int does not fit java.lang.Integer.
bool JniBridge::Matches(jobject parameterType, const Arg& arg) {
    JNIEnv* env = Env();
    if (!parameterType) return false;
    const bool primitive = env->CallBooleanMethod(parameterType, isPrimitive_) != JNI_FALSE;
    if (Thrown()) return false;
    switch (arg.index()) {
        case 0:
            return primitive && ClassName(static_cast<jclass>(parameterType)) == "int";
        case 1:
            return primitive && ClassName(static_cast<jclass>(parameterType)) == "boolean";
        case 2: {
            const jobject object = std::get<jobject>(arg);
            if (primitive) return false;
            // Null has no class to compare, so it fits any reference type.
            if (!object) return true;
            const bool instance = env->CallBooleanMethod(parameterType, isInstance_, object);
            return !Thrown() && instance;
        }
        default: {
            // Asks whether the parameter can hold a String, so Object and CharSequence are
            // accepted as well as String.
            const bool fits = env->CallBooleanMethod(parameterType, isAssignableFrom_,
                                                     stringClass_.AsClass()) != JNI_FALSE;
            return !Thrown() && fits;
        }
    }
}

std::optional<JniBridge::Method> JniBridge::FindMethod(jclass cls, std::string_view method,
                                                       bool isStatic, std::span<const Arg> args) {
    // For a static show on a.B with an int and a bool the key is "a.B.show/static/iz", so static
    // and instance methods and different argument kinds are cached apart.
    std::string key = ClassName(cls) + "." + std::string(method) + (isStatic ? "/static/" : "/");
    for (const Arg& arg : args) key += Kind(arg);
    // A stored empty entry counts as a hit: a missing method is searched for and logged once per
    // key.
    if (const auto it = methods_.find(key); it != methods_.end()) return it->second;

    JNIEnv* env = Env();
    std::optional<Method> found;
    // getMethods lists public methods only, including inherited ones. The first one that fits is
    // taken.
    auto all = static_cast<jobjectArray>(env->CallObjectMethod(cls, getMethods_));
    const std::string why = TakeException();
    const jsize count = all ? env->GetArrayLength(all) : 0;
    for (jsize i = 0; i < count && !found; ++i) {
        // Each candidate gets its own frame, so the references it makes are released before the
        // next one. Otherwise a class with many methods would pile them up until the call
        // returned.
        LocalFrame frame(env, 16);
        jobject candidate = env->GetObjectArrayElement(all, i);
        if (Thrown() || !candidate) continue;
        jobject name = env->CallObjectMethod(candidate, methodName_);
        if (Thrown() || ToUtf8(name) != method) continue;
        const jint modifiers = env->CallIntMethod(candidate, modifiers_);
        if (Thrown() || ((modifiers & kStaticModifier) != 0) != isStatic) continue;
        auto parameters =
            static_cast<jobjectArray>(env->CallObjectMethod(candidate, parameterTypes_));
        if (Thrown() || !parameters ||
            env->GetArrayLength(parameters) != static_cast<jsize>(args.size())) {
            continue;
        }
        bool matches = true;
        for (std::size_t p = 0; p < args.size() && matches; ++p) {
            jobject type = env->GetObjectArrayElement(parameters, static_cast<jsize>(p));
            matches = !Thrown() && Matches(type, args[p]);
        }
        if (!matches) continue;
        jobject returnType = env->CallObjectMethod(candidate, returnType_);
        if (Thrown() || !returnType) continue;
        const std::string returned = ClassName(static_cast<jclass>(returnType));
        Method m;
        // Turns the reflected method into an ordinary method id, so the call itself does not go
        // through reflection or box its arguments.
        m.id = env->FromReflectedMethod(candidate);
        if (returned == "void") {
            m.returns = Returns::Void;
        } else if (returned == "boolean") {
            m.returns = Returns::Bool;
        } else if (returned == "int") {
            // Kept apart from Returns, which is how Call recognises an int result and refuses to
            // pass it off as another kind.
            m.returnsInt = true;
        } else if (returned == "long" || returned == "float" || returned == "double" ||
                   returned == "short" || returned == "byte" || returned == "char") {
            continue;  // no host method of ours returns these
        } else {
            m.returns = Returns::Object;
        }
        if (m.id && !Thrown()) found = m;
    }
    if (all) env->DeleteLocalRef(all);
    if (!found) {
        // Class names are dotted, so the first slash follows the method name: "a.B.show/static/iz"
        // is logged as "a.B.show".
        engine::Log::Error("The host method " + key.substr(0, key.find('/')) + " is missing" +
                           (why.empty() ? std::string() : ": " + why));
    }
    methods_.emplace(key, found);
    return found;
}

// A null target means a static method of cls; otherwise the method is called on target, whose own
// class is used when cls is null. result.ok is set only after the method has returned without an
// exception.
JniBridge::Result JniBridge::Call(jclass cls, jobject target, std::string_view method,
                                  std::span<const Arg> args, Returns returns) {
    Result result;
    if (!reflectionReady_ || (!cls && !target)) return result;
    JNIEnv* env = Env();
    // Room for one reference per argument, since each string makes a Java string, plus some for
    // the lookup. They are all released when the frame ends.
    LocalFrame frame(env, static_cast<jint>(16 + args.size()));
    if (!frame.Ok()) {
        Failed("making room for a host call");
        return result;
    }
    if (!cls) cls = env->GetObjectClass(target);
    if (!cls) return result;
    const std::optional<Method> m = FindMethod(cls, method, target == nullptr, args);
    if (!m) return result;
    // A caller that wants Void accepts any return type and the value is dropped. One that wants
    // Bool is refused an int or object method, and the method is then not called at all.
    const bool resultFits = returns == Returns::Void || (returns == m->returns && !m->returnsInt);
    if (!resultFits) {
        LogOnce("result " + ClassName(cls) + "." + std::string(method),
                "The host method " + ClassName(cls) + "." + std::string(method) +
                    " does not return what the game expects");
        return result;
    }

    // The call functions ending in A read an array of unions, so each argument must fill the
    // member that matches its parameter type. FindMethod has already checked those types.
    std::vector<jvalue> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::int32_t>) {
                    values[i].i = v;
                } else if constexpr (std::is_same_v<T, bool>) {
                    values[i].z = v ? JNI_TRUE : JNI_FALSE;
                } else if constexpr (std::is_same_v<T, jobject>) {
                    values[i].l = v;
                } else {
                    values[i].l = FromUtf8(v);
                }
            },
            args[i]);
    }
    const jvalue* a = values.data();
    jobject object = nullptr;
    // JNI requires the call function to match the method's real return type, so an int method
    // needs this branch even though its value is not used.
    if (m->returnsInt) {
        target ? env->CallIntMethodA(target, m->id, a) : env->CallStaticIntMethodA(cls, m->id, a);
    } else {
        switch (m->returns) {
            case Returns::Void:
                target ? env->CallVoidMethodA(target, m->id, a)
                       : env->CallStaticVoidMethodA(cls, m->id, a);
                break;
            case Returns::Bool:
                result.boolean =
                    (target ? env->CallBooleanMethodA(target, m->id, a)
                            : env->CallStaticBooleanMethodA(cls, m->id, a)) != JNI_FALSE;
                break;
            case Returns::Object:
                object = target ? env->CallObjectMethodA(target, m->id, a)
                                : env->CallStaticObjectMethodA(cls, m->id, a);
                break;
        }
    }
    if (env->ExceptionCheck()) {
        // The exception is taken first: naming the class is a Java call of its own.
        const std::string why = TakeException();
        engine::Log::Error("Host call " + ClassName(cls) + "." + std::string(method) +
                           " failed: " + why);
        // The value returned by a call that threw means nothing, so it must not reach the caller
        // as true.
        result.boolean = false;
        return result;
    }
    result.ok = true;
    // Made global while the frame is still open, because the local reference is gone once this
    // method returns.
    if (object) result.object = GlobalRef(vm_, env, object);
    return result;
}

jobject JniBridge::ProxyFor(HostListener& listener) {
    // A listener already attached to this bridge keeps its proxy, so passing it to several host
    // calls makes one Java object. The returned reference is borrowed from the attachment and
    // lasts no longer than that.
    if (auto* held = dynamic_cast<Attachment*>(listener.HostAttachment());
        held && &held->bridge == this) {
        return held->proxy.Get();
    }
    if (!handlerClass_) {
        LogOnce("proxy", "The listener proxy class " + settings_.listenerProxyClass +
                             " is not usable: host callbacks are off");
        return nullptr;
    }
    const jclass hostInterface = BridgeClass(listener.InterfaceName());
    if (!hostInterface) return nullptr;
    JNIEnv* env = Env();
    LocalFrame frame(env);
    // Ids count upwards and are not handed out again, so a late callback for a released listener
    // cannot reach a newer one.
    const std::int64_t id = nextListener_++;
    // The handler keeps the id, which comes back as the listener argument of Forward. Java never
    // holds a native pointer.
    jobject handler = env->NewObject(handlerClass_.AsClass(), handlerInit_, static_cast<jlong>(id));
    if (Failed("making a listener proxy")) return nullptr;
    // Proxy requires a loader through which the interface is visible, and the interface's own
    // loader meets that.
    jobject loader = env->CallObjectMethod(hostInterface, getClassLoader_);
    if (Failed("finding the class loader of " + std::string(listener.InterfaceName())))
        return nullptr;
    jobjectArray interfaces = env->NewObjectArray(1, classClass_.AsClass(), hostInterface);
    if (Failed("making a listener proxy")) return nullptr;
    jobject proxy =
        env->CallStaticObjectMethod(proxyClass_.AsClass(), newProxy_, loader, interfaces, handler);
    if (Failed("making a proxy for " + std::string(listener.InterfaceName())) || !proxy) {
        return nullptr;
    }
    // Registered only after the Java side has succeeded, so the failures above leave no entry
    // behind.
    listeners_[id] = &listener;
    auto attachment = std::make_unique<Attachment>(*this, id, GlobalRef(vm_, env, proxy));
    // Read before the move, which leaves attachment empty.
    const jobject held = attachment->proxy.Get();
    listener.Attach(std::move(attachment));
    return held;
}

void JniBridge::Unregister(std::int64_t id) {
    // Calls already queued for this id stay in the queue, and DispatchPending drops them when the
    // lookup fails.
    listeners_.erase(id);
}

// Runs on the thread that made the Java call, so it only copies the name and queues the call.
// Listeners are not touched here.
void JNICALL JniBridge::Forward(JNIEnv* env, jclass, jlong listener, jstring method,
                                jint argument) {
    if (!method) return;
    // Method names are plain ASCII, where JNI's modified UTF-8 is UTF-8.
    const char* chars = env->GetStringUTFChars(method, nullptr);
    if (!chars) return;
    std::string name(chars);
    env->ReleaseStringUTFChars(method, chars);
    std::lock_guard lock(pendingMutex_);
    if (active_) active_->pending_.push_back({listener, std::move(name), argument});
}

void JniBridge::DispatchPending() {
    std::deque<Pending> batch;
    {
        std::lock_guard lock(pendingMutex_);
        // Swapped out so that no lock is held while listeners run. A callback can then cause
        // another Forward without a deadlock, and calls queued meanwhile wait for the next
        // dispatch.
        batch.swap(pending_);
    }
    for (const Pending& call : batch) {
        // Looked up each time: an earlier callback may have released this listener.
        const auto it = listeners_.find(call.listener);
        if (it != listeners_.end()) it->second->OnHostCall(call.method, call.argument);
    }
}

std::size_t JniBridge::PendingCallbacks() const {
    // Needed even for reading the size, since Forward may be adding to the queue on another
    // thread.
    std::lock_guard lock(pendingMutex_);
    return pending_.size();
}

}  // namespace tilerise::platform
