#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Files.h"
#include "presentation/Language.h"
#include "presentation/LanguageFile.h"
#include "presentation/LocalizableLabel.h"
#include "presentation/LocalizationJson.h"
#include "presentation/StringLocalizator.h"

namespace tilerise {

// The localization component: the current language, the translation table and every text
// label of the scene with its source text. Texts that code sets go through `Localize`.
class Local {
  public:
    using Language = tilerise::Language;

    // A label and the text it had when it was bound.
    struct StringBinding {
        LocalizableLabel* text = nullptr;
        std::string original;
        void Translate(Language lang) const;
    };

    Local();
    ~Local();
    Local(const Local&) = delete;
    Local& operator=(const Local&) = delete;

    // With `debug` set the start language is `debugLang` and missing translations are
    // reported as warnings.
    Language debugLang = Language::English;
    bool debug = false;
    // The translation file's text (after LoadJsonData, once it is first wanted) and the name
    // errors give it.
    std::string jsonData;
    std::string jsonDataName = "translations.json";
    // Where the build wrote each language's part of the translation file (LanguageFile.h); a
    // language is read from there when its file was made from `jsonData`, and from `jsonData`
    // otherwise. Empty: always from `jsonData`.
    std::string languageFolder;
    // The translation table; built from `jsonData` by Init when not set. It holds the start
    // language's translations; another language's are added (from its language file or from
    // `jsonData`) the first time a text is wanted in it.
    std::optional<StringLocalizator> local;
    // Every text label active in the scene, in scene order; set by whoever builds the scene.
    std::function<std::vector<LocalizableLabel*>()> sceneLabels;

    // Takes the translation file `path` for `jsonData`; a missing file logs an error and leaves
    // the game on its source texts. Its text is read when it is first wanted: a language file
    // made from this very file stands for it (LanguageFile.h).
    void LoadJsonData(const std::string& path);

    // The translation file's text as read for one start language: the table of that
    // language's translations, with the faults the reading named.
    struct Reading {
        std::string text;
        Language lang = Language::English;
        // False when the text is no translation file at all (the table is then empty and no
        // other language is looked for in it).
        bool readable = false;
        std::string error;
        // Built once for every game the reading serves.
        std::optional<StringLocalizator> table;
    };
    // Reads the file and its `lang` translations now (from `languageFolder` as Init would), and
    // builds their table; nullopt when it cannot be read. A tool that builds game after game
    // reads it once this way and hands it to each with UseReading.
    static std::optional<Reading> ReadFile(const std::string& path, Language lang,
                                           const std::string& languageFolder = {});
    // As LoadJsonData, with the file `path` read already; Init reads the text again only when
    // the start language is not the one `reading` holds.
    void UseReading(const std::string& path, std::shared_ptr<const Reading> reading);

    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsEnabled() const { return enabled_; }

    // Binds every scene label whose text is not a number, makes this the main component,
    // builds the table if needed and takes the language from the device (or `debugLang`).
    void Init();
    // The first-frame hook: Init, then LocalizeAll.
    void Start();

    static inline Local* main = nullptr;
    static inline Language currentLang = Language::English;
    static inline std::vector<StringBinding> allTexts;

    static void LocalizeAll();
    static std::string Localize(std::string_view original);
    // A source text that code translates again and again, such as a score label's format. The
    // translation is kept, and made again only when the main component, whether it is
    // enabled, its table or the language changed since; with `debug` set every look goes to
    // Localize, which names a missing translation each time.
    class KeptTranslation {
      public:
        explicit KeptTranslation(std::string original) : original_(std::move(original)) {}
        // What Localize(original) gives now.
        const std::string& Get();

      private:
        std::string original_;
        std::string text_;
        bool made_ = false;
        const Local* main_ = nullptr;
        bool enabled_ = false;
        bool table_ = false;
        Language lang_ = Language::English;
        std::uint64_t tableChanges_ = 0;
    };
    static std::string Localize(std::string_view original, Language lang, bool uppercase);
    static void SetLang(Language lang);
    // Next language (after Vietnamese comes English); stored in the save record, which is
    // written. Each start still takes the device language.
    static void SwitchLang();
    static Language GetSystemLanguage();
    static std::string LocalizedTime(std::int64_t seconds);

    // A label that is going away leaves the bindings, so LocalizeAll never writes to it.
    static void Unbind(const LocalizableLabel* label);

    // True when the text reads as a floating-point number (such labels are never bound).
    static bool ParsesAsNumber(std::string_view text);

  private:
    // The reading of `source` for `lang`, its `text` left empty.
    static Reading Read(const LanguageSource& source, const std::string& name, Language lang,
                        const std::string& languageFolder);
    // `lang`'s entries of the translation file `source`: from its language file when that was
    // made from this very file, otherwise from its text, whose faults go to `faults`. What is
    // wrong with a language file that cannot be used goes to `passedOver`.
    static std::optional<LocalizationJSON> ReadLanguage(const LanguageSource& source,
                                                        const std::string& name, Language lang,
                                                        const std::string& languageFolder,
                                                        std::string* faults,
                                                        std::string* passedOver);
    Language StartLanguage() const;
    // The translation file as it is: the file taken by LoadJsonData, or the text in `jsonData`.
    LanguageSource Source();
    // `jsonData`, read from the file LoadJsonData took when first wanted.
    const std::string& Text();
    // Adds `lang`'s translations to the table built from `jsonData`, once.
    void LoadLanguage(Language lang);

    // Counts every change that may give a text another translation: a component made or gone,
    // a table built, a language's translations added.
    static inline std::uint64_t tableChanges_ = 0;

    std::shared_ptr<const Reading> given_;
    // The file LoadJsonData took, and whether its text is still to be read into `jsonData`.
    std::optional<engine::FileIdentity> jsonFile_;
    bool jsonPending_ = false;
    bool enabled_ = true;
    // The languages whose translations are in the table (all of them for a table set by hand
    // or a file that could not be read).
    std::array<bool, LanguageCount> loaded_{};
};

}  // namespace tilerise
