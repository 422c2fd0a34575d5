/*
 * Sends one HTTPS POST per call and blocks the calling thread until there is an answer, a failure
 * or a stop request. Post makes a fresh easy and multi handle each time, so calls share no
 * connection and have only options_ in common. The transfer runs through the multi interface
 * because its wait can be woken from another thread. The outcome gets the HTTP status when the
 * transfer completes and an error text otherwise.
 */
#include "platform/net/CurlHttpSender.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace tilerise::platform {

namespace {

// libcurl's global set-up is not thread-safe; it runs once, from the thread that makes the
// first sender.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The answer's body is not read by anyone.
std::size_t Discard(char*, std::size_t size, std::size_t count, void*) {
    // Any other count would tell libcurl that the write failed and abort the transfer. Without a
    // callback the body would go to stdout.
    return size * count;
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

CurlHttpSender::CurlHttpSender(Options options) : options_(std::move(options)) {
    GlobalInit();
}

HttpOutcome CurlHttpSender::Post(const HttpPost& post, std::stop_token stop) {
    HttpOutcome outcome;
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi) {
        outcome.error = "libcurl could not be set up";
        return outcome;
    }
    std::unique_ptr<curl_slist, ListDeleter> headers;
    std::vector<std::string> lines;
    for (const auto& [name, value] : post.headers) lines.push_back(name + ": " + value);
    // No "Expect: 100-continue" round trip before a larger body.
    lines.emplace_back("Expect:");
    for (const std::string& line : lines) {
        // The append returns the head of the list, or null with the old list unchanged. Ownership
        // is therefore given up only after success, and with release, because grown still contains
        // the old nodes.
        curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
        if (!grown) {
            outcome.error = "libcurl could not hold the headers";
            return outcome;
        }
        (void)headers.release();
        headers.reset(grown);
    }
    char error[CURL_ERROR_SIZE] = {};
    CURL* e = easy.get();
    curl_easy_setopt(e, CURLOPT_URL, post.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying, so the body must live until the transfer ends.
    // The size is passed apart, so a zero byte does not cut the body short.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, post.body.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(post.body.size()));
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caFile.empty()) {
        // Only this bundle: the system's folder of CAs is left out too.
        curl_easy_setopt(e, CURLOPT_CAINFO, options_.caFile.c_str());
        curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
    }
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(options_.connectTimeout.count()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.totalTimeout.count()));
    // Keeps libcurl from using signals for its timeouts, which do not suit a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Discard);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, error);

    if (curl_multi_add_handle(multi.get(), e) != CURLM_OK) {
        outcome.error = "libcurl could not start the request";
        return outcome;
    }
    CURLcode result = CURLE_OK;
    bool done = false;
    {
        // A stop request wakes the wait below at once.
        CURLM* m = multi.get();
        // Lives in the inner block so that it is gone before multi is cleaned up: its destructor
        // waits for a callback that is running on another thread.
        std::stop_callback wake(stop, [m] { curl_multi_wakeup(m); });
        while (!done && !stop.stop_requested()) {
            int running = 0;
            if (curl_multi_perform(m, &running) != CURLM_OK) break;
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
                if (msg->msg == CURLMSG_DONE) {
                    result = msg->data.result;
                    done = true;
                }
            }
            // A wake-up sent between the stop check and this wait is not lost, as it makes the
            // next poll return at once.
            if (!done && curl_multi_poll(m, nullptr, 0, 1000, nullptr) != CURLM_OK) break;
        }
    }
    // Must come before the clean-up at return, where multi is destroyed first while easy would
    // still be attached.
    curl_multi_remove_handle(multi.get(), e);
    if (!done) {
        outcome.error = stop.stop_requested() ? "cancelled at quit" : "libcurl failed";
        return outcome;
    }
    if (result != CURLE_OK) {
        outcome.error = error[0] ? error : curl_easy_strerror(result);
        return outcome;
    }
    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    // An answer such as 404 or 500 arrives here as well, with no error text; judging the status is
    // left to the caller.
    outcome.status = status;
    return outcome;
}

}  // namespace tilerise::platform
