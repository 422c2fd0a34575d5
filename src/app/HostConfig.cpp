/*
 * Turns the host settings file into a HostConfig, starting from the built-in defaults and
 * replacing a field only when its value has the right type. A bad field never stops the rest from
 * being read.
 */
#include "app/HostConfig.h"

#include "bridges/UrlOpener.h"
#include "engine/JsonFile.h"

namespace tilerise {

HostConfig HostConfig::Load(const std::filesystem::path& file, std::string& error) {
    HostConfig config;
    // On failure `error` is already set and the untouched defaults go back to the caller.
    const std::optional<nlohmann::json> root = engine::ReadJsonObject(file, error);
    if (!root) return config;
    const std::string name = file.filename().string();
    // An absent field is no error. Each bad one overwrites `error`, so the last one found is
    // reported.
    if (const auto it = root->find("isCallChannelSDK"); it != root->end()) {
        if (it->is_boolean())
            config.isCallChannelSDK = it->get<bool>();
        else
            error = name + ": field 'isCallChannelSDK' must be true or false";
    }
    if (const auto it = root->find("clauseAndPrivacy"); it != root->end()) {
        if (it->is_string() && UrlOpener::IsWebAddress(it->get<std::string>()))
            config.clauseAndPrivacy = it->get<std::string>();
        else
            error = name + ": field 'clauseAndPrivacy' must be an http or https address";
    }
    if (const auto it = root->find("hideChannelList"); it != root->end()) {
        if (!it->is_array()) {
            error = name + ": field 'hideChannelList' must be a list of channel names";
        } else {
            // ["a", 5, "b"] keeps a and b and reports hideChannelList[1].
            for (std::size_t i = 0; i < it->size(); ++i) {
                const nlohmann::json& entry = (*it)[i];
                if (entry.is_string())
                    config.hideChannelList.push_back(entry.get<std::string>());
                else
                    error = name + ": field 'hideChannelList[" + std::to_string(i) +
                            "]' must be a channel name";
            }
        }
    }
    return config;
}

}  // namespace tilerise
