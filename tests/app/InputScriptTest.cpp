#include <gtest/gtest.h>

#include "app/InputScript.h"

namespace tilerise {
namespace {

// A written script reads back to the same events, every kind and every key a script may name:
// a recorded game replays only if nothing is lost on the way.
TEST(InputScriptTest, WrittenEventsReadBackTheSame) {
    using Kind = InputEvent::Kind;
    std::vector<InputEvent> events;
    auto add = [&](Kind kind) -> InputEvent& {
        InputEvent& e = events.emplace_back();
        e.t = 0.1 * static_cast<double>(events.size()) + 1.0 / 3.0;
        e.kind = kind;
        return e;
    };
    add(Kind::Down).grid = {2.25f, 0.5f};
    add(Kind::Move).grid = {-0.125f, 5.0f};
    add(Kind::Up);
    for (engine::Key key : {engine::Key::Escape, engine::Key::Back, engine::Key::A, engine::Key::L})
        add(Kind::Key).key = key;
    add(Kind::Background);
    add(Kind::Button).node = "MainUI.PauseBTN_OnClick";
    add(Kind::ButtonDown).node = "WildCardUI";
    add(Kind::AdvanceWall).wallSeconds = 86400.5;
    InputEvent& ad = add(Kind::HostAd);
    ad.ad = "rewardVideo";
    ad.method = "onSkipped";

    std::string error;
    const auto read = ParseInputScript(WriteInputScript(events), error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        const InputEvent &a = events[i], &b = (*read)[i];
        EXPECT_EQ(a.t, b.t);
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.grid.x, b.grid.x);
        EXPECT_EQ(a.grid.y, b.grid.y);
        EXPECT_EQ(a.key, b.key);
        EXPECT_EQ(a.node, b.node);
        EXPECT_EQ(a.wallSeconds, b.wallSeconds);
        EXPECT_EQ(a.ad, b.ad);
        EXPECT_EQ(a.method, b.method);
    }
}

}  // namespace
}  // namespace tilerise
