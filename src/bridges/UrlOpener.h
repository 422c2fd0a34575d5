#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tilerise {

// Opens a web address in the system browser. The platform layer implements it; headless
// nothing is opened and the requests are only recorded (RecordingUrlOpener).
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    virtual void Open(const std::string& url) = 0;

    // The opener in use; the newest one made takes over.
    static inline UrlOpener* platform = nullptr;

    // Only plain http and https addresses are passed on: a link must never start a program
    // or open a local file. Returns whether the address was accepted.
    static bool OpenUrl(std::string_view url);
    static bool IsWebAddress(std::string_view url);
};

// Headless: remembers each address it was asked to open, in order, and opens nothing.
class RecordingUrlOpener final : public UrlOpener {
  public:
    RecordingUrlOpener() { platform = this; }
    ~RecordingUrlOpener() override {
        if (platform == this) platform = nullptr;
    }
    RecordingUrlOpener(const RecordingUrlOpener&) = delete;
    RecordingUrlOpener& operator=(const RecordingUrlOpener&) = delete;

    void Open(const std::string& url) override { requests.push_back(url); }
    std::vector<std::string> requests;
};

}  // namespace tilerise
