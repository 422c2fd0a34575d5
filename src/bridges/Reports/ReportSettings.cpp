/*
 * Builds the report settings by looking up each value first in the environment and then in a JSON
 * object. Load turns the file into optional text, and FromText parses it, fills the fields and
 * checks them in turn. The first check that rules out sending leaves the url empty, which is what
 * SendingEnabled tests. Problems are logged and don't stop the load.
 */
#include "bridges/Reports/ReportSettings.h"

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/Log.h"

namespace tilerise {

namespace {

nlohmann::json ParseSettings(const std::optional<std::string>& text, const std::string& source) {
    if (!text) return nlohmann::json::object();
    // With exceptions turned off, broken JSON gives a discarded value. That is not an object
    // either, so it takes the same branch as valid JSON of another type, such as an array.
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        engine::Log::Error("The report settings file " + source +
                           " is not a JSON object; it is ignored");
        return nlohmann::json::object();
    }
    return json;
}

std::string Value(const char* name, const ReportSettings::Getenv& getenv,
                  const nlohmann::json& file, const std::string& source) {
    // A variable set to an empty string counts as unset and falls through to the file.
    if (const char* env = getenv(name); env && *env) return env;
    const auto it = file.find(name);
    if (it == file.end() || it->is_null()) return {};
    if (!it->is_string()) {
        engine::Log::Error("The report settings file " + source + ": " + name +
                           " is not a string; it is ignored");
        return {};
    }
    return it->get<std::string>();
}

bool Readable(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return in.good();
}

}  // namespace

bool ReportSettings::IsEndpointAddress(const std::string& url) {
    static constexpr std::string_view scheme = "https://";
    // The bare scheme is refused here too, which keeps the index scheme.size() below within the
    // string.
    if (url.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    }
    if (url[scheme.size()] == '/') return false;
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f || c == '?' || c == '#') return false;
    }
    return true;
}

ReportSettings ReportSettings::Load(const std::filesystem::path& dataFolder, const Getenv& getenv) {
    const std::filesystem::path path = dataFolder / FileName;
    // With an error code exists doesn't throw; a failed query counts as no file.
    std::error_code ec;
    std::optional<std::string> text;
    if (std::filesystem::exists(path, ec)) {
        // A file that exists but cannot be read is reported like a damaged one.
        text = engine::ReadFile(path).value_or(std::string());
    }
    return FromText(text, path.string(), getenv);
}

ReportSettings ReportSettings::FromText(const std::optional<std::string>& fileText,
                                        const std::string& source, const Getenv& getenv) {
    const nlohmann::json file = ParseSettings(fileText, source);
    ReportSettings settings;
    settings.url = Value(UrlName, getenv, file, source);
    settings.alias = Value(AliasName, getenv, file, source);
    settings.key = Value(KeyName, getenv, file, source);
    settings.caFile = Value(CaName, getenv, file, source);

    while (!settings.url.empty() && settings.url.back() == '/') settings.url.pop_back();
    if (settings.url.empty()) {
        engine::Log::Info("Event reports are off: no TILERISE_REPORT_URL is set");
    } else if (!IsEndpointAddress(settings.url)) {
        engine::Log::Error("Event reports are off: TILERISE_REPORT_URL is not an https address");
        settings.url.clear();
    } else if (!settings.caFile.empty() && !Readable(settings.caFile)) {
        engine::Log::Error(
            "Event reports are off: the CA bundle in TILERISE_REPORT_CA cannot "
            "be read: " +
            settings.caFile);
        settings.url.clear();
    } else if (settings.key.empty()) {
        // Only a warning: the url is kept, so sending stays on.
        engine::Log::Warning(
            "Event reports are signed with an empty key: no "
            "TILERISE_REPORT_KEY is set");
    }
    return settings;
}

}  // namespace tilerise
