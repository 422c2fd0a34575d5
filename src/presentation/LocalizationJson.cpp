/*
 * Converts between the translation file's JSON text and its list of entries. Load reads a file and
 * hands it to Parse, which checks the shape from the root down to each translation and gathers
 * problems as lines in one error string. Damage to the root or the list ends the parse, while a
 * bad entry or translation is skipped. Serialize writes the same shape back.
 */
#include "presentation/LocalizationJson.h"

#include <nlohmann/json.hpp>

#include "engine/Files.h"

namespace tilerise {

namespace {

using nlohmann::json;

// Appends rather than overwrites, so one parse can report several problems, one per line. Callers
// may pass null to ignore them.
void AddError(std::string* error, const std::string& line) {
    if (!error) return;
    if (!error->empty()) *error += "\n";
    *error += line;
}

// Reads an optional string member; false when it is present with another type.
bool ReadString(const json& object, const char* member, std::string& out) {
    const auto it = object.find(member);
    // An absent or null member counts as success and leaves the output at the value it had.
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

}  // namespace

// A returned file does not mean a clean parse: the error string may still name skipped parts, so
// callers need to look at both. The string is appended to and never cleared here.
std::optional<LocalizationJSON> LocalizationJSON::Parse(std::string_view text,
                                                        std::string_view sourceName,
                                                        std::string* error) {
    const std::string source(sourceName);
    // The false argument turns exceptions off; a syntax error comes back as a discarded value
    // instead.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        AddError(error, source + ": not valid JSON");
        return std::nullopt;
    }
    if (!root.is_object()) {
        AddError(error, source + ": the root must be an object");
        return std::nullopt;
    }
    LocalizationJSON file;
    const auto list = root.find("list");
    // No list is a valid, empty file rather than an error.
    if (list == root.end() || list->is_null()) return file;
    if (!list->is_array()) {
        AddError(error, source + ": \"list\" must be an array");
        return std::nullopt;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& item = (*list)[i];
        // Named only when something is wrong: most files have nothing to report.
        auto where = [&] { return source + ": list[" + std::to_string(i) + "]"; };
        if (!item.is_object()) {
            AddError(error, where() + " must be an object; entry skipped");
            continue;
        }
        LocalizedString entry;
        if (!ReadString(item, "original", entry.original)) {
            AddError(error, where() + ".original must be a string; entry skipped");
            continue;
        }
        // A flag of another type is ignored without a report and keeps its default of false, since
        // it does not affect the texts.
        if (const auto flag = item.find("showTranslations");
            flag != item.end() && flag->is_boolean()) {
            entry.showTranslations = flag->get<bool>();
        }
        const auto translations = item.find("translations");
        if (translations != item.end() && !translations->is_null()) {
            if (!translations->is_array()) {
                AddError(error, where() + ".translations must be an array; entry skipped");
                // This continue drops the whole entry, whereas those in the loop below drop a
                // single translation.
                continue;
            }
            for (std::size_t j = 0; j < translations->size(); ++j) {
                const json& t = (*translations)[j];
                auto at = [&] { return where() + ".translations[" + std::to_string(j) + "]"; };
                Translation translation;
                if (!t.is_object()) {
                    AddError(error, at() + " must be an object; translation skipped");
                    continue;
                }
                if (!ReadString(t, "text", translation.text)) {
                    AddError(error, at() + ".text must be a string; translation skipped");
                    continue;
                }
                if (!ReadString(t, "lang", translation.lang)) {
                    AddError(error, at() + ".lang must be a string; translation skipped");
                    continue;
                }
                entry.translations.push_back(std::move(translation));
            }
        }
        // An entry is kept even when it has no translations or all of them were skipped.
        file.list.push_back(std::move(entry));
    }
    return file;
}

std::optional<LocalizationJSON> LocalizationJSON::Load(const std::filesystem::path& path,
                                                       std::string* error) {
    const auto text = engine::ReadFile(path);
    if (!text) {
        AddError(error, path.string() + ": cannot be read");
        return std::nullopt;
    }
    return Parse(*text, path.string(), error);
}

// Output that Parse reads back to the same list. The strings must be valid UTF-8, because dump
// throws on anything else by default.
std::string LocalizationJSON::Serialize() const {
    using ordered = nlohmann::ordered_json;
    // The ordered type keeps members in the order they are written here; the plain json type would
    // sort them by name.
    ordered list = ordered::array();
    for (const LocalizedString& entry : this->list) {
        ordered translations = ordered::array();
        for (const Translation& t : entry.translations)
            translations.push_back(ordered{{"text", t.text}, {"lang", t.lang}});
        list.push_back(ordered{{"original", entry.original},
                               {"translations", std::move(translations)},
                               {"showTranslations", entry.showTranslations}});
    }
    ordered root = ordered::object();
    root["list"] = std::move(list);
    return root.dump(2);
}

}  // namespace tilerise
