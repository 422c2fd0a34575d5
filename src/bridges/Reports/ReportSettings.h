#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tilerise {

// Where the event reports go and how they are signed. Nothing of it lives in the repository:
// each value comes from its environment variable or, when that is unset, from the member of
// the same name in the settings file in the data folder. The key is held here and handed to
// the report manager; it is never logged.
struct ReportSettings {
    static constexpr const char* UrlName = "TILERISE_REPORT_URL";
    static constexpr const char* AliasName = "TILERISE_REPORT_ALIAS";
    static constexpr const char* KeyName = "TILERISE_REPORT_KEY";
    static constexpr const char* CaName = "TILERISE_REPORT_CA";
    static constexpr const char* FileName = "report_settings.json";

    // The endpoint's base address (https only, no trailing slash); empty when reports are
    // not sent.
    std::string url;
    std::string alias;
    std::string key;
    // A CA bundle trusted instead of the system's; empty for the system's.
    std::string caFile;

    bool SendingEnabled() const { return !url.empty(); }

    using Getenv = std::function<const char*(const char*)>;
    // Reads the settings. Without an endpoint one line says that reports are off; an address
    // that is not https, or a CA bundle that cannot be read, is an error and turns sending
    // off too. A settings file that cannot be parsed is reported and ignored.
    static ReportSettings Load(
        const std::filesystem::path& dataFolder,
        const Getenv& getenv = [](const char* name) { return std::getenv(name); });

    // The same from the settings file's text (nullopt: there is no file); `source` names the
    // file in the log.
    static ReportSettings FromText(const std::optional<std::string>& fileText,
                                   const std::string& source, const Getenv& getenv);

    // Whether `url` is an https address with a host and no query or fragment.
    static bool IsEndpointAddress(const std::string& url);
};

}  // namespace tilerise
