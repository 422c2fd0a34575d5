/*
 * Feeds translation tables to a Local component and checks the texts its static functions hand
 * back, for Local::currentLang or for a language named in the call. The fixture builds the
 * component on a small table and replaces the device's locale, so Init picks German until a test
 * switches. Local::main and Local::currentLang are static and outlive a test's own objects, so
 * tests that point main at a component of their own set it back before they end. The plain tests
 * cover the parts beneath: locale names, times and the JSON reader. The later ones compare two
 * sources of a language's texts, the whole translation file and the language files made from it.
 */
#include "presentation/Local.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "common/FreshSave.h"
#include "common/TempFolder.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "presentation/LanguageFile.h"
#include "presentation/LocalizationJson.h"
#include "presentation/SystemLocale.h"

namespace tilerise {
namespace {

// Keeps its text in memory, so a test can read back what the component wrote to it.
class TestLabel : public LocalizableLabel {
  public:
    explicit TestLabel(std::string text) : text_(std::move(text)) {}
    std::string GetText() const override { return text_; }
    void SetText(const std::string& text) override { text_ = text; }

  private:
    std::string text_;
};

// The raw string leaves \n to the JSON reader, so the German text holds a real line break. The
// second entry differs from the first in case alone and must lose to it; "GO" repeats German for
// the same reason and has a lower-case Turkish text for the uppercase test; the last entry has
// English only, so German falls back to the source. Later tests address "GO" as index 2, so new
// entries belong after it.
constexpr const char* kTable = R"({"list": [
  {"original": "TAP TO STOP THE TIME BAR", "translations": [
    {"text": "TIPPE, UM DEN\nZEITBALKEN  ANZUHALTEN", "lang": "German"},
    {"text": "ЗАМОРОЗИТЬ ВРЕМЯ", "lang": "Russian"}], "showTranslations": false},
  {"original": "tap to stop the time bar", "translations": [
    {"text": "later duplicate", "lang": "German"}]},
  {"original": "GO", "translations": [
    {"text": "LOS!", "lang": "German"}, {"text": "ignored second German", "lang": "German"},
    {"text": "VAMOS", "lang": "Spanish"}, {"text": "ileri", "lang": "Turkish"}]},
  {"original": "简单模式", "translations": [{"text": "EASY", "lang": "English"}]}
]})";

class LocalTest : public ::testing::Test {
  protected:
    // Init is left to the tests, which first set labels, debug, jsonData or languageFolder as they
    // need.
    void SetUp() override {
        local = std::make_unique<Local>();
        local->jsonData = kTable;
        // Collects the labels when it is called, so those a test adds after SetUp are found too.
        // The pointers stay owned by the labels vector.
        local->sceneLabels = [this] {
            std::vector<LocalizableLabel*> out;
            for (auto& label : labels) out.push_back(label.get());
            return out;
        };
    }
    std::string locale = "de_DE.UTF-8";
    // Reads the string above each time it is asked. With de_DE the tests start in German whatever
    // the machine's own settings are; the string is declared first so that it outlives this
    // source.
    SystemLocale::ScopedSource deviceLocale{[this] { return locale; }};
    std::vector<std::unique_ptr<TestLabel>> labels;
    // Declared after labels and therefore destroyed before them, as the component is given plain
    // pointers to them.
    std::unique_ptr<Local> local;

    // Starts on the real translation file and checks every language's texts.
    void ReadEveryLanguage(const std::string& languageFolder);
};

// White space is dropped from the key rather than collapsed, which is why "TAPTOSTOPTHETIMEBAR"
// matches as well; the wide space U+3000 and the no-break space U+00A0 count as white space too.
// If a later entry replaced an earlier one, the result would be "later duplicate".
TEST_F(LocalTest, KeysIgnoreCaseSpacingAndLineBreaksAndTheFirstEntryWins) {
    local->Init();
    ASSERT_EQ(Local::currentLang, Language::German);
    for (const char* variant :
         {"TAP TO STOP THE TIME BAR", "tap to stop the time bar", "Tap  to   stop the time bar",
          "TAP TO STOP\nTHE TIME BAR", "  TAP\tTO STOP THE\r\nTIME BAR ", "TAPTOSTOPTHETIMEBAR",
          "TAP TO STOP\u3000THE TIME\u00a0BAR"}) {
        // The translation's line break and double space come back as single spaces.
        EXPECT_EQ(Local::Localize(variant), "TIPPE, UM DEN ZEITBALKEN ANZUHALTEN") << variant;
    }
    // Of two translations for one language the first one counts.
    EXPECT_EQ(Local::Localize("GO"), "LOS!");
    EXPECT_EQ(Local::Localize("GO", Language::Spanish, false), "VAMOS");
}

// The fallback is the text exactly as passed in, not the key made from it: "Not In\nThe File"
// comes back with its line break, although the warning names it "notinthefile".
TEST_F(LocalTest, MissingTextsFallBackToTheSourceAndWarnOnlyInDebug) {
    local->Init();
    {
        engine::LogCapture log;
        EXPECT_EQ(Local::Localize("GO", Language::French, false), "GO");
        EXPECT_EQ(Local::Localize("Not In The File"), "Not In The File");
        EXPECT_TRUE(log.Lines().empty());
    }
    // The language is chosen in Init, so it has to run again; with debug on, debugLang goes before
    // the device's German.
    local->debug = true;
    local->debugLang = Language::Korean;
    local->Init();
    EXPECT_EQ(Local::currentLang, Language::Korean);
    engine::LogCapture log;
    EXPECT_EQ(Local::Localize("GO"), "GO");
    EXPECT_EQ(Local::Localize("Not In\nThe File"), "Not In\nThe File");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "String \"GO\" does not have translation for language: Korean. "
                             "Check localizator."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "String \"notinthefile\" is not specified. Check localizator."));
}

// Plain ASCII uppercasing would fail here: Turkish "i" becomes the dotted "İ", and "ß" becomes two
// letters. "straße" is not in the table, so this also shows that a fallback text is uppercased.
TEST_F(LocalTest, UppercaseFollowsTheLanguage) {
    local->Init();
    EXPECT_EQ(Local::Localize("GO", Language::Turkish, true), "İLERİ");
    EXPECT_EQ(Local::Localize("straße", Language::German, true), "STRASSE");
    EXPECT_EQ(Local::Localize("GO", Language::German, true), "LOS!");
}

// Localize is static and can be called with no component alive; it then returns its argument. A
// disabled component does the same even though its table holds "LOS!" for the German asked for.
TEST_F(LocalTest, WithoutAnEnabledComponentTextsStayAsWritten) {
    local.reset();
    EXPECT_EQ(Local::Localize("GO"), "GO");
    local = std::make_unique<Local>();
    local->jsonData = kTable;
    local->Init();
    local->SetEnabled(false);
    EXPECT_EQ(Local::Localize("GO", Language::German, false), "GO");
}

// A kept translation reads as Localize does after every change that can give the text
// another translation, each made the way the game or a test makes it.
TEST_F(LocalTest, AKeptTranslationFollowsEveryChangeOfLanguageComponentAndTable) {
    // The same object goes through all the steps, so each check starts with the text kept from the
    // step before and fails if that text is stale.
    Local::KeptTranslation kept("GO");
    EXPECT_EQ(kept.Get(), "GO") << "no component yet";
    // Gets its table directly, without Init, and with German alone. When it becomes the main
    // component while the language is still Turkish, "GO" therefore has no translation and comes
    // back unchanged.
    Local other;
    other.local.emplace(std::vector<LocalizedString>{{"GO", {{"ANDERS", "German"}}, false}});
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* text;
    };
    // The order matters, because a step changes one thing and inherits the rest. "enabled again"
    // expects "ileri" since Turkish was set two steps earlier, and "the first one back" expects
    // "LOS!" since German was set while the other component was in place.
    const Step steps[] = {
        {"started in German", [&] { local->Init(); }, "LOS!"},
        {"switched to Spanish", [] { Local::SetLang(Language::Spanish); }, "VAMOS"},
        {"Turkish set directly", [] { Local::currentLang = Language::Turkish; }, "ileri"},
        {"disabled", [&] { local->SetEnabled(false); }, "GO"},
        {"enabled again", [&] { local->SetEnabled(true); }, "ileri"},
        {"another main component", [&] { Local::main = &other; }, "GO"},
        {"its German", [] { Local::currentLang = Language::German; }, "ANDERS"},
        {"the first one back", [&] { Local::main = local.get(); }, "LOS!"},
        {"its table built again from another text",
         [&] {
             // The old table is dropped so that Init builds one from the new jsonData.
             local->local.reset();
             local->jsonData = R"({"list": [{"original": "GO", "translations": [
                 {"text": "GEH", "lang": "German"}]}]})";
             local->Init();
         },
         "GEH"},
        {"a new component in its place",
         [&] {
             // The new component is constructed first and the assignment then destroys the old
             // one, so the old destructor runs between the new constructor and Init. The kept text
             // must still move from "GEH" to "LOS!".
             local = std::make_unique<Local>();
             local->jsonData = kTable;
             local->Init();
         },
         "LOS!"},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(kept.Get(), step.text) << step.what;
        // The literal above catches both ways being wrong together; this catches them drifting
        // apart.
        EXPECT_EQ(kept.Get(), Local::Localize("GO")) << step.what;
    }
    // The other component dies with this test body, so Local::main must not be left pointing to
    // it.
    Local::main = local.get();
}

// Keeping the text must not swallow the warning. "GO" has no Korean translation, so two looks give
// two log lines; the capture begins after Init so that nothing else is counted.
TEST_F(LocalTest, AKeptTranslationStillNamesAMissingOneAtEveryLookInDebug) {
    local->debug = true;
    local->debugLang = Language::Korean;
    local->Init();
    Local::KeptTranslation kept("GO");
    engine::LogCapture log;
    EXPECT_EQ(kept.Get(), "GO");
    EXPECT_EQ(kept.Get(), "GO");
    EXPECT_EQ(log.Lines().size(), 2u);
}

// Surrounding spaces, a comma, a decimal point or a minus sign still make a number, and such
// labels are not bound. The empty text and "16x03" are no numbers and are bound.
TEST_F(LocalTest, LocalizeAllTranslatesBoundLabelsButNeverNumbers) {
    for (const char* text : {"GO", "简单模式", "123", " 0.5 ", "1,250", "-3", "", "16x03"})
        labels.push_back(std::make_unique<TestLabel>(text));
    local->Start();
    ASSERT_EQ(Local::allTexts.size(), 4u);  // "GO", "简单模式", "" and "16x03"
    EXPECT_EQ(labels[0]->GetText(), "LOS!");
    EXPECT_EQ(labels[1]->GetText(), "简单模式");
    EXPECT_EQ(labels[2]->GetText(), "123");

    // Switching language translates from the bound source again, not from the German text.
    Local::SetLang(Language::English);
    EXPECT_EQ(labels[0]->GetText(), "GO");
    EXPECT_EQ(labels[1]->GetText(), "EASY");

    // A second Init binds the labels as they read now, translations included.
    labels[3]->SetText("GO");
    local->Init();
    // The fourth label held " 0.5 " before and was not bound; reading "GO" at the second Init, it
    // now is. The second label was bound anew as "EASY", which has no entry in the table, so
    // Spanish leaves it alone.
    Local::SetLang(Language::Spanish);
    EXPECT_EQ(labels[3]->GetText(), "VAMOS");
    EXPECT_EQ(labels[1]->GetText(), "EASY");

    // A label that goes away is no longer written to.
    Local::Unbind(labels[0].get());
    // If the label were still bound, the switch to German would overwrite this with "LOS!".
    labels[0]->SetText("kept");
    Local::SetLang(Language::German);
    EXPECT_EQ(labels[0]->GetText(), "kept");
}

// The save holds the enum's number. Vietnamese is 24 and has no successor, so the next switch goes
// to 0, English.
TEST_F(LocalTest, SwitchLangWrapsAroundAndStoresTheLanguage) {
    FreshSave save;
    local->Init();
    Local::SetLang(Language::Turkish);
    Local::SwitchLang();
    EXPECT_EQ(Local::currentLang, Language::Vietnamese);
    EXPECT_EQ(save.Save().language, 24);
    Local::SwitchLang();
    EXPECT_EQ(Local::currentLang, Language::English);
    EXPECT_EQ(save.Save().language, 0);
}

TEST_F(LocalTest, ABrokenTranslationFileLeavesSourceTexts) {
    local->jsonData = R"({"list": [{"original": "GO", "translati)";
    engine::LogCapture log;
    // The error is written during Init, so the capture has to be in place before it.
    local->Init();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "translations.json: not valid JSON"));
    EXPECT_EQ(Local::Localize("GO"), "GO");
    // Another language finds nothing more in it and says so only once, at start.
    Local::SetLang(Language::Russian);
    EXPECT_EQ(Local::Localize("GO"), "GO");
    EXPECT_EQ(log.Lines().size(), 1u);
}

// The language part decides, whatever region, encoding or modifier follows, as in "de_AT@euro".
// Chinese also needs the region or script: TW, HK and Hant give Traditional, while CN, Hans and a
// bare "zh" give Simplified. Ukrainian maps to Russian, and Vietnamese to English even though the
// enum has Vietnamese.
TEST(SystemLocaleTest, DeviceLanguagesMapAsTheGameDetectsThem) {
    const std::pair<const char*, Language> cases[] = {
        {"en_US.UTF-8", Language::English},
        {"uk_UA.UTF-8", Language::Russian},
        {"ru_RU", Language::Russian},
        {"da_DK.UTF-8", Language::English},
        {"el_GR", Language::English},
        {"vi", Language::English},
        {"zh_CN.UTF-8", Language::Chinese_Simplified},
        {"zh", Language::Chinese_Simplified},
        {"zh-Hans-SG", Language::Chinese_Simplified},
        {"zh_TW.UTF-8", Language::Chinese_Traditional},
        {"zh_HK", Language::Chinese_Traditional},
        {"zh-Hant", Language::Chinese_Traditional},
        {"pt_BR.UTF-8", Language::Portuguese},
        {"fr_CA", Language::French},
        {"es_MX", Language::Spanish},
        {"de_AT@euro", Language::German},
        {"nl_BE", Language::Dutch},
        {"it_IT", Language::Italian},
        {"ja_JP.eucJP", Language::Japanese},
        {"ko_KR", Language::Korean},
        {"C", Language::English},
        {"POSIX", Language::English},
        {"", Language::English},
    };
    for (const auto& [locale, expected] : cases)
        EXPECT_EQ(SystemLocale::LanguageFromLocale(locale), expected) << locale;
}

// LANGUAGE goes first and may be a list, of which the part before the first colon is taken:
// "uk:ru:en" gives "uk". An empty variable counts as unset, so with LANGUAGE and LC_MESSAGES empty
// and LC_ALL unset the lookup gets as far as LANG.
TEST(SystemLocaleTest, DesktopLookupTakesTheFirstSetVariable) {
    struct Saved {
        const char* name;
        std::string value;
        // Tells a variable that was empty from one that was absent, as the two are restored
        // differently.
        bool set;
    };
    std::vector<Saved> saved;
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        // The value is copied, since a later setenv may invalidate the pointer from getenv.
        saved.push_back({name, v ? v : "", v != nullptr});
    }
    setenv("LANG", "fr_FR.UTF-8", 1);
    setenv("LC_MESSAGES", "", 1);
    unsetenv("LC_ALL");
    setenv("LANGUAGE", "uk:ru:en", 1);
    EXPECT_EQ(SystemLocale::DesktopLocaleName(), "uk");
    setenv("LANGUAGE", "", 1);
    EXPECT_EQ(SystemLocale::DesktopLocaleName(), "fr_FR.UTF-8");
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    EXPECT_EQ(SystemLocale::DesktopLocaleName(), "ja_JP.UTF-8");
    // The environment belongs to the whole process. The checks above are EXPECT, not ASSERT, so a
    // failure still gets here.
    for (const Saved& s : saved) {
        if (s.set)
            setenv(s.name, s.value.c_str(), 1);
        else
            unsetenv(s.name);
    }
}

// The first unit shown is the largest that is not zero, and the smaller ones follow even at zero:
// 3600 in Russian has hours, minutes and seconds. Hours are not split into days: 90061 is 25 *
// 3600 + 60 + 1, hence "25 : 1 : 1". Korean and Vietnamese show bare numbers without padding, and
// a negative time reads as zero.
TEST(LocalizedTimeTest, FormatsByLanguage) {
    struct Case {
        Language lang;
        std::int64_t seconds;
        const char* expected;
    };
    const Case cases[] = {
        {Language::English, 3725, "1 H 2 M 5 S"},
        {Language::English, 60, "1 M 0 S"},
        {Language::English, 59, "59 S"},
        {Language::English, 0, "0 S"},
        {Language::English, -4, "0 S"},
        {Language::Russian, 59, "59 СЕК"},
        {Language::Russian, 3600, "1 ЧAС 0 MИН 0 СЕК"},
        {Language::Russian, 3599, "59 MИН 59 СЕК"},
        {Language::Korean, 65, "1 : 5"},
        {Language::Korean, 90061, "25 : 1 : 1"},
        {Language::Vietnamese, 7, "7"},
    };
    for (const Case& c : cases) {
        Local::currentLang = c.lang;
        EXPECT_EQ(Local::LocalizedTime(c.seconds), c.expected)
            << LanguageName(c.lang) << " " << c.seconds;
    }
}

TEST(LocalizationJsonTest, ReadsLenientlyAndNamesBadFields) {
    std::string error;
    auto file = LocalizationJSON::Parse(R"({"list": [
        {"original": "A"},
        {"original": 5, "translations": []},
        {"original": "B", "translations": [{"text": "b", "lang": 3}, {"lang": "French"}]},
        {"translations": "nope"}]})",
                                        "t.json", &error);
    ASSERT_TRUE(file);
    // A missing member is accepted, a member of the wrong type is a fault. The second and fourth
    // entries are dropped whole, while the third loses just the translation with the numeric lang.
    // The errors count positions in the file, so its list[2] is list[1] here.
    ASSERT_EQ(file->list.size(), 2u);
    EXPECT_EQ(file->list[0].original, "A");
    EXPECT_TRUE(file->list[0].translations.empty());
    ASSERT_EQ(file->list[1].translations.size(), 1u);
    EXPECT_EQ(file->list[1].translations[0], (Translation{"", "French"}));
    EXPECT_NE(error.find("t.json: list[1].original must be a string"), std::string::npos);
    EXPECT_NE(error.find("t.json: list[2].translations[0].lang must be a string"),
              std::string::npos);
    EXPECT_NE(error.find("t.json: list[3].translations must be an array"), std::string::npos);

    for (const char* bad : {"", "[]", R"({"list": {}})", "{\"list\": ["}) {
        error.clear();
        EXPECT_FALSE(LocalizationJSON::Parse(bad, "t.json", &error)) << bad;
        // A position of 0 means the message begins with the file's name.
        EXPECT_EQ(error.rfind("t.json: ", 0), 0u) << bad;
    }
    EXPECT_TRUE(LocalizationJSON::Parse("{}", "t.json")->list.empty());

    // What Serialize writes reads back the same.
    auto again = LocalizationJSON::Parse(file->Serialize(), "again");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->list, file->list);
}

// Reading one language keeps the same entries as reading them all, with only that language's
// translations, and names the same faults, whichever language's they are.
TEST(LocalizationJsonTest, OneLanguageIsTheWholeFileFilteredWithTheSameFaults) {
    const std::string real = *engine::ReadFile(TILERISE_DATA_DIR "/translations.json");
    // The made-up texts mix wrong types at several depths, repeated members, "original" after
    // "translations", a nested "translations" that belongs to something else, and trailing text.
    // The third is picked by its index below.
    const char* texts[] = {
        real.c_str(),
        kTable,
        R"({"list": [7, {"original": "A", "translations": [{"text": "a", "lang": "German"},
            [], {"text": 1, "lang": "French"}, {"text": "x", "lang": null},
            {"text": "y", "lang": "German", "text": "z"}]},
            {"original": ["no"], "translations": [{"text": 2, "lang": "German"}]},
            {"translations": {}, "original": "B"}, {"original": "C", "translations": null,
            "showTranslations": true, "other": {"translations": 5}}],
          "list2": {"list": 3}})",
        R"({"list": 3, "list": [{"original": "D"}]})",
        R"({"list": [{"original": "E"}], "list": "x"})",
        "[1, 2]",
        R"({"list": [{"original": "F"}]} trailing)",
    };
    for (const char* text : texts) {
        std::string allError;
        const auto all = LocalizationJSON::Parse(text, "t.json", &allError);
        for (std::string_view language : {"German", "French", "Korean"}) {
            SCOPED_TRACE(std::string(language) + " of " + std::string(text).substr(0, 120));
            std::string oneError;
            const auto one = LocalizationJSON::ParseLanguage(text, "t.json", language, &oneError);
            EXPECT_EQ(oneError, allError);
            ASSERT_EQ(one.has_value(), all.has_value());
            if (!all) continue;
            // An entry left without translations stays in the list; only its translations are
            // filtered.
            LocalizationJSON filtered = *all;
            for (LocalizedString& entry : filtered.list)
                std::erase_if(entry.translations,
                              [&](const Translation& t) { return t.lang != language; });
            EXPECT_EQ(one->list, filtered.list);
        }
    }
    // The faults of the third text, named as the file's order has them.
    std::string error;
    // Null counts as missing, so neither the null lang in list[1] nor the null translations in
    // list[4] is named. The numeric text inside list[2] is not named either, because the entry is
    // already skipped for its original.
    LocalizationJSON::Parse(texts[2], "t.json", &error);
    EXPECT_EQ(error,
              "t.json: list[0] must be an object; entry skipped\n"
              "t.json: list[1].translations[1] must be an object; translation skipped\n"
              "t.json: list[1].translations[2].text must be a string; translation skipped\n"
              "t.json: list[2].original must be a string; entry skipped\n"
              "t.json: list[3].translations must be an array; entry skipped");
}

// The language files the build writes are read in place of the whole file: a text changed in
// one shows, at start and when its language is first wanted. One that cannot be used is named
// once, and the game goes on with the whole file's texts.
TEST_F(LocalTest, ALanguageFileIsReadInPlaceOfTheWholeFileOrNamedAndPassedOver) {
    const auto made = [](std::string_view text, std::string_view language) {
        return nlohmann::json::parse(WriteLanguageFile(
            text, language, LocalizationJSON::ParseLanguage(text, "t", language)->list));
    };
    const nlohmann::json german = made(kTable, "German");
    // [[original, showTranslations, texts...], ...] in the table's order: "GO" is the third.
    ASSERT_EQ(german["list"][2], nlohmann::json::parse(R"(["GO", false, "LOS!",
        "ignored second German"])"));
    // A copy of the good German file with one member replaced, so that this member is the sole
    // fault.
    const auto with = [&](const char* member, nlohmann::json value) {
        nlohmann::json file = german;
        file[member] = std::move(value);
        return file.dump();
    };
    // Both arguments must have the same length for the size to stay the same.
    const auto sameSize = [](std::string_view from, std::string_view to) {
        std::string text = kTable;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        std::optional<std::string> file;  // none: no file there
        std::string why;
    };
    // "VAMOZ" changes one byte and "VAMSO" merely swaps two, so a stamp that ignored the order of
    // bytes would miss the second.
    const Case cases[] = {
        {std::nullopt, "it does not exist"},
        {german.dump().substr(0, german.dump().size() / 2), "it is not valid JSON"},
        {"\x7f\x45\x4c\x46\x02\x01\x01", "it is not valid JSON"},  // a program, say
        {"[]", "its root is not an object"},
        {made(kTable, "French").dump(), "it is not the file of German"},
        {made(std::string(kTable) + "\n", "German").dump(),
         "it was made from another translation file"},
        // Of the same size, with the German texts as they are: only the stamp tells them apart.
        {made(sameSize("VAMOS", "VAMOZ"), "German").dump(),
         "it was made from another translation file"},
        {made(sameSize("VAMOS", "VAMSO"), "German").dump(),
         "it was made from another translation file"},
        {with("source", {{"bytes", std::string_view(kTable).size()}}),
         "it was made from another translation file"},
        {with("list", "GO"), "its \"list\" is not an array"},
        {with("list", nlohmann::json::parse(R"([["GO", false, "LOS!"], ["A"]])")),
         "its list[1] is not [original, showTranslations, texts...]"},
        {with("list", nlohmann::json::parse(R"([["GO", "LOS!"]])")),
         "its list[0] is not [original, showTranslations, texts...]"},
        {with("list", nlohmann::json::parse(R"([["GO", true, "LOS!", 7]])")),
         "its list[0] holds a text that is not a string"},
    };
    const auto table = LocalizationJSON::ParseLanguage(kTable, "t", "German");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TempFolder folder;
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before Init reads it.
        if (c.file) std::ofstream(folder / "German.json") << *c.file;
        local->languageFolder = folder.Path().string();
        local->local.reset();
        engine::LogCapture log;
        local->Init();
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        EXPECT_EQ(log.Lines()[0].text, (folder / "German.json").string() + ": " + c.why +
                                           "; the translations are read from translations.json");
        // The whole list is compared, because some faulty files begin with a good entry, and
        // nothing of it may be mixed in.
        EXPECT_EQ(local->local->list, table->list);
        EXPECT_EQ(Local::Localize("GO"), "LOS!");
    }

    TempFolder folder;
    nlohmann::json changed = german;
    // Index 2 within an entry is its first text, after the original and showTranslations. The
    // stamp is untouched, so the file is accepted, and the altered word shows where the text came
    // from.
    changed["list"][2][2] = "HIER";
    std::ofstream(folder / "German.json") << changed.dump();
    nlohmann::json russian = made(kTable, "Russian");
    russian["list"][0][2] = "СТОП";
    std::ofstream(folder / "Russian.json") << russian.dump();
    local->languageFolder = folder.Path().string();
    local->local.reset();
    engine::LogCapture log;
    local->Init();
    EXPECT_EQ(Local::Localize("GO"), "HIER");
    EXPECT_EQ(Local::Localize("TAP TO STOP THE TIME BAR", Language::Russian, false), "СТОП");
    // Spanish has no file there: named when first wanted, then read from the whole file.
    EXPECT_EQ(Local::Localize("GO", Language::Spanish, false), "VAMOS");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, (folder / "Spanish.json").string() +
                                       ": it does not exist; the translations are read from "
                                       "translations.json");
}

// A language file that names the translation file as it is on the disk is taken without the
// file being read: here its digest is of another text of the same size, and still its texts
// show. The same file changed since, within its size and with its modification time set back,
// is held to the digest again and passed over. The build names no file it cannot vouch for:
// one changed a moment ago, or changed while it was read.
TEST_F(LocalTest, ALanguageFileNamingTheTranslationFileAsItIsStandsForItsText) {
    const auto variant = [](std::string_view from, std::string_view to) {
        std::string text = kTable;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    TempFolder folder;
    const std::filesystem::path file = folder / "translations.json";
    std::ofstream(file) << kTable;
    const auto identity = engine::IdentifyFile(file);
    ASSERT_TRUE(identity);
    EXPECT_FALSE(LanguageFileSource(file, *identity));
    EXPECT_FALSE(LanguageFileSource(file, engine::FileIdentity{}));

    const std::string other = variant("VAMOS", "VAMOZ");
    auto entries = LocalizationJSON::ParseLanguage(other, "t", "German")->list;
    entries[2].translations[0].text = "HIER";
    TempFolder languages;
    // The identity is passed in directly, as LanguageFileSource has just refused a file this new.
    // "HIER" will show that this file was used, and an empty log that its digest was not held
    // against it.
    std::ofstream(languages / "German.json")
        << WriteLanguageFile(other, "German", entries, identity);
    const auto start = [&] {
        local = std::make_unique<Local>();
        local->languageFolder = languages.Path().string();
        // Loads by path instead of setting jsonData, since an identity can be compared only with a
        // file on the disk.
        local->LoadJsonData(file.string());
        local->Init();
    };
    {
        engine::LogCapture log;
        start();
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(Local::Localize("GO"), "HIER");
    }

    // A later moment of change than the one the identity holds, on any file system's clock.
    const auto modified = std::filesystem::last_write_time(file);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // This text matches neither the first one nor the one behind the digest; with "VAMOZ" the
    // digest would fit and "HIER" would show again.
    std::ofstream(file, std::ios::trunc) << variant("VAMOS", "VAMOX");
    std::filesystem::last_write_time(file, modified);
    const auto changed = engine::IdentifyFile(file);
    // These checks prove the setup: without an equal size and a different identity, the rest would
    // not test the digest.
    ASSERT_TRUE(changed);
    ASSERT_EQ(changed->size, identity->size);
    ASSERT_NE(*changed, *identity);
    engine::LogCapture log;
    start();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, (languages / "German.json").string() +
                                       ": it was made from another translation file; the "
                                       "translations are read from " +
                                       file.string());
    EXPECT_EQ(Local::Localize("GO"), "LOS!");
}

// The game starts with its start language's translations only; every other language is read
// when a text is first wanted in it and shows what a table of every language shows.
// Both ways: from the whole file, and from the language files the build wrote (which must
// then be there, made from the file as it is now, and give its texts).
TEST_F(LocalTest, AnotherLanguageIsReadWhenFirstWantedAndShowsTheRightTexts) {
    for (const char* folder : {"", TILERISE_LANGUAGE_DIR}) {
        SCOPED_TRACE(folder);
        // A failed ASSERT in there returns from that function alone, so the other folder is still
        // tried.
        ReadEveryLanguage(folder);
    }
}

// Compares two components: the fixture's, which reads a language when it is wanted, and one
// holding a table of all languages as the reference.
void LocalTest::ReadEveryLanguage(const std::string& folder) {
    local->local.reset();
    local->languageFolder = folder;
    local->jsonData = *engine::ReadFile(TILERISE_DATA_DIR "/translations.json");
    labels.clear();
    labels.push_back(std::make_unique<TestLabel>("CONTINUE"));
    engine::LogCapture log;
    local->Start();
    ASSERT_EQ(Local::currentLang, Language::German);
    EXPECT_EQ(labels[0]->GetText(), "WEITER");
    for (const LocalizedString& entry : local->local->list)
        for (const Translation& t : entry.translations) EXPECT_EQ(t.lang, "German");

    auto everything = LocalizationJSON::Parse(local->jsonData, "all");
    ASSERT_TRUE(everything);
    Local all;
    // Its complete table is put in directly, so it has nothing to read later.
    all.local.emplace(everything->list);
    for (int lang = 0; lang < LanguageCount; ++lang) {
        const auto language = static_cast<Language>(lang);
        Local::SetLang(language);
        for (const LocalizedString& entry : everything->list) {
            // Localize answers from Local::main, so the two are swapped for each text. The
            // fixture's component has to be back before the next SetLang, which must act on it.
            Local::main = &all;
            const std::string expected = Local::Localize(entry.original, language, true);
            Local::main = local.get();
            EXPECT_EQ(Local::Localize(entry.original, language, true), expected)
                << LanguageName(language) << ": " << entry.original;
        }
    }
    Local::SetLang(Language::Russian);
    EXPECT_EQ(labels[0]->GetText(), "ПРОДОЛЖИТЬ");
    Local::main = local.get();
    // The message is evaluated only on failure, when there is a first line to read.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
}

}  // namespace
}  // namespace tilerise
