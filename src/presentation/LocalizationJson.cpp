/*
 * Turns the text of a translation file into a list of entries and writes such a list back as JSON.
 * Parsing ends in Read, which lets nlohmann's SAX parser send its events to a Reader. The Reader
 * keeps a stack of the open objects and arrays, and judges each value by the frame on top and the
 * key last seen there. One entry and one translation are built at a time in member variables and
 * pushed into their list when their object closes. Faults gather on the way, and Result, called
 * once after the parse, gives out the list or the reason there is none.
 */
#include "presentation/LocalizationJson.h"

#include <nlohmann/json.hpp>

#include "engine/Files.h"

namespace tilerise {

namespace {

using nlohmann::json;

// A null `error` means the caller wants no messages. Text already in it is kept and the new line
// goes below it, so two faults give two lines with no break after the last.
void AddError(std::string* error, const std::string& line) {
    if (!error) return;
    if (!error->empty()) *error += "\n";
    *error += line;
}

// Reads the file as a stream of JSON events, so a translation into a language nobody asked for
// is checked and dropped without ever being built: the file holds every text in 25 languages
// and a game needs one of them at a time. What it keeps and what it names are the same for
// every language asked for, and the same as with no language given.
class Reader : public nlohmann::json_sax<json> {
  public:
    // `language_` stays a view, so the caller's string must outlive the reader, while the source
    // name is copied. An empty language keeps the translations of every language.
    Reader(std::string source, std::string_view language, std::string* error)
        : source_(std::move(source)), language_(language), error_(error) {}

    // `parsed` is what sax_parse returned. The checks go from the whole text inward and the first
    // that fails gives the only message; faults of single entries are added just when a list is
    // returned. The list is moved out, so this works for one call.
    std::optional<LocalizationJSON> Result(bool parsed) {
        if (!parsed) {
            AddError(error_, source_ + ": not valid JSON");
            return std::nullopt;
        }
        if (!rootIsObject_) {
            AddError(error_, source_ + ": the root must be an object");
            return std::nullopt;
        }
        if (listIsNotArray_) {
            AddError(error_, source_ + ": \"list\" must be an array");
            return std::nullopt;
        }
        for (const std::string& line : errors_) AddError(error_, line);
        return std::move(file_);
    }

    // As the value of a known member a null counts as absent: the field keeps the empty value
    // `key` gave it. As an element of "list" or "translations" it is a fault like any other
    // scalar.
    bool null() override { return Scalar(Kind::Null, nullptr); }
    bool boolean(bool value) override {
        // Scalar has no parameter for a boolean's value, so it travels through `flag_`.
        flag_ = value;
        return Scalar(Kind::Boolean, nullptr);
    }
    bool number_integer(number_integer_t) override { return Scalar(Kind::Other, nullptr); }
    bool number_unsigned(number_unsigned_t) override { return Scalar(Kind::Other, nullptr); }
    bool number_float(number_float_t, const string_t&) override {
        return Scalar(Kind::Other, nullptr);
    }
    bool string(string_t& value) override { return Scalar(Kind::String, &value); }
    bool binary(binary_t&) override { return Scalar(Kind::Other, nullptr); }

    bool start_object(std::size_t) override { return Open(false); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    // Comes before the member's value, so the member noted in the frame tells Scalar or Open where
    // that value goes. Fields are cleared here because a repeated member must start afresh:
    // {"text": "Hi", "text": null} ends with an empty text, where "Hi" would stay without the
    // clearing.
    bool key(string_t& name) override {
        Frame& frame = stack_.back();
        frame.member = Member::Other;
        if (frame.what == What::Root && name == "list") {
            // Of two "list" members the last one counts, as for any repeated member.
            frame.member = Member::List;
            file_.list.clear();
            errors_.clear();
            listIsNotArray_ = false;
        } else if (frame.what == What::Entry) {
            if (name == "original") {
                frame.member = Member::Original;
                entry_.original.clear();
                badOriginal_ = false;
            } else if (name == "translations") {
                frame.member = Member::Translations;
                entry_.translations.clear();
                translationErrors_.clear();
                badTranslations_ = false;
            } else if (name == "showTranslations") {
                frame.member = Member::ShowTranslations;
                entry_.showTranslations = false;
            }
        } else if (frame.what == What::Translation) {
            if (name == "text") {
                frame.member = Member::Text;
                text_.clear();
                badText_ = false;
            } else if (name == "lang") {
                frame.member = Member::Lang;
                lang_.clear();
                badLang_ = false;
            }
        }
        return true;
    }

    // Returning false ends the parse and makes sax_parse return false; Result then writes its own
    // message, so the parser's position and wording are not passed on.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    // Where an open container stands in the file's shape. Skipped is a container the shape has no
    // use for; what opens inside it is Skipped too, so nothing in there reaches the entry or the
    // fault lists.
    enum class What { Root, List, Entry, Translations, Translation, Skipped };
    enum class Member { Other, List, Original, Translations, ShowTranslations, Text, Lang };
    enum class Kind { Null, Boolean, String, Other };
    struct Frame {
        What what;
        Member member = Member::Other;
        std::size_t count = 0;  // elements seen, for an array
    };

    // Both use the zero-based index last stored, so they must run before the next element begins.
    // The third translation of the second entry reads list[1].translations[2].
    std::string Where() const { return source_ + ": list[" + std::to_string(entryIndex_) + "]"; }
    std::string At() const {
        return Where() + ".translations[" + std::to_string(translationIndex_) + "]";
    }

    // A value that is not an object or an array, in the place the stack says.
    bool Scalar(Kind kind, string_t* value) {
        if (stack_.empty()) return true;  // a root that is not an object
        Frame& frame = stack_.back();
        switch (frame.what) {
            case What::Root:
                if (frame.member == Member::List && kind != Kind::Null) listIsNotArray_ = true;
                break;
            case What::List:
                // Elements of the wrong type are counted as well, so the index in a message is the
                // place in the file: in [{}, 5, {}] the 5 is list[1] and the last entry is
                // list[2].
                entryIndex_ = frame.count++;
                errors_.push_back(Where() + " must be an object; entry skipped");
                break;
            case What::Entry:
                if (frame.member == Member::Original) {
                    // `value` points to a string only for Kind::String, so the kind is tested
                    // before it is read.
                    if (kind == Kind::String) entry_.original = std::move(*value);
                    badOriginal_ = kind != Kind::String && kind != Kind::Null;
                } else if (frame.member == Member::Translations) {
                    badTranslations_ = kind != Kind::Null;
                } else if (frame.member == Member::ShowTranslations && kind == Kind::Boolean) {
                    entry_.showTranslations = flag_;
                }
                break;
            case What::Translations:
                translationIndex_ = frame.count++;
                // Held apart from `errors_` until the entry closes, because an entry skipped as a
                // whole names just its own fault.
                translationErrors_.push_back(At() + " must be an object; translation skipped");
                break;
            case What::Translation:
                if (frame.member == Member::Text) {
                    if (kind == Kind::String) text_ = std::move(*value);
                    badText_ = kind != Kind::String && kind != Kind::Null;
                } else if (frame.member == Member::Lang) {
                    if (kind == Kind::String) lang_ = std::move(*value);
                    badLang_ = kind != Kind::String && kind != Kind::Null;
                }
                break;
            case What::Skipped:
                break;
        }
        return true;
    }

    // An object or an array begins: what it is follows from where it stands.
    bool Open(bool array) {
        // Stays Skipped unless the place found below takes this kind of container.
        What what = What::Skipped;
        if (stack_.empty()) {
            // An array as root is still walked to its end, so broken JSON is reported as such
            // before the wrong root is.
            rootIsObject_ = !array;
            what = array ? What::Skipped : What::Root;
        } else {
            Frame& frame = stack_.back();
            switch (frame.what) {
                case What::Root:
                    if (frame.member == Member::List) {
                        // An object here is walked as Skipped, and Result refuses the file unless
                        // a later "list" member resets the flag.
                        listIsNotArray_ = !array;
                        if (array) what = What::List;
                    }
                    break;
                case What::List:
                    entryIndex_ = frame.count++;
                    if (array) {
                        errors_.push_back(Where() + " must be an object; entry skipped");
                    } else {
                        what = What::Entry;
                        // The last entry was either moved from or skipped with its content left
                        // behind, so each one starts from a fresh value.
                        entry_ = LocalizedString{};
                        badOriginal_ = badTranslations_ = false;
                        translationErrors_.clear();
                    }
                    break;
                case What::Entry:
                    // A string belongs here. The container is passed over, and the mark makes
                    // Close leave the entry out.
                    if (frame.member == Member::Original) badOriginal_ = true;
                    if (frame.member == Member::Translations) {
                        badTranslations_ = !array;
                        if (array) what = What::Translations;
                    }
                    break;
                case What::Translations:
                    translationIndex_ = frame.count++;
                    if (array) {
                        translationErrors_.push_back(At() +
                                                     " must be an object; translation skipped");
                    } else {
                        what = What::Translation;
                        text_.clear();
                        lang_.clear();
                        badText_ = badLang_ = false;
                    }
                    break;
                case What::Translation:
                    if (frame.member == Member::Text) badText_ = true;
                    if (frame.member == Member::Lang) badLang_ = true;
                    break;
                case What::Skipped:
                    break;
            }
        }
        // `frame` refers to an element of this vector and the push may move the elements, so it
        // has to come after the last use of `frame`. Each push is matched by one pop in Close.
        stack_.push_back(Frame{what});
        return true;
    }

    // Judges the finished object after its frame is gone, which works because its data is in the
    // reader's members. The tests run in order and stop at the first hit, so a translation with
    // both a bad text and a bad lang names one fault.
    bool Close() {
        const What what = stack_.back().what;
        stack_.pop_back();
        if (what == What::Translation) {
            if (badText_) {
                translationErrors_.push_back(At() + ".text must be a string; translation skipped");
            } else if (badLang_) {
                translationErrors_.push_back(At() + ".lang must be a string; translation skipped");
            } else if (language_.empty() || lang_ == language_) {
                // The language is compared after the type checks, so a faulty translation is named
                // whichever language was asked for. The names must match exactly; a translation
                // without "lang" has an empty name and is kept only when no language was given.
                entry_.translations.push_back(Translation{std::move(text_), std::move(lang_)});
            }
        } else if (what == What::Entry) {
            if (badOriginal_) {
                errors_.push_back(Where() + ".original must be a string; entry skipped");
            } else if (badTranslations_) {
                errors_.push_back(Where() + ".translations must be an array; entry skipped");
            } else {
                // The entry is kept, so the faults of its translations now count. Adding them here
                // puts them before those of later entries.
                for (std::string& line : translationErrors_) errors_.push_back(std::move(line));
                file_.list.push_back(std::move(entry_));
            }
            translationErrors_.clear();
        }
        return true;
    }

    std::string source_;
    std::string_view language_;
    std::string* error_;
    std::vector<Frame> stack_;
    bool rootIsObject_ = false;
    bool listIsNotArray_ = false;
    // Faults are named once the whole text is known to be JSON, in the file's order.
    std::vector<std::string> errors_;
    LocalizationJSON file_;
    // The entry and the translation being read; an entry cannot be nested in another.
    LocalizedString entry_;
    bool badOriginal_ = false, badTranslations_ = false;
    std::vector<std::string> translationErrors_;
    std::string text_, lang_;
    bool badText_ = false, badLang_ = false;
    bool flag_ = false;
    // Kept outside the frames so that Where and At still work once Close has popped the frame.
    std::size_t entryIndex_ = 0, translationIndex_ = 0;
};

std::optional<LocalizationJSON> Read(std::string_view text, std::string_view sourceName,
                                     std::string_view language, std::string* error) {
    // sax_parse is strict by default, so text after the root also makes `parsed` false. Result is
    // asked either way, since it writes the message for a failed parse.
    Reader reader{std::string(sourceName), language, error};
    const bool parsed = json::sax_parse(text, &reader);
    return reader.Result(parsed);
}

}  // namespace

std::optional<LocalizationJSON> LocalizationJSON::Parse(std::string_view text,
                                                        std::string_view sourceName,
                                                        std::string* error) {
    return Read(text, sourceName, {}, error);
}

std::optional<LocalizationJSON> LocalizationJSON::ParseLanguage(std::string_view text,
                                                                std::string_view sourceName,
                                                                std::string_view language,
                                                                std::string* error) {
    // An empty `language` gives the same result as Parse.
    return Read(text, sourceName, language, error);
}

std::optional<LocalizationJSON> LocalizationJSON::Load(const std::filesystem::path& path,
                                                       std::string* error) {
    const auto text = engine::ReadFile(path);
    if (!text) {
        AddError(error, path.string() + ": cannot be read");
        return std::nullopt;
    }
    // The path serves as the source name, so messages about the content begin with it too.
    return Parse(*text, path.string(), error);
}

std::string LocalizationJSON::Serialize() const {
    using ordered = nlohmann::ordered_json;
    // ordered_json keeps members in the order they are added; plain json would sort them by key
    // and put "showTranslations" before "translations".
    ordered list = ordered::array();
    for (const LocalizedString& entry : this->list) {
        ordered translations = ordered::array();
        // A braced list of pairs that each begin with a string becomes an object in nlohmann's
        // library, not an array.
        for (const Translation& t : entry.translations)
            translations.push_back(ordered{{"text", t.text}, {"lang", t.lang}});
        list.push_back(ordered{{"original", entry.original},
                               {"translations", std::move(translations)},
                               {"showTranslations", entry.showTranslations}});
    }
    ordered root = ordered::object();
    root["list"] = std::move(list);
    // Indents by two spaces a level. dump throws when a string is not valid UTF-8.
    return root.dump(2);
}

}  // namespace tilerise
