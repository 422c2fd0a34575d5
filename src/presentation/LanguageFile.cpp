#include "presentation/LanguageFile.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace tilerise {

namespace {

using nlohmann::json;

// zlib takes the length as a 32-bit count: a longer text goes in parts.
std::uint32_t Crc32(std::string_view text) {
    uLong crc = crc32(0L, Z_NULL, 0);
    while (!text.empty()) {
        const auto part = static_cast<uInt>(std::min<std::size_t>(text.size(), 1u << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(text.data()), part);
        text.remove_prefix(part);
    }
    return static_cast<std::uint32_t>(crc);
}

std::optional<std::vector<LocalizedString>> Fail(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return std::nullopt;
}

bool IsStamp(const json& stamp, std::string_view source) {
    if (!stamp.is_object()) return false;
    const auto bytes = stamp.find("bytes");
    const auto crc = stamp.find("crc32");
    return bytes != stamp.end() && bytes->is_number_unsigned() &&
           bytes->get<std::uint64_t>() == source.size() && crc != stamp.end() &&
           crc->is_number_unsigned() && crc->get<std::uint64_t>() == Crc32(source);
}

}  // namespace

std::string LanguageFileName(std::string_view language) {
    return std::string(language) + ".json";
}

std::string WriteLanguageFile(std::string_view source, std::string_view language,
                              const std::vector<LocalizedString>& entries) {
    using ordered = nlohmann::ordered_json;
    ordered list = ordered::array();
    for (const LocalizedString& entry : entries) {
        ordered row = ordered::array({entry.original, entry.showTranslations});
        for (const Translation& t : entry.translations) row.push_back(t.text);
        list.push_back(std::move(row));
    }
    ordered root = ordered::object();
    root["source"] = ordered{{"bytes", source.size()}, {"crc32", Crc32(source)}};
    root["language"] = language;
    root["list"] = std::move(list);
    return root.dump() + "\n";
}

std::optional<std::vector<LocalizedString>> ReadLanguageFile(std::string_view text,
                                                             std::string_view source,
                                                             std::string_view language,
                                                             std::string* why) {
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) return Fail(why, "it is not valid JSON");
    if (!root.is_object()) return Fail(why, "its root is not an object");
    const auto lang = root.find("language");
    if (lang == root.end() || !lang->is_string() || lang->get_ref<const std::string&>() != language)
        return Fail(why, "it is not the file of " + std::string(language));
    const auto stamp = root.find("source");
    if (stamp == root.end() || !IsStamp(*stamp, source))
        return Fail(why, "it was made from another translation file");
    const auto list = root.find("list");
    if (list == root.end() || !list->is_array()) return Fail(why, "its \"list\" is not an array");

    std::vector<LocalizedString> entries;
    entries.reserve(list->size());
    for (json& row : *list) {
        const std::string where = "its list[" + std::to_string(entries.size()) + "]";
        if (!row.is_array() || row.size() < 2 || !row[0].is_string() || !row[1].is_boolean())
            return Fail(why, where + " is not [original, showTranslations, texts...]");
        LocalizedString& entry = entries.emplace_back();
        entry.original = std::move(row[0].get_ref<std::string&>());
        entry.showTranslations = row[1].get<bool>();
        entry.translations.reserve(row.size() - 2);
        for (std::size_t i = 2; i < row.size(); ++i) {
            if (!row[i].is_string()) return Fail(why, where + " holds a text that is not a string");
            entry.translations.push_back(
                Translation{std::move(row[i].get_ref<std::string&>()), std::string(language)});
        }
    }
    return entries;
}

}  // namespace tilerise
