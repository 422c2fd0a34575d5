/*
 * Checks an address before it reaches the platform's opener. OpenUrl lets through only what
 * IsWebAddress accepts and logs the rest.
 */
#include "bridges/UrlOpener.h"

#include <cctype>

#include "engine/Log.h"

namespace tilerise {

namespace {
// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}
}  // namespace

bool UrlOpener::IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    // A host is required; spaces and control characters have no place in an address.
    if (rest.empty() || rest.front() == '/') return false;
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool UrlOpener::OpenUrl(std::string_view url) {
    if (!IsWebAddress(url)) {
        // Cut to 200 characters so that a long address can't flood the log.
        engine::Log::Warning("Refused to open an address that is not http or https: " +
                             std::string(url.substr(0, 200)));
        return false;
    }
    // Without an opener nothing happens, yet the result is still true: it tells that the address
    // was accepted, not that a browser opened.
    if (platform) platform->Open(std::string(url));
    return true;
}

}  // namespace tilerise
