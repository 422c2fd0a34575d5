#pragma once

#include <initializer_list>
#include <string>

namespace tilerise::platform {

// A shared library opened when it is first needed rather than when the program starts, so a
// run that never plays a sound or sends a report does not load the library and everything it
// links. It stays loaded until the process ends: the libraries we open run threads of their
// own, and unloading code a thread may still be in is never safe.
class SharedLibrary {
  public:
    // Tries each file name in turn, the way the dynamic loader searches for a linked library.
    explicit SharedLibrary(std::initializer_list<const char*> names);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // True when the library opened and every symbol bound so far was found.
    bool Ok() const { return handle_ != nullptr && error_.empty(); }
    // Why the library or a symbol could not be had; empty when Ok().
    const std::string& Error() const { return error_; }

    // Points `function` at the library's symbol `name`; a missing one makes Ok() false and is
    // named in Error().
    template <class Function>
    void Bind(const char* name, Function*& function) {
        function = reinterpret_cast<Function*>(Symbol(name));
    }

  private:
    void* Symbol(const char* name);

    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace tilerise::platform
