/*
 * Turns the theme JSON into the named lists of ThemeData. Load reads the file and hands the text
 * to Parse, which calls ReadKind for each kind of element with a small lambda that fills that
 * kind's own fields. The field readers throw BadField on a wrong value; ReadKind catches it, adds
 * a message with source, path and field, and drops that one named list, so the rest still loads.
 * Members left out of an entry mostly keep the defaults of its struct.
 */
#include "presentation/ThemeData.h"

#include <nlohmann/json.hpp>

#include "board/Cell.h"
#include "engine/Files.h"

namespace tilerise {

namespace {

using nlohmann::json;

// A field that is not what it should be; the message names it.
struct BadField {
    // Path inside the entry; the cells reader lengthens it, for example to sprites[3].fill, before
    // passing it on.
    std::string field;
    // Completes the sentence that the path begins, as in "images.Panel[0].useColor must be true or
    // false; element left out".
    std::string problem;
};

// Accepts both cases and returns 0 to 15: 'b' gives 98 - 97 + 10 = 11. Other characters give
// nullopt.
std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// An absent member gives the fallback, but a present one must be well formed. A value that is not
// a string is treated as empty text, so it fails the length test below.
engine::Color ReadColor(const json& object, const char* member, engine::Color fallback) {
    const auto it = object.find(member);
    if (it == object.end()) return fallback;
    const std::string text = it->is_string() ? it->get<std::string>() : std::string();
    // '#' plus three or four pairs of digits. The size is tested first so that text[0] exists, and
    // the even number of digits keeps text[i + 1] in range in the loop.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        throw BadField{member, "must be a colour written \"#RRGGBB\" or \"#RRGGBBAA\""};
    // Alpha starts at 255, so the six-digit form is opaque.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 1; i < text.size(); i += 2) {
        const auto hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (!hi || !lo)
            throw BadField{member, "must be a colour written \"#RRGGBB\" or \"#RRGGBBAA\""};
        // i runs 1, 3, 5, 7, so i / 2 picks bytes 0 to 3. In "#FF8000" the pair "80" at i = 3
        // becomes 8 * 16 + 0 = 128 in bytes[1].
        bytes[i / 2] = static_cast<std::uint8_t>(*hi * 16 + *lo);
    }
    return engine::Color::FromRgb8(bytes[0], bytes[1], bytes[2], bytes[3]);
}

// Nothing is converted: 0, 1, null or a quoted "true" is refused, and only an absent member takes
// the fallback.
bool ReadBool(const json& object, const char* member, bool fallback) {
    const auto it = object.find(member);
    if (it == object.end()) return fallback;
    if (!it->is_boolean()) throw BadField{member, "must be true or false"};
    return it->get<bool>();
}

// Takes no fallback: an absent member gives an empty string, whatever the entry held before.
std::string ReadString(const json& object, const char* member) {
    const auto it = object.find(member);
    if (it == object.end()) return {};
    if (!it->is_string()) throw BadField{member, "must be a string"};
    return it->get<std::string>();
}

// Has no fallback: an absent, non-string or unknown name is refused, since an entry without a
// theme could not be matched to one.
ThemeType ReadThemeType(const json& object) {
    const auto it = object.find("themeType");
    const auto type = it != object.end() && it->is_string()
                          ? ThemeTypeFromName(it->get<std::string>())
                          : std::nullopt;
    if (!type) throw BadField{"themeType", "must be one of Black, Brown, Pink, Red, White"};
    return *type;
}

// Reads one kind, an object of named lists, into `out`. It handles themeType itself and leaves the
// other fields to `readEntry`. An absent kind is no error and leaves `out` untouched.
template <typename Entry, typename ReadEntry>
void ReadKind(const json& root, const char* kindName,
              std::map<std::string, std::vector<Entry>>& out, const std::string& source,
              std::string* error, ReadEntry readEntry) {
    const auto kind = root.find(kindName);
    if (kind == root.end()) return;
    // Appends on a new line instead of replacing, so the problems of several lists and kinds reach
    // the caller together.
    auto fail = [&](const std::string& where, const std::string& problem) {
        if (!error) return;
        if (!error->empty()) *error += "\n";
        *error += source + ": " + where + " " + problem;
    };
    if (!kind->is_object()) return fail(kindName, "must be an object of named lists");
    for (const auto& [name, list] : kind->items()) {
        const std::string at = std::string(kindName) + "." + name;
        if (!list.is_array()) {
            fail(at, "must be a list; element left out");
            continue;
        }
        std::vector<Entry> entries;
        bool ok = true;
        // The first bad entry ends the list, so a list adds at most one message.
        for (std::size_t i = 0; i < list.size() && ok; ++i) {
            const std::string where = at + "[" + std::to_string(i) + "]";
            if (!list[i].is_object()) {
                fail(where, "must be an object; element left out");
                ok = false;
                break;
            }
            try {
                // Starts with the struct's defaults, which the lambdas pass back as fallbacks.
                Entry entry;
                entry.themeType = ReadThemeType(list[i]);
                readEntry(list[i], entry);
                entries.push_back(std::move(entry));
            } catch (const BadField& bad) {
                fail(where + "." + bad.field, bad.problem + "; element left out");
                ok = false;
            }
        }
        // A list is stored whole or not at all. An empty JSON list also gets here and is stored as
        // an empty vector.
        if (ok) out[name] = std::move(entries);
    }
}

}  // namespace

// Fails as a whole only when the root is not a JSON object. Dropped lists still give a result, so
// a caller that wants to know about them must look at `error` as well as the return value.
std::optional<ThemeData> ThemeData::Parse(std::string_view text, std::string_view sourceName,
                                          std::string* error) {
    const std::string source(sourceName);
    // The last argument turns exceptions off: a syntax error comes back as a discarded value.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        if (error) *error = source + ": not a JSON object";
        return std::nullopt;
    }
    ThemeData data;
    ReadKind(root, "cameras", data.cameras, source, error, [](const json& j, auto& e) {
        e.useColor = ReadBool(j, "useColor", e.useColor);
        e.color = ReadColor(j, "color", e.color);
    });
    ReadKind(root, "images", data.images, source, error, [](const json& j, auto& e) {
        e.useColor = ReadBool(j, "useColor", e.useColor);
        e.color = ReadColor(j, "color", e.color);
        e.useSprite = ReadBool(j, "useSprite", e.useSprite);
        e.sprite = ReadString(j, "sprite");
    });
    ReadKind(root, "texts", data.texts, source, error, [](const json& j, auto& e) {
        e.useColor = ReadBool(j, "useColor", e.useColor);
        e.color = ReadColor(j, "color", e.color);
    });
    ReadKind(root, "spriteRenderers", data.spriteRenderers, source, error,
             [](const json& j, auto& e) {
                 e.useColor = ReadBool(j, "useColor", e.useColor);
                 e.color = ReadColor(j, "color", e.color);
                 e.useSprite = ReadBool(j, "useSprite", e.useSprite);
                 e.sprite = ReadString(j, "sprite");
             });
    ReadKind(root, "sliderBackgrounds", data.sliderBackgrounds, source, error,
             [](const json& j, auto& e) {
                 e.frozenColor = ReadColor(j, "frozenColor", e.frozenColor);
                 e.unfrozenColor = ReadColor(j, "unfrozenColor", e.unfrozenColor);
             });
    ReadKind(root, "particleSystems", data.particleSystems, source, error,
             [](const json& j, auto& e) {
                 e.minColor = ReadColor(j, "minColor", e.minColor);
                 e.maxColor = ReadColor(j, "maxColor", e.maxColor);
             });
    // `sprites` is required even when useSprite is false, and its length must equal
    // Cell::MaxTileValue so that each tile value has an entry for GetSprite to find.
    ReadKind(root, "cells", data.cells, source, error, [](const json& j, auto& e) {
        e.useSprite = ReadBool(j, "useSprite", e.useSprite);
        const auto sprites = j.find("sprites");
        if (sprites == j.end() || !sprites->is_array() ||
            sprites->size() != static_cast<std::size_t>(Cell::MaxTileValue)) {
            throw BadField{"sprites", "must list the looks of the 16 tile values"};
        }
        for (std::size_t i = 0; i < sprites->size(); ++i) {
            const json& s = (*sprites)[i];
            if (!s.is_object()) throw BadField{"sprites", "entries must be objects"};
            try {
                e.sprites.push_back({ReadColor(s, "fill", engine::Color::White()),
                                     ReadColor(s, "ink", engine::Color::Black())});
            } catch (BadField& bad) {
                // Caught by reference and rethrown with a bare throw, so ReadKind receives the
                // changed object: a bad ink in the third entry arrives as sprites[2].ink.
                bad.field = "sprites[" + std::to_string(i) + "]." + bad.field;
                throw;
            }
        }
    });
    return data;
}

// The path also serves as the source name at the front of Parse's messages.
std::optional<ThemeData> ThemeData::Load(const std::filesystem::path& path, std::string* error) {
    const auto text = engine::ReadFile(path);
    if (!text) {
        if (error) *error = path.string() + ": cannot be read";
        return std::nullopt;
    }
    return Parse(*text, path.string(), error);
}

}  // namespace tilerise
