#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tilerise {

// What a build sets about its host app (data/host.json): whether the channel adapter is used,
// the terms and privacy page, and the channels whose builds hide that page's button. The
// report alias and key are not here: they never live in the repository (ReportSettings).
struct HostConfig {
    bool isCallChannelSDK = true;
    // An http or https address; empty leaves the button out.
    std::string clauseAndPrivacy;
    std::vector<std::string> hideChannelList;

    // A missing or bad file, or a bad field, is reported in `error` (naming the file and the
    // field); the other fields keep what was valid.
    static HostConfig Load(const std::filesystem::path& file, std::string& error);
};

}  // namespace tilerise
