// The build's host settings (data/host.json): a bad file or field names itself, and the game
// keeps what was valid.
#include <gtest/gtest.h>

#include <fstream>

#include "app/HostConfig.h"
#include "common/TempFolder.h"

namespace tilerise {
namespace {

// An empty error means that no field was refused. Comparing rfind from position 0 with 0 tests
// that the address starts with https.
TEST(HostConfigTest, TheShippedFileIsValid) {
    std::string error;
    const HostConfig config =
        HostConfig::Load(std::filesystem::path(TILERISE_DATA_DIR) / "host.json", error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(config.isCallChannelSDK);
    EXPECT_EQ(config.clauseAndPrivacy.rfind("https://", 0), 0u);
}

// Without a usable JSON object every field keeps its default: true, an empty address and no hidden
// channels. A bad field loses only its own value: the 0 leaves isCallChannelSDK true while the
// address beside it is read, and the number at index 1 of the list is dropped, leaving 2 names.
TEST(HostConfigTest, BadFilesAndFieldsAreNamedAndTheRestIsKept) {
    struct Case {
        const char* text;  // nullptr: no file
        const char* error;
        bool isCallChannelSDK;
        const char* clause;
        std::size_t hidden;
    };
    const Case cases[] = {
        {nullptr, "host.json", true, "", 0},
        {"{\"isCallChannelSDK\": fal", "host.json", true, "", 0},
        {"[]", "host.json", true, "", 0},
        {R"({"isCallChannelSDK": 0, "clauseAndPrivacy": "https://a.example/t"})",
         "host.json: field 'isCallChannelSDK' must be true or false", true, "https://a.example/t",
         0},
        {R"({"isCallChannelSDK": false, "clauseAndPrivacy": "file:///etc/passwd"})",
         "host.json: field 'clauseAndPrivacy' must be an http or https address", false, "", 0},
        {R"({"hideChannelList": ["VIVO", 3, "OPPO"]})",
         "host.json: field 'hideChannelList[1]' must be a channel name", true, "", 2},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        // The temporary stream closes at the end of the statement, so the text is on file before
        // Load reads it; a null text leaves the folder without one.
        if (c.text) std::ofstream(folder / "host.json") << c.text;
        std::string error;
        const HostConfig config = HostConfig::Load(folder / "host.json", error);
        SCOPED_TRACE(c.text ? c.text : "no file");
        // Only a part of the message is compared, so it may say more than the case lists.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(config.isCallChannelSDK, c.isCallChannelSDK);
        EXPECT_EQ(config.clauseAndPrivacy, c.clause);
        EXPECT_EQ(config.hideChannelList.size(), c.hidden);
    }
}

}  // namespace
}  // namespace tilerise
