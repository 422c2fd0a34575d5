/*
 * Opens the first library of a list that loads and looks up its symbols, gathering every failure's
 * reason in one string.
 */
#include "platform/loader/SharedLibrary.h"

#include <dlfcn.h>

namespace tilerise::platform {

SharedLibrary::SharedLibrary(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        handle_ = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (handle_) {
            // Ok() needs an empty error, so failures of the names tried earlier are dropped once
            // one opens.
            error_.clear();
            return;
        }
        if (!error_.empty()) error_ += "; ";
        const char* why = dlerror();
        error_ += why ? why : name;
    }
    if (error_.empty()) error_ = "no library name given";
}

void* SharedLibrary::Symbol(const char* name) {
    if (!handle_) return nullptr;
    void* symbol = dlsym(handle_, name);
    if (!symbol) {
        if (!error_.empty()) error_ += "; ";
        error_ += std::string("no symbol ") + name;
    }
    return symbol;
}

}  // namespace tilerise::platform
