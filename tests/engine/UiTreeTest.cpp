#include "engine/ui/UiTree.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Log.h"
#include "engine/ui/AnimationPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {
namespace {

// A board button under a popup: the popup's fade group covers the same place.
struct PopupOverButton : ::testing::Test {
    PopupOverButton() {
        below.rect = {100, 100, 200, 100};
        popup.rect = {50, 50, 400, 400};
        inside.rect = {50, 50, 200, 100};  // relative to the popup: the same place as `below`
        clicksBelow = below.OnClick.Subscribe([this] { ++belowClicks; });
        clicksInside = inside.OnClick.Subscribe([this] { ++insideClicks; });
    }
    UiTree tree;
    Button& below = tree.Root().Add<Button>("Below");
    FadeGroup& popup = tree.Root().Add<FadeGroup>("Popup");
    Button& inside = popup.Add<Button>("Inside");
    int belowClicks = 0, insideClicks = 0;
    Subscription clicksBelow, clicksInside;
    const Vec2 at{150, 150};
};

TEST_F(PopupOverButton, FadeGroupFlagsDecideWhoTakesThePress) {
    struct Case {
        bool blocksInput, interactable, active;
        int inside, below;
        bool taken;
    };
    const Case cases[] = {
        {true, true, true, 1, 0, true},    // shown popup: its button answers
        {true, false, true, 0, 0, true},   // fading popup: blocks but nothing answers
        {false, true, true, 0, 1, true},   // hidden popup: presses pass through
        {false, false, true, 0, 1, true},  //
        {true, true, false, 0, 1, true},   // inactive subtree is not there at all
    };
    for (const Case& c : cases) {
        popup.blocksInput = c.blocksInput;
        popup.interactable = c.interactable;
        popup.active = c.active;
        insideClicks = belowClicks = 0;
        EXPECT_EQ(tree.PointerDown(at), c.taken);
        tree.PointerUp(at);
        EXPECT_EQ(insideClicks, c.inside) << c.blocksInput << c.interactable << c.active;
        EXPECT_EQ(belowClicks, c.below) << c.blocksInput << c.interactable << c.active;
    }
}

TEST_F(PopupOverButton, ClickNeedsTheReleaseOverTheSameControl) {
    int downs = 0;
    auto sub = inside.OnPointerDown.Subscribe([&] { ++downs; });
    EXPECT_TRUE(tree.PointerDown(at));
    EXPECT_EQ(downs, 1);
    tree.PointerUp({440, 440});  // still on the popup, off the button
    EXPECT_EQ(insideClicks, 0);

    tree.PointerDown(at);
    popup.interactable = false;  // the popup started fading out while held
    tree.PointerUp(at);
    EXPECT_EQ(insideClicks, 0);
}

TEST_F(PopupOverButton, PressesOnNothingBelongToTheWorld) {
    EXPECT_FALSE(tree.PointerDown({900, 900}));
    EXPECT_EQ(tree.HitTest({900, 900}).node, nullptr);
    Node& panel = tree.Root().Add<Node>("Panel");
    panel.rect = {800, 800, 200, 200};
    panel.raycastTarget = true;
    const HitResult hit = tree.HitTest({900, 900});
    EXPECT_EQ(hit.node, &panel);
    EXPECT_FALSE(hit.interactable);
    EXPECT_TRUE(tree.PointerDown({900, 900}));
}

TEST_F(PopupOverButton, PressByNameOnlyWhenAPlayerCouldPressIt) {
    EXPECT_TRUE(tree.Press("Inside"));
    EXPECT_EQ(insideClicks, 1);
    EXPECT_FALSE(tree.Press("Below"));  // covered by the popup
    EXPECT_FALSE(tree.Press("Nowhere"));
    popup.blocksInput = false;
    EXPECT_TRUE(tree.Press("Below"));
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(PopupOverButton, DispatchScalesPixelsAndTreatsTouchLikeTheMouse) {
    popup.active = false;
    // Half-size window: interface (150, 150) is pixel (75, 75) plus the origin.
    InputSnapshot frame;
    frame.touches.push_back({0, TouchPhase::Began, {85, 75}, 0.5f});
    auto r = tree.Dispatch(frame, 0.5f, {10, 0});
    EXPECT_TRUE(r.pressed);
    EXPECT_TRUE(r.takenByInterface);
    frame.touches[0].phase = TouchPhase::Ended;
    tree.Dispatch(frame, 0.5f, {10, 0});
    EXPECT_EQ(belowClicks, 1);

    InputSnapshot mouse;
    mouse.mouseDown = mouse.mouseHeld = true;
    mouse.mousePosition = {500, 900};
    r = tree.Dispatch(mouse, 0.5f);
    EXPECT_TRUE(r.pressed);
    EXPECT_FALSE(r.takenByInterface);
}

// A held control that goes away, alone or with the panel around it, is no longer held, whichever
// owner removes what and in whatever order; a press elsewhere stays held.
TEST_F(PopupOverButton, RemovingAHeldNodeOrItsPanelReleasesIt) {
    struct Case {
        const char* name;
        bool removePanel;  // the whole panel, else only its button
    };
    for (const Case c : {Case{"button", false}, Case{"panel", true}}) {
        SCOPED_TRACE(c.name);
        UiTree local;
        FadeGroup& panel = local.Root().Add<FadeGroup>("Panel");
        panel.rect = {0, 0, 400, 400};
        Button& held = panel.Add<Button>("Held");
        held.rect = {0, 0, 100, 100};
        Node& elsewhere = local.Root().Add<Node>("Elsewhere");
        ASSERT_TRUE(local.PointerDown({50, 50}));
        ASSERT_EQ(local.Pressed(), &held);

        local.Root().Remove(&elsewhere);
        EXPECT_EQ(local.Pressed(), &held);
        if (c.removePanel)
            local.Root().Remove(&panel);
        else
            panel.Remove(&held);
        EXPECT_EQ(local.Pressed(), nullptr);
        // What an owner destroyed later does with the tree no longer reaches the freed node.
        local.Forget(&local.Root());
        local.PointerMove({60, 60});
        local.PointerUp({60, 60});
    }
    // The tree itself going away with a control held.
    auto doomed = std::make_unique<UiTree>();
    Button& held = doomed->Root().Add<Node>("Panel").Add<Button>("Held");
    held.rect = {0, 0, 100, 100};
    ASSERT_TRUE(doomed->PointerDown({50, 50}));
    doomed.reset();
}

TEST(UiTreeTest, HeldSliderFollowsThePointerAndToggleFlipsOnClick) {
    UiTree tree;
    Node& bar = tree.Root().Add<Node>("Bar");
    bar.rect = {100, 0, 1000, 100};
    Slider& slider = bar.Add<Slider>("Volume");
    slider.rect = {0, 0, 400, 50};
    slider.interactable = true;
    tree.PointerDown({200, 10});  // a quarter along
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
    tree.PointerMove({900, 10});  // past the end
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    tree.PointerUp({900, 10});

    Toggle& toggle = bar.Add<Toggle>("Sound", true);
    toggle.rect = {500, 0, 100, 100};
    std::vector<bool> seen;
    auto sub = toggle.OnValueChanged.Subscribe([&](bool on) { seen.push_back(on); });
    EXPECT_TRUE(tree.Press("Sound"));
    toggle.SetIsOn(false);  // already off: no notice
    EXPECT_EQ(seen, std::vector<bool>{false});
}

TEST(AnimationPlayerTest, ClipRunsForItsLengthAndEndsExactlyThere) {
    AnimationPlayer player;
    std::vector<float> times;
    player.AddClip("Expand", 0.25f, [&](float t) { times.push_back(t); });
    EXPECT_FLOAT_EQ(player.ClipLength("Expand"), 0.25f);
    EXPECT_FLOAT_EQ(player.ClipLength("Missing"), 0.0f);
    ASSERT_TRUE(player.Play("Expand"));
    player.Update(0.1f);
    player.Update(0.1f);
    EXPECT_TRUE(player.IsPlaying());
    player.Update(0.1f);
    EXPECT_FALSE(player.IsPlaying());
    player.Update(0.1f);  // nothing after the end
    EXPECT_EQ(times.size(), 4u);
    EXPECT_FLOAT_EQ(times.back(), 0.25f);

    LogCapture log;
    EXPECT_FALSE(player.Play("Missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No animation clip named Missing"));
}

}  // namespace
}  // namespace engine::ui
