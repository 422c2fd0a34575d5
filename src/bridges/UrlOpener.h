#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tilerise {

// Opens a web address in the system browser. The platform layer implements it; headless
// nothing is opened and the requests are only recorded.
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    virtual void Open(const std::string& url) = 0;

    static inline UrlOpener* platform = nullptr;
    static inline std::vector<std::string> requests;

    // Only plain http and https addresses are passed on: a link must never start a program
    // or open a local file. Returns whether the address was accepted.
    static bool OpenUrl(std::string_view url);
    static bool IsWebAddress(std::string_view url);
};

}  // namespace tilerise
