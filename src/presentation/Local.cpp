/*
 * Turns original strings into translations for the current language and keeps the bound scene
 * labels showing them. LoadJsonData or UseReading settles where the translation text comes from;
 * Init then collects the labels, makes its component the current one and builds the table that
 * Localize searches. That table begins with the start language alone, and another language is
 * merged in at its first lookup. The current component, the language and a change counter are
 * shared, and KeptTranslation compares them with its own copies to tell whether its cached text
 * still holds.
 */
#include "presentation/Local.h"

#include <algorithm>
#include <charconv>

#include "engine/Files.h"
#include "engine/Log.h"
#include "presentation/LanguageFile.h"
#include "presentation/LocalizationJson.h"
#include "presentation/SystemLocale.h"
#include "presentation/TextCase.h"
#include "state/GameSave.h"
#include "state/SaveManager.h"

namespace tilerise {

namespace {

bool MainEnabled() {
    return Local::main != nullptr && Local::main->IsEnabled();
}

std::string_view Trim(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

// Starts from the original kept in the binding, not from what the label shows now, so a label
// already translated can still be switched to another language.
void Local::StringBinding::Translate(Language lang) const {
    if (text) text->SetText(Local::Localize(original, lang, false));
}

// A new component starts in English until its first start reads the device's language.
Local::Local() {
    currentLang = Language::English;
    // KeptTranslation compares component addresses, and a new component may be created where a
    // destroyed one stood. Moving the counter here and in the destructor keeps such a pair from
    // looking the same.
    ++tableChanges_;
}

Local::~Local() {
    ++tableChanges_;
    // A component that a later Init has replaced must not clear the bindings of its successor.
    if (main == this) {
        main = nullptr;
        allTexts.clear();
    }
}

void Local::LoadJsonData(const std::string& path) {
    jsonDataName = path;
    given_.reset();
    jsonData.clear();
    // Only the file's identity is taken here and the text waits for Text(), so a language file
    // whose stamp names this very file spares reading the whole translation file.
    jsonFile_ = engine::IdentifyFile(path);
    jsonPending_ = jsonFile_.has_value();
    if (!jsonFile_) engine::Log::Error(path + ": cannot be read; texts stay untranslated");
}

const std::string& Local::Text() {
    if (jsonPending_) {
        // Cleared before the read, so a failed read is logged once and not tried again; the text
        // then stays empty.
        jsonPending_ = false;
        if (auto text = engine::ReadFile(jsonDataName))
            jsonData = std::move(*text);
        else
            engine::Log::Error(jsonDataName + ": cannot be read; texts stay untranslated");
    }
    return jsonData;
}

LanguageSource Local::Source() {
    // The callback keeps `this` and its view points into jsonData, so a source must not outlive
    // the component or a change of its text.
    return LanguageSource{jsonFile_, [this] { return std::string_view(Text()); }};
}

std::optional<Local::Reading> Local::ReadFile(const std::string& path, Language lang,
                                              const std::string& languageFolder) {
    auto text = engine::ReadFile(path);
    if (!text) return std::nullopt;
    const std::string_view view = *text;
    // The view points into `text`, so the reading has to be finished before the text is moved into
    // it. With no identity given, a language file is accepted only by size and digest. No member
    // of a component is touched.
    Reading reading =
        Read(LanguageSource{std::nullopt, [view] { return view; }}, path, lang, languageFolder);
    reading.text = std::move(*text);
    return reading;
}

void Local::UseReading(const std::string& path, std::shared_ptr<const Reading> reading) {
    jsonDataName = path;
    // The text is already at hand, so nothing is left pending and no file identity is claimed for
    // it. Init takes the reading's table only if its language and text still match.
    jsonFile_.reset();
    jsonPending_ = false;
    jsonData = reading->text;
    given_ = std::move(reading);
}

Local::Reading Local::Read(const LanguageSource& source, const std::string& name, Language lang,
                           const std::string& languageFolder) {
    Reading reading;
    reading.lang = lang;
    // Every fault in the whole file is named at start (a language file made from this very
    // text stands for the build's check of it); only the one language's translations are kept.
    std::string faults;
    auto file = ReadLanguage(source, name, lang, languageFolder, &faults, &reading.error);
    if (!faults.empty()) reading.error += (reading.error.empty() ? "" : "\n") + faults;
    reading.readable = file.has_value();
    // Even an unreadable file yields a table, an empty one, so lookups find no entry and fall back
    // to the originals.
    reading.table.emplace(file ? std::move(file->list) : std::vector<LocalizedString>{});
    return reading;
}

std::optional<LocalizationJSON> Local::ReadLanguage(const LanguageSource& source,
                                                    const std::string& name, Language lang,
                                                    const std::string& languageFolder,
                                                    std::string* faults, std::string* passedOver) {
    const std::string_view language = LanguageName(lang);
    // The build writes a language file only for a file without a fault, so one made from
    // this file means the file has none. A text that could not be read matches none.
    const bool empty = source.file ? source.file->size == 0 : source.text().empty();
    // When the file's identity is known, its size answers whether it is empty, so this test does
    // not force the text to be read.
    if (!languageFolder.empty() && !empty) {
        const std::filesystem::path path =
            std::filesystem::path(languageFolder) / LanguageFileName(language);
        std::string why;
        if (const auto made = engine::ReadFile(path, &why)) {
            if (auto entries = ReadLanguageFile(*made, source, language, &why))
                return LocalizationJSON{std::move(*entries)};
        }
        if (passedOver)
            *passedOver = path.string() + ": " + why + "; the translations are read from " + name;
    }
    // The fallback parses the whole translation file, and asking for the text here is what reads
    // it if it is still pending.
    return LocalizationJSON::ParseLanguage(source.text(), name, language, faults);
}

Local::Language Local::StartLanguage() const {
    return debug ? debugLang : GetSystemLanguage();
}

bool Local::ParsesAsNumber(std::string_view text) {
    text = Trim(text);
    // std::from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    // Scores may carry thousands separators.
    std::string digits;
    for (char c : text)
        if (c != ',') digits.push_back(c);
    double value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The number must fill the whole text: "+1,250" is read as 1250 and passes, while "12:30"
    // stops at the colon and fails.
    return ec == std::errc() && end == digits.data() + digits.size();
}

void Local::Init() {
    std::vector<StringBinding> bindings;
    if (sceneLabels) {
        for (LocalizableLabel* label : sceneLabels()) {
            if (!label) continue;
            std::string text = label->GetText();
            // The label's present text becomes its lookup key, so labels should still show their
            // originals at this point. Numeric labels are left unbound, so a language change does
            // not overwrite a score.
            if (!ParsesAsNumber(text)) bindings.push_back({label, std::move(text)});
        }
    }
    allTexts = std::move(bindings);
    main = this;
    ++tableChanges_;
    currentLang = StartLanguage();
    if (!local) {
        // A reading handed over for this language and text holds its table built already.
        const bool given = given_ && given_->lang == currentLang && given_->text == jsonData;
        Reading own;
        if (!given) own = Read(Source(), jsonDataName, currentLang, languageFolder);
        const Reading& reading = given ? *given_ : own;
        if (!reading.error.empty()) engine::Log::Error(reading.error);
        // After an unreadable file every language counts as loaded, which keeps LoadLanguage from
        // trying again; otherwise only the start language does.
        loaded_.fill(!reading.readable);
        loaded_[static_cast<std::size_t>(currentLang)] = true;
        // Two branches: one conditional of the shared table and the own one would copy both.
        if (given)
            local = given_->table;
        else
            local = std::move(own.table);
    } else if (std::none_of(loaded_.begin(), loaded_.end(), [](bool l) { return l; })) {
        // A table that was in place before any reading has no language marked. It is taken as
        // complete, so LoadLanguage appends nothing to it.
        loaded_.fill(true);
    }
}

void Local::LoadLanguage(Language lang) {
    const auto index = static_cast<std::size_t>(lang);
    // A negative language turns into a huge index in the cast, so this one comparison rejects
    // values off both ends.
    if (index >= loaded_.size() || loaded_[index] || !local) return;
    // Marked before the reading, so a language that fails to load is not read again at every
    // lookup.
    loaded_[index] = true;
    ++tableChanges_;
    // The same text read again gives the same entries in the same order, and Init has named
    // its faults already; a language file that cannot be used has not been named yet.
    std::string passedOver;
    auto file = ReadLanguage(Source(), jsonDataName, lang, languageFolder, nullptr, &passedOver);
    if (!passedOver.empty()) engine::Log::Error(passedOver);
    // Entries are merged by position, so a list of another length cannot be matched up and is
    // dropped; the language then shows originals.
    if (!file || file->list.size() != local->list.size()) return;
    for (std::size_t i = 0; i < file->list.size(); ++i) {
        std::vector<Translation>& into = local->list[i].translations;
        for (Translation& translation : file->list[i].translations)
            into.push_back(std::move(translation));
    }
}

void Local::Start() {
    Init();
    LocalizeAll();
}

void Local::LocalizeAll() {
    if (!MainEnabled()) return;
    for (const StringBinding& binding : allTexts) binding.Translate(currentLang);
}

std::string Local::Localize(std::string_view original) {
    return Localize(original, currentLang, false);
}

std::string Local::Localize(std::string_view original, Language lang, bool uppercase) {
    // With no enabled component or no table the original comes back untouched, even when uppercase
    // was asked for.
    if (!MainEnabled() || !main->local) return std::string(original);
    // Must come before the search, since it may add the very translation being looked for.
    main->LoadLanguage(lang);
    const std::string key = TextCase::NormalizedKey(original);
    const std::string langName(LanguageName(lang));
    if (const LocalizedString* entry = main->local->Find(key)) {
        for (const Translation& translation : entry->translations) {
            if (translation.lang != langName) continue;
            std::string text = TextCase::CollapseWhitespace(translation.text);
            return uppercase ? TextCase::UpperCase(text, lang) : text;
        }
        if (main->debug) {
            engine::Log::Warning("String \"" + entry->original +
                                 "\" does not have translation for language: " + langName +
                                 ". Check localizator.");
        }
    } else if (main->debug) {
        engine::Log::Warning("String \"" + key + "\" is not specified. Check localizator.");
    }
    return uppercase ? TextCase::UpperCase(original, lang) : std::string(original);
}

const std::string& Local::KeptTranslation::Get() {
    const bool enabled = MainEnabled();
    const bool table = enabled && main->local.has_value();
    // In debug mode the cache is passed by, so the warnings about missing texts are given at every
    // call.
    if (made_ && main_ == main && enabled_ == enabled && table_ == table && lang_ == currentLang &&
        tableChanges_ == Local::tableChanges_ && !(main && main->debug))
        return text_;
    text_ = Localize(original_);
    made_ = true;
    main_ = main;
    enabled_ = enabled;
    table_ = table;
    lang_ = currentLang;
    // Read after the look: a language's first look adds its translations.
    tableChanges_ = Local::tableChanges_;
    return text_;
}

void Local::SetLang(Language lang) {
    // The language changes even while the component is disabled, but the labels keep their text
    // until a later LocalizeAll finds it enabled.
    currentLang = lang;
    LocalizeAll();
}

void Local::SwitchLang() {
    // Wraps from the last language to the first: 24 gives 25 % 25 = 0, English. Unlike SetLang,
    // the choice is also written to the save.
    const int next = (static_cast<int>(currentLang) + 1) % LanguageCount;
    currentLang = static_cast<Language>(next);
    LocalizeAll();
    SaveManager::LoadedSave().language = next;
    SaveManager::SaveCurrentLoadedSave();
}

void Local::Unbind(const LocalizableLabel* label) {
    // LocalizeAll writes through the label pointers held in the bindings, so a label has to be
    // unbound before it is destroyed.
    std::erase_if(allTexts, [label](const StringBinding& b) { return b.text == label; });
}

Local::Language Local::GetSystemLanguage() {
    return SystemLocale::LanguageFromLocale(SystemLocale::CurrentLocaleName());
}

std::string Local::LocalizedTime(std::int64_t seconds) {
    // A countdown that overran its end shows zero rather than a negative time.
    if (seconds < 0) seconds = 0;
    // Parts are not padded with zeros: 3725 seconds gives 1, 2 and 5, shown as "1 H 2 M 5 S" in
    // English and "1 : 2 : 5" in languages without their own units. Hours do not wrap into days.
    const std::string h = std::to_string(seconds / 3600);
    const std::string m = std::to_string((seconds / 60) % 60);
    const std::string s = std::to_string(seconds % 60);
    // The Russian units keep a Latin A in "ЧAС" and a Latin M in "MИН", as the game always
    // wrote them.
    if (currentLang == Language::English) {
        if (seconds >= 3600) return h + " H " + m + " M " + s + " S";
        if (seconds >= 60) return m + " M " + s + " S";
        return s + " S";
    }
    if (currentLang == Language::Russian) {
        if (seconds >= 3600) return h + " ЧAС " + m + " MИН " + s + " СЕК";
        if (seconds >= 60) return m + " MИН " + s + " СЕК";
        return s + " СЕК";
    }
    if (seconds >= 3600) return h + " : " + m + " : " + s;
    if (seconds >= 60) return m + " : " + s;
    return s;
}

}  // namespace tilerise
