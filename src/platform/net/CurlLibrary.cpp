#include "platform/net/CurlLibrary.h"

#include "platform/loader/SharedLibrary.h"

namespace tilerise::platform {

const CurlLibrary* CurlLibrary::Get(std::string& error) {
    // Opened once and kept for the rest of the process, as libcurl's global state must be.
    static SharedLibrary library({"libcurl.so.4", "libcurl.so"});
    // libcurl's global set-up is not thread-safe: it runs here, once, under the static's guard.
    static const CurlLibrary functions = [] {
        CurlLibrary f;
        library.Bind("curl_global_init", f.global_init);
        library.Bind("curl_easy_init", f.easy_init);
        library.Bind("curl_easy_setopt", f.easy_setopt);
        library.Bind("curl_easy_getinfo", f.easy_getinfo);
        library.Bind("curl_easy_strerror", f.easy_strerror);
        library.Bind("curl_easy_cleanup", f.easy_cleanup);
        library.Bind("curl_multi_init", f.multi_init);
        library.Bind("curl_multi_add_handle", f.multi_add_handle);
        library.Bind("curl_multi_remove_handle", f.multi_remove_handle);
        library.Bind("curl_multi_perform", f.multi_perform);
        library.Bind("curl_multi_info_read", f.multi_info_read);
        library.Bind("curl_multi_poll", f.multi_poll);
        library.Bind("curl_multi_wakeup", f.multi_wakeup);
        library.Bind("curl_multi_cleanup", f.multi_cleanup);
        library.Bind("curl_slist_append", f.slist_append);
        library.Bind("curl_slist_free_all", f.slist_free_all);
        if (library.Ok()) f.global_init(CURL_GLOBAL_DEFAULT);
        return f;
    }();
    if (!library.Ok()) {
        error = "libcurl cannot be loaded: " + library.Error();
        return nullptr;
    }
    return &functions;
}

}  // namespace tilerise::platform
