/*
 * Sends one request per call on the calling thread and reports either an HTTP status or an error
 * text. Post builds a header list and an easy handle, then drives that handle through a multi
 * handle of its own, because a multi wait can be woken from another thread when the stop token
 * fires. The handles live for one call, so calls share only the options and the function table.
 */
#include "platform/net/CurlHttpSender.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/net/CurlLibrary.h"

namespace tilerise::platform {

namespace {

// The answer's body is not read by anyone.
std::size_t Discard(char*, std::size_t size, std::size_t count, void*) {
    // libcurl takes a smaller count as a write error and fails the transfer, so the whole chunk is
    // claimed.
    return size * count;
}

// The deleters carry the function table because libcurl is opened at run time and its clean-up
// functions are reached only through those pointers.
struct EasyDeleter {
    const CurlLibrary* curl;
    void operator()(CURL* easy) const { curl->easy_cleanup(easy); }
};
struct MultiDeleter {
    const CurlLibrary* curl;
    void operator()(CURLM* multi) const { curl->multi_cleanup(multi); }
};
struct ListDeleter {
    const CurlLibrary* curl;
    void operator()(curl_slist* list) const { curl->slist_free_all(list); }
};

}  // namespace

CurlHttpSender::CurlHttpSender(Options options) : options_(std::move(options)) {}

HttpOutcome CurlHttpSender::Post(const HttpPost& post, std::stop_token stop) {
    HttpOutcome outcome;
    const CurlLibrary* curl = CurlLibrary::Get(outcome.error);
    if (!curl) return outcome;
    std::unique_ptr<CURL, EasyDeleter> easy(curl->easy_init(), {curl});
    std::unique_ptr<CURLM, MultiDeleter> multi(curl->multi_init(), {curl});
    if (!easy || !multi) {
        outcome.error = "libcurl could not be set up";
        return outcome;
    }
    std::unique_ptr<curl_slist, ListDeleter> headers(nullptr, {curl});
    std::vector<std::string> lines;
    for (const auto& [name, value] : post.headers) lines.push_back(name + ": " + value);
    // No "Expect: 100-continue" round trip before a larger body.
    lines.emplace_back("Expect:");
    for (const std::string& line : lines) {
        // Append copies the line and returns the list's head. On null the old list is still intact
        // and owned by `headers`, so ownership moves only after the check.
        curl_slist* grown = curl->slist_append(headers.get(), line.c_str());
        if (!grown) {
            outcome.error = "libcurl could not hold the headers";
            return outcome;
        }
        (void)headers.release();
        headers.reset(grown);
    }
    char error[CURL_ERROR_SIZE] = {};
    CURL* e = easy.get();
    curl->easy_setopt(e, CURLOPT_URL, post.url.c_str());
    curl->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    curl->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl->easy_setopt(e, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying, so the body must outlive the transfer. The
    // explicit size lets it hold zero bytes.
    curl->easy_setopt(e, CURLOPT_POSTFIELDS, post.body.data());
    curl->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(post.body.size()));
    curl->easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());
    curl->easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl->easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caFile.empty()) {
        // Only this bundle: the system's folder of CAs is left out too.
        curl->easy_setopt(e, CURLOPT_CAINFO, options_.caFile.c_str());
        curl->easy_setopt(e, CURLOPT_CAPATH, nullptr);
    }
    curl->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                      static_cast<long>(options_.connectTimeout.count()));
    curl->easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.totalTimeout.count()));
    // Without this, libcurl may use signals for timeouts, which does not suit a process with
    // several threads.
    curl->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(e, CURLOPT_WRITEFUNCTION, &Discard);
    curl->easy_setopt(e, CURLOPT_ERRORBUFFER, error);

    if (curl->multi_add_handle(multi.get(), e) != CURLM_OK) {
        outcome.error = "libcurl could not start the request";
        return outcome;
    }
    CURLcode result = CURLE_OK;
    bool done = false;
    {
        // A stop request wakes the wait below at once.
        CURLM* m = multi.get();
        // The callback's destructor waits for a running wake-up, so leaving this scope guarantees
        // that no other thread still uses the multi handle when it is cleaned up.
        std::stop_callback wake(stop, [curl, m] { curl->multi_wakeup(m); });
        while (!done && !stop.stop_requested()) {
            int running = 0;
            if (curl->multi_perform(m, &running) != CURLM_OK) break;
            int left = 0;
            while (CURLMsg* msg = curl->multi_info_read(m, &left)) {
                if (msg->msg == CURLMSG_DONE) {
                    result = msg->data.result;
                    done = true;
                }
            }
            if (!done && curl->multi_poll(m, nullptr, 0, 1000, nullptr) != CURLM_OK) break;
        }
    }
    curl->multi_remove_handle(multi.get(), e);
    // A transfer that finished just as the stop came keeps its real result.
    if (!done) {
        outcome.error = stop.stop_requested() ? "cancelled at quit" : "libcurl failed";
        return outcome;
    }
    if (result != CURLE_OK) {
        outcome.error = error[0] ? error : curl->easy_strerror(result);
        return outcome;
    }
    long status = 0;
    curl->easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    // An answer such as 404 or 500 still counts as a completed post: the status is set and the
    // error stays untouched.
    outcome.status = status;
    return outcome;
}

}  // namespace tilerise::platform
