#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tilerise {

// The web addresses the screens link to (the agreement, the privacy policy, the about-us
// page), read from data/links.json. Only http and https addresses are kept.
struct ScreenLinks {
    struct Link {
        std::string caption;  // the source text of the button
        std::string url;
    };
    std::vector<Link> agreement;  // the consent page
    std::vector<Link> aboutUs;

    // A missing or bad file, or a bad entry, is reported in `error` (naming the file and the
    // field); whatever was valid is kept, so the screens simply show fewer links.
    static ScreenLinks Load(const std::filesystem::path& file, std::string& error);
};

}  // namespace tilerise
