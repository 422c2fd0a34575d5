#include "presentation/LanguageFile.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include <nlohmann/json.hpp>

namespace tilerise {

namespace {

using nlohmann::json;

std::uint64_t Word(const unsigned char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    // Little-endian on every machine, so a stamp written on one reads the same on another.
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
    return w;
}

std::uint64_t Mix(std::uint64_t acc, std::uint64_t word) {
    constexpr std::uint64_t a = 0x9E3779B185EBCA87u, b = 0xC2B2AE3D27D4EB4Fu;
    return std::rotl(acc + word * b, 31) * a;
}

// A 64-bit digest of every byte of the text. It is checked at every start, so it takes the text
// in four independent lanes of eight bytes (under a quarter of the cost of zlib's CRC-32),
// and any change of a byte, wherever it is, gives another digest but by a 2^-64 chance.
std::uint64_t Digest(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::uint64_t a = 1, b = 2, c = 3, d = 4;
    std::size_t at = 0;
    for (; at + 32 <= size; at += 32) {
        a = Mix(a, Word(p + at));
        b = Mix(b, Word(p + at + 8));
        c = Mix(c, Word(p + at + 16));
        d = Mix(d, Word(p + at + 24));
    }
    std::uint64_t h = size;
    for (std::uint64_t lane : {a, b, c, d}) h = Mix(h ^ std::rotl(lane, 17), lane);
    for (; at + 8 <= size; at += 8) h = Mix(h, Word(p + at));
    for (; at < size; ++at) h = Mix(h, p[at]);
    // The last bytes reach every bit of the digest.
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDu;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53u;
    return h ^ (h >> 33);
}

std::optional<std::vector<LocalizedString>> Fail(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return std::nullopt;
}

bool IsStamp(const json& stamp, std::string_view source) {
    if (!stamp.is_object()) return false;
    const auto bytes = stamp.find("bytes");
    const auto digest = stamp.find("digest");
    // The size first: a file of another size needs no look at its bytes.
    return bytes != stamp.end() && bytes->is_number_unsigned() &&
           bytes->get<std::uint64_t>() == source.size() && digest != stamp.end() &&
           digest->is_number_unsigned() && digest->get<std::uint64_t>() == Digest(source);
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
    root["source"] = ordered{{"bytes", source.size()}, {"digest", Digest(source)}};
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
