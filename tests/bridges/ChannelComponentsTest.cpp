// The start screen's components that follow the channel: the channel's own button, the
// buttons some channels hide, and the terms and privacy link.
#include <gtest/gtest.h>

#include "FakeHost.h"
#include "bridges/Application/ChannelActiveUI.h"
#include "bridges/Application/ChannelOtherCallButton.h"
#include "bridges/Application/Clause.h"
#include "bridges/UrlOpener.h"

namespace {

using namespace tilerise;

// In each row, button is the expected state of the whole object, while oppo and vivo are the two
// looks under it. HUAWEI and the absent adapter hide the button and leave both looks' own flags
// true.
TEST(ChannelOtherCallButton, EachChannelGetsItsLookAnyOtherHidesTheButton) {
    struct Case {
        const char* channel;
        bool present, button, oppo, vivo;
    };
    const Case cases[] = {
        {"OPPO", true, true, true, false},
        {"VIVO", true, true, false, true},
        {"HUAWEI", true, false, true, true},
        {"", false, false, true, true},
    };
    for (const Case& c : cases) {
        test::FakeChannelHost host;
        host.channel = c.channel;
        host.present = c.present;
        ChannelAdapter::ChannelCall channel(&host);
        engine::ui::Button button("ChannelOtherCallButton");
        auto& oppo = button.Add<engine::ui::Node>("oppo");
        auto& vivo = button.Add<engine::ui::Node>("vivo");
        ChannelOtherCallButton component(channel, button, oppo, vivo);
        component.OnEnable();
        EXPECT_EQ(button.active, c.button) << c.channel;
        EXPECT_EQ(oppo.active, c.oppo) << c.channel;
        EXPECT_EQ(vivo.active, c.vivo) << c.channel;
        // The click is sent to a hidden button as well: the HUAWEI row expects button to be
        // inactive and still expects the call to reach the host.
        button.Click();
        if (c.present) {
            // The fake writes a string argument in quotes after the method name, so this text
            // means otherCall was given an empty string.
            EXPECT_EQ(host.calls.back(), "otherCall \"\"") << c.channel;
        }
    }
}

TEST(ChannelActiveUI, HidesItsObjectInTheListedChannelsOnly) {
    for (const auto& [name, shown] : {std::pair{"VIVO", false}, std::pair{"OPPO", true}}) {
        test::FakeChannelHost host;
        host.channel = name;
        ChannelAdapter::ChannelCall channel(&host);
        engine::ui::Node object("Clause");
        ChannelActiveUI component(channel, object, {"VIVO", "XIAOMI"});
        component.OnEnable();
        EXPECT_EQ(object.active, shown) << name;
    }
}

TEST(Clause, OpensItsWebAddressAndNothingElse) {
    // The opener is not handed to Clause, so it has to exist before the first click for its list
    // to fill.
    RecordingUrlOpener opener;
    engine::ui::Button button("Clause.ClauseAndPrivacy");
    Clause clause(button, "https://example.com/terms");
    button.Click();
    // The address is replaced on the live component. Had a later click reopened the first address,
    // the list would hold it twice and the comparison with a single entry would fail.
    clause.clauseAndPrivacy = "file:///etc/passwd";
    button.Click();
    clause.clauseAndPrivacy = "intent://settings#Intent;end";
    button.Click();
    EXPECT_EQ(opener.requests, std::vector<std::string>{"https://example.com/terms"});
}

}  // namespace
