// Where the report settings come from, and what turns sending off.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "bridges/Reports/ReportSettings.h"
#include "common/TempFolder.h"
#include "engine/Log.h"

namespace {

using tilerise::ReportSettings;

// One row of the table: env and file go into Load, the other fields are what must come out. A null
// line leaves the number and wording of the log lines unchecked, but the search for the key in
// them still runs.
struct Case {
    const char* name;
    std::map<std::string, std::string> env;
    const char* file;  // null: no settings file
    std::string url;   // expected, empty when sending is off
    std::string alias;
    std::string key;
    const char* line;  // the one line expected, or null for none
};

TEST(ReportSettings, EnvironmentFirstThenTheSettingsFile) {
    TempFolder folder;
    const std::string ca = (folder / "ca.pem").string();
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // row names it. Its text is no certificate, yet the row that uses it expects the url to be
    // kept.
    std::ofstream(ca) << "not checked here";
    // Rows that refuse the address expect an empty url but still the key, so switching sending off
    // does not clear the other settings. The sources are merged name by name: with the key in the
    // environment and both names in the file, the url comes from the file and the key is
    // "env-key". A slash at the end of the address is cut off, as the 8443 row shows.
    const Case cases[] = {
        {"nothing set",
         {},
         nullptr,
         "",
         "",
         "",
         "Event reports are off: no TILERISE_REPORT_URL is set"},
        {"environment only",
         {{"TILERISE_REPORT_URL", "https://reports.example:8443/"},
          {"TILERISE_REPORT_ALIAS", "al"},
          {"TILERISE_REPORT_KEY", "k1"}},
         nullptr,
         "https://reports.example:8443",
         "al",
         "k1",
         nullptr},
        {"file only",
         {},
         R"({"TILERISE_REPORT_URL":"https://f.example","TILERISE_REPORT_ALIAS":"fa","TILERISE_REPORT_KEY":"fk"})",
         "https://f.example",
         "fa",
         "fk",
         nullptr},
        {"environment wins per name",
         {{"TILERISE_REPORT_KEY", "env-key"}},
         R"({"TILERISE_REPORT_URL":"https://f.example","TILERISE_REPORT_KEY":"file-key"})",
         "https://f.example",
         "",
         "env-key",
         nullptr},
        {"plain http is refused",
         {{"TILERISE_REPORT_URL", "http://f.example"}, {"TILERISE_REPORT_KEY", "key-7f3a"}},
         nullptr,
         "",
         "",
         "key-7f3a",
         "Event reports are off: TILERISE_REPORT_URL is not an https address"},
        {"a query cannot be added to",
         {{"TILERISE_REPORT_URL", "https://f.example/?x=1"}, {"TILERISE_REPORT_KEY", "key-7f3a"}},
         nullptr,
         "",
         "",
         "key-7f3a",
         "Event reports are off: TILERISE_REPORT_URL is not an https address"},
        {"garbage file, environment still read",
         {{"TILERISE_REPORT_URL", "https://e.example"}, {"TILERISE_REPORT_KEY", "key-7f3a"}},
         "{not json",
         "https://e.example",
         "",
         "key-7f3a",
         nullptr},
        {"no key: signed with an empty one",
         {{"TILERISE_REPORT_URL", "https://e.example"}},
         nullptr,
         "https://e.example",
         "",
         "",
         "Event reports are signed with an empty key: no TILERISE_REPORT_KEY is set"},
        {"a CA bundle that is not there",
         {{"TILERISE_REPORT_URL", "https://e.example"},
          {"TILERISE_REPORT_KEY", "key-7f3a"},
          {"TILERISE_REPORT_CA", (folder / "missing.pem").string()}},
         nullptr,
         "",
         "",
         "key-7f3a",
         nullptr},
        {"a CA bundle that is there",
         {{"TILERISE_REPORT_URL", "https://e.example"},
          {"TILERISE_REPORT_KEY", "key-7f3a"},
          {"TILERISE_REPORT_CA", ca}},
         nullptr,
         "https://e.example",
         "",
         "key-7f3a",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one folder, so a file left by the row before would feed this one.
        // Removing a file that is not there is no error, which covers the first row.
        std::filesystem::remove(folder / ReportSettings::FileName);
        if (c.file) std::ofstream(folder / ReportSettings::FileName) << c.file;
        // A new capture for each row, opened before Load, so the count of lines starts from zero.
        engine::LogCapture log;
        // The lookup takes the place of the process environment, so variables set on the machine
        // cannot change the result. It gives null for a name that is not set, and otherwise a
        // pointer into the row's map, which outlives the call.
        const ReportSettings s = ReportSettings::Load(folder.Path(), [&](const char* name) {
            const auto it = c.env.find(name);
            return it == c.env.end() ? static_cast<const char*>(nullptr) : it->second.c_str();
        });
        EXPECT_EQ(s.url, c.url);
        EXPECT_EQ(s.alias, c.alias);
        EXPECT_EQ(s.key, c.key);
        if (c.line) {
            // Has to be an ASSERT: going on with an empty log would index past its end.
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Lines()[0].text, c.line);
        }
        for (const engine::LogLine& line : log.Lines()) {
            // The key must not show up in any log line. An empty key is left out because find
            // matches an empty string at position 0 of every line, and the check would fail each
            // time.
            if (!c.key.empty()) {
                EXPECT_EQ(line.text.find(c.key), std::string::npos) << line.text;
            }
        }
    }
}

}  // namespace
