/*
 * Reads two lists of captioned web links from a JSON file and keeps the entries that pass the
 * checks. Problems go into `error` instead of being thrown, and whatever was valid is still
 * returned. `error` is left alone on success, so a caller should pass it in empty.
 */
#include "screens/ScreenLinks.h"

#include <nlohmann/json.hpp>

#include "bridges/UrlOpener.h"
#include "engine/Files.h"

namespace tilerise {

namespace {
void ReadList(const nlohmann::json& root, const char* field, const std::string& fileName,
              std::vector<ScreenLinks::Link>& out, std::string& error) {
    // A missing list is allowed and stays empty. The check also has to precede the lookup, as
    // indexing a const JSON object needs an existing key.
    if (!root.contains(field)) return;
    const auto& list = root[field];
    if (!list.is_array()) {
        error = fileName + ": field '" + field + "' must be a list";
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& entry = list[i];
        const std::string where = fileName + ": field '" + field + "[" + std::to_string(i) + "]'";
        if (!entry.is_object() || !entry.contains("caption") || !entry.contains("url") ||
            !entry["caption"].is_string() || !entry["url"].is_string()) {
            // A bad entry is skipped and the rest are still read. Each problem overwrites the one
            // before, so the last one found is reported.
            error = where + " needs the strings 'caption' and 'url'";
            continue;
        }
        std::string url = entry["url"];
        if (!UrlOpener::IsWebAddress(url)) {
            error = where + ": 'url' must be an http or https address";
            continue;
        }
        out.push_back({entry["caption"], std::move(url)});
    }
}
}  // namespace

ScreenLinks ScreenLinks::Load(const std::filesystem::path& file, std::string& error) {
    ScreenLinks links;
    const std::string name = file.filename().string();
    const auto text = engine::ReadFile(file);
    if (!text) {
        error = name + ": cannot be read";
        return links;
    }
    // The false turns exceptions off: malformed text gives a discarded value, which the next check
    // catches.
    const auto root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = name + ": not a JSON object";
        return links;
    }
    ReadList(root, "agreement", name, links.agreement, error);
    ReadList(root, "aboutUs", name, links.aboutUs, error);
    return links;
}

}  // namespace tilerise
