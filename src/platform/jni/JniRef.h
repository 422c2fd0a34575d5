#pragma once

#include <jni.h>

#include <utility>

namespace tilerise::platform {

// The calling thread's environment, attaching the thread to the VM when it is not yet.
// Null when the VM refuses.
inline JNIEnv* AttachedEnv(JavaVM* vm) {
    JNIEnv* env = nullptr;
    const jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (got == JNI_OK) return env;
    if (got != JNI_EDETACHED) return nullptr;
#ifdef __ANDROID__
    if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
#else
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
#endif
    return env;
}

// A global reference, deleted when it dies, from whichever thread holds it.
class GlobalRef {
  public:
    GlobalRef() = default;
    GlobalRef(JavaVM* vm, JNIEnv* env, jobject local)
        : vm_(vm), ref_(local ? env->NewGlobalRef(local) : nullptr) {}
    GlobalRef(GlobalRef&& other) noexcept
        : vm_(other.vm_), ref_(std::exchange(other.ref_, nullptr)) {}
    GlobalRef& operator=(GlobalRef&& other) noexcept {
        if (this != &other) {
            Reset();
            vm_ = other.vm_;
            ref_ = std::exchange(other.ref_, nullptr);
        }
        return *this;
    }
    GlobalRef(const GlobalRef&) = delete;
    GlobalRef& operator=(const GlobalRef&) = delete;
    ~GlobalRef() { Reset(); }

    jobject Get() const { return ref_; }
    jclass AsClass() const { return static_cast<jclass>(ref_); }
    explicit operator bool() const { return ref_ != nullptr; }

    void Reset() {
        if (!ref_) return;
        if (JNIEnv* env = AttachedEnv(vm_)) env->DeleteGlobalRef(ref_);
        ref_ = nullptr;
    }

  private:
    JavaVM* vm_ = nullptr;
    jobject ref_ = nullptr;
};

// Frees every local reference made while it lives.
class LocalFrame {
  public:
    explicit LocalFrame(JNIEnv* env, jint capacity = 32) : env_(env) {
        ok_ = env_->PushLocalFrame(capacity) == 0;
    }
    ~LocalFrame() {
        if (ok_) env_->PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    bool Ok() const { return ok_; }

  private:
    JNIEnv* env_;
    bool ok_;
};

}  // namespace tilerise::platform
