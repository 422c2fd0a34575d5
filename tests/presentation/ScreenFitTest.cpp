/*
 * Checks how curves keyed by aspect ratio become sizes, positions, font sizes, sprites and camera
 * settings, and how screen insets move the interface. The adapter tests apply one adapter to a
 * small node or camera at a fixed aspect and check the numbers, so whether a value is rounded or
 * cut matters. The data tests parse JSON and apply the result by node name. The layout test
 * computes whole layouts for several windows and checks relations between their parts rather than
 * fixed numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "presentation/CameraScaler.h"
#include "presentation/ParticleCamera.h"
#include "presentation/ScreenFit.h"
#include "presentation/ScreenFitData.h"
#include "presentation/ScreenFitMath.h"

namespace tilerise {
namespace {

using engine::Curve;
using engine::ui::Node;

// The curve holds its value past its single key at 0, so a case can fix the adapter's input
// without any interpolation.
Curve Flat(float value) {
    return Curve({{0.0f, value}});
}

TEST(ScreenFit, RoundingSendsHalvesToTheEvenNeighbour) {
    // Halves such as 2.5 have an exact float form, so they are true ties. 2.4999 and 2.5001 show
    // that a value just beside the tie goes to the nearest whole number instead.
    const std::pair<float, float> cases[] = {{2.5f, 2.0f},    {3.5f, 4.0f},   {0.5f, 0.0f},
                                             {-2.5f, -2.0f},  {-3.5f, -4.0f}, {2.4999f, 2.0f},
                                             {2.5001f, 3.0f}, {7.0f, 7.0f}};
    for (auto [in, out] : cases) EXPECT_EQ(ScreenFitMath::RoundHalfEven(in), out) << in;

    Node node("Panel");
    node.rect = {0, 0, 10, 10};
    // Both values are needed: rounding halves upwards would also turn 121.5 into 122, but it would
    // make 121 of 120.5, where the even neighbour is 120.
    RectWidthAdapter{Flat(120.5f)}.Apply(node, 0.5f);
    RectHeightAdapter{Flat(121.5f)}.Apply(node, 0.5f);
    EXPECT_EQ(node.rect.w, 120.0f);
    EXPECT_EQ(node.rect.h, 122.0f);
    engine::ui::Label label("Score", "", 10.0f);
    FontSizeAdapter{Flat(48.5f)}.Apply(label, 0.5f);
    EXPECT_EQ(label.fontSize, 48.0f);
}

TEST(ScreenFit, CurvesWithoutKeysLeaveWhatTheyMayLeave) {
    Node node("Panel");
    node.rect = {15, 25, 100, 100};
    // Positions are cut towards zero; the coordinate whose curve has no keys stays.
    RectPositionAdapter{Flat(-40.9f), Curve()}.Apply(node, 0.5f);
    EXPECT_EQ(node.rect.x, -40.0f);
    EXPECT_EQ(node.rect.y, 25.0f);

    engine::ui::VerticalLayoutGroup group("List");
    group.rect = {0, 0, 200, 300};
    group.padding = {1, 2, 3, 4};
    auto& child = group.Add<Node>("Row");
    child.rect.h = 50;
    VerticalLayoutGroupAdapter{}.Apply(group, 0.5f);
    EXPECT_EQ(group.padding, (engine::ui::Padding{1, 2, 3, 4}));
    // The first curve drives the top margin, which is third in Padding: 20.7 is cut to 20 and the
    // other three stay. With y going up, the row then stands at 300 - 20 - 50 = 230, and its width
    // is 200 - 1 - 2 = 197.
    VerticalLayoutGroupAdapter{Flat(20.7f), Curve(), Curve(), Curve()}.Apply(group, 0.5f);
    EXPECT_EQ(group.padding, (engine::ui::Padding{1, 2, 20, 4}));
    // The group laid out again with the new top margin.
    EXPECT_EQ(child.rect, (engine::ui::Rect{1, 230, 197, 50}));

    engine::Camera camera;
    camera.orthographicSize = 7.0f;
    // The size curve has no keys, so 7 stays. Aspect 0.6 is halfway between the keys at 0.4 and
    // 0.8, so the y position is halfway from 1 to 3.
    CameraScaler{Curve(), Curve({{0.4f, 1.0f}, {0.8f, 3.0f}})}.Apply(camera, 0.6f);
    EXPECT_EQ(camera.orthographicSize, 7.0f);
    EXPECT_FLOAT_EQ(camera.position.y, 2.0f);
}

TEST(ScreenFit, OffsetsInsetFromTheParentAndImagesPickBySpriteIndex) {
    Node parent("Root");
    parent.rect = {0, 0, 1080, 1920};
    auto& bar = parent.Add<Node>("Bar");
    // The curves are distances from the parent's left, bottom, right and top edges, in that order:
    // 1080 - 10 - 30 = 1040 wide and 1920 - 20 - 40 = 1860 high.
    RectOffsetAdapter{Flat(10), Flat(20), Flat(30), Flat(40)}.Apply(bar, 0.5f);
    EXPECT_EQ(bar.rect, (engine::ui::Rect{10, 20, 1040, 1860}));

    engine::ui::Image image("Back", "wide");
    // 1.99 is cut to index 1; rounding would give 2, past the end of this list.
    ImageAdapter adapter{{"tall", "normal"}, Curve({{0.45f, 0.0f}, {0.6f, 1.99f}})};
    adapter.Apply(image, 0.6f);
    EXPECT_EQ(image.sprite, "normal");
    engine::LogCapture log;
    // Index 2 is one past the last sprite: the adapter must report it and keep the sprite already
    // shown.
    adapter.spriteIndexCurve = Flat(2.0f);
    adapter.Apply(image, 0.6f);
    EXPECT_EQ(image.sprite, "normal");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Index out of range!"));
}

TEST(ScreenFit, PretendDevicesInsetTopAndBottom) {
    const std::pair<PretendDeviceType, float> cases[] = {{PretendDeviceType::IphoneX, 100},
                                                         {PretendDeviceType::Iphone8, 30},
                                                         {PretendDeviceType::Ipad, 15}};
    for (auto [device, inset] : cases) {
        Node parent("Root");
        parent.rect = {0, 0, 1080, 1920};
        auto& safe = parent.Add<Node>("Safe");
        safe.rect = {0, 0, 1080, 1920};
        engine::LogCapture log;
        NotchResizer{device}.Apply(safe);
        EXPECT_EQ(safe.rect, (engine::ui::Rect{0, inset, 1080, 1920 - 2 * inset}));
        EXPECT_TRUE(log.Contains("Pretend device is turned on"));
        // The screen's own inset wins where it is the larger.
        NotchResizer{device}.Apply(safe, 150, 0);
        // The top takes the larger of 150 and the device's inset, the bottom the larger of 0 and
        // that inset: for IphoneX, 1920 - 150 - 100 = 1670. The second call measures from the
        // parent again; starting from the node's own rect would take the first inset off twice.
        EXPECT_EQ(safe.rect, (engine::ui::Rect{0, inset, 1080, 1920 - 150 - inset}));
    }
    Node alone("Safe");
    alone.rect = {0, 0, 10, 10};
    engine::LogCapture log;
    NotchResizer{}.Apply(alone);
    EXPECT_EQ(alone.rect, (engine::ui::Rect{0, 0, 10, 10}));
    EXPECT_TRUE(log.Lines().empty());
}

// The follower takes over the main camera's size and y position when CameraScaler adjusts it while
// the follower is enabled. Enabling does not fetch an earlier adjustment, so the order of OnEnable
// and Apply matters.
TEST(ScreenFit, ParticleCameraFollowsOnlyLaterAdjustments) {
    engine::Camera main, particles;
    CameraScaler scaler{Flat(6.0f), Flat(1.5f)};
    scaler.Apply(main, 0.5f);

    ParticleCamera follower(particles, main);
    follower.OnEnable();
    EXPECT_NE(particles.orthographicSize, 6.0f);  // enabled after the adjustment

    scaler.camSizeCurve = Flat(8.0f);
    scaler.Apply(main, 0.5f);
    EXPECT_EQ(particles.orthographicSize, 8.0f);
    EXPECT_EQ(particles.position.y, 1.5f);

    follower.OnDisable();
    scaler.camSizeCurve = Flat(9.0f);
    scaler.Apply(main, 0.5f);
    EXPECT_EQ(particles.orthographicSize, 8.0f);
}

TEST(ScreenFitData, TheShippedFileLoadsAndAppliesByNodeName) {
    std::string error;
    auto data = ScreenFitData::Load(std::string(TILERISE_DATA_DIR) + "/screenfit.json", error);
    ASSERT_TRUE(data) << error;

    auto parsed = ScreenFitData::Parse(
        R"({"adapters": [{"node": "Score", "type": "FontSizeAdapter", "fontSizeCurve": [[0, 60.5]]},
                         {"node": "Score", "type": "TextLineSpacingAdapter",
                          "spacingCurve": [[0.5, 1.0], [0.6, 1.5]]},
                         {"node": "Nowhere", "type": "RectScaleAdapter", "scaleCurve": []},
                         {"node": "Panel", "type": "FontSizeAdapter", "fontSizeCurve": [[0, 9]]},
                         {"node": "Board", "type": "TransformSizeAdapter",
                          "scaleCurve": [[0.5, 2.0]]}],
            "camera": {"camSizeCurve": [[0.5, 5.5]]},
            "pretendDevice": "Iphone8", "notchNode": "Safe"})",
        "fit.json", error);
    ASSERT_TRUE(parsed) << error;
    Node root("Root");
    root.rect = {0, 0, 1080, 1920};
    auto& label = root.Add<engine::ui::Label>("Score", "0", 40.0f);
    root.Add<Node>("Panel");
    engine::LogCapture log;
    // A missing node does not stop the pass, since the wrong-kind entry after it is still reached
    // and warned about. 60.5 is a tie and goes to the even 60; aspect 0.55 is halfway between the
    // spacing keys, which gives 1.25.
    parsed->ApplyAdapters(root, 0.55f);
    EXPECT_EQ(label.fontSize, 60.0f);
    EXPECT_FLOAT_EQ(label.lineSpacing, 1.25f);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Screen fit: no interface node \"Nowhere\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Screen fit: \"Panel\" is not a label"));
    // The world object's scale is not an interface node's.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "\"Board\""));
    // World scales are asked for by name, and a name without an entry gets 1, which changes
    // nothing.
    EXPECT_EQ(parsed->WorldScale("Board", 0.55f), 2.0f);
    EXPECT_EQ(parsed->WorldScale("Camera", 0.55f), 1.0f);
    EXPECT_EQ(parsed->notch.pretendDevice, PretendDeviceType::Iphone8);
    EXPECT_EQ(parsed->notchNode, "Safe");
}

// Whatever the window and its insets, the part of the interface clear of them holds the whole
// reference screen, and the game's regions stand in that part.
TEST(ScreenLayout, TheSafeAreaHoldsTheReferenceScreenWhateverTheInsets) {
    struct Case {
        int width, height;
        SafeInsets insets;
        PretendDeviceType device;
    };
    const Case cases[] = {
        {540, 960, {}, PretendDeviceType::Off},
        {540, 960, {90, 40}, PretendDeviceType::Off},
        {540, 1170, {}, PretendDeviceType::IphoneX},
        {720, 960, {50, 0}, PretendDeviceType::Iphone8},
        {1200, 640, {30, 30}, PretendDeviceType::Off},
        {540, 1260, {200, 0}, PretendDeviceType::Ipad},
        {600, 960, {5000, 5000}, PretendDeviceType::Off},
    };
    auto inside = [](const engine::ui::Rect& r, const engine::ui::Rect& area) {
        constexpr float slack = 0.01f;
        return r.x >= area.x - slack && r.y >= area.y - slack &&
               r.x + r.w <= area.x + area.w + slack && r.y + r.h <= area.y + area.h + slack;
    };
    for (const Case& c : cases) {
        ScreenFitData data;
        data.notch.pretendDevice = c.device;
        const ScreenLayout l = ScreenFit(data).Compute(c.width, c.height, 6, 6, c.insets);
        const std::string where = std::to_string(c.width) + "x" + std::to_string(c.height) +
                                  " inset " + std::to_string(c.insets.top);
        const float d = NotchResizer::Inset(c.device);
        EXPECT_GE(l.insetTop, d) << where;
        EXPECT_GE(l.insetBottom, d) << where;
        // The inset is turned back into pixels to compare it with the window's own. No more than a
        // quarter of the height is demanded: for 600x960 with insets of 5000 that is 240 pixels.
        EXPECT_GE(l.insetTop * l.pixelsPerUnit + 0.01f, std::min(c.insets.top, c.height * 0.25f))
            << where;
        EXPECT_NEAR(l.safe.y, l.insetBottom, 0.01f) << where;
        EXPECT_NEAR(l.safe.y + l.safe.h, l.height - l.insetTop, 0.01f) << where;
        // As large as it can be: the reference width or the reference height just fits.
        EXPECT_GE(l.width, 1080.0f - 0.01f) << where;
        EXPECT_GE(l.safe.h, 1920.0f - 0.01f) << where;
        // At 540x1170 as IphoneX the width decides: 1080 units across make the window 2340 high,
        // and 100 off each end leaves 2140, more than the 1920 needed. In the 1200x640 window the
        // height decides.
        EXPECT_TRUE(std::abs(l.width - 1080.0f) < 0.01f || std::abs(l.safe.h - 1920.0f) < 0.01f)
            << where;
        for (const engine::ui::Rect& r :
             {l.screen, l.hud, l.timeBar, l.board, l.boosterBar, l.boosterHint})
            EXPECT_TRUE(inside(r, l.safe)) << where << " " << r.y << "+" << r.h;
        EXPECT_NEAR(l.screen.Center().y, l.safe.Center().y, 0.01f) << where;

        // The notch node is pushed in by the same insets.
        Node root("Root");
        // The node starts as large as the window, so its final rect is the work of ApplyNotch. The
        // data sets no notchNode, so GameUI has to be the default name.
        root.rect = {0, 0, l.width, l.height};
        auto& game = root.Add<Node>("GameUI");
        game.rect = root.rect;
        engine::LogCapture log;
        l.ApplyNotch(root);
        EXPECT_EQ(game.rect, l.safe) << where;
        EXPECT_EQ(log.Contains(engine::LogLevel::Info, "Pretend device is turned on"),
                  c.device != PretendDeviceType::Off)
            << where;
    }
}

TEST(ScreenFitData, BadFilesNameTheFileAndTheField) {
    // Each text holds one mistake, and list positions in the messages count from 0. If the
    // misspelt scaleCurv were ignored, the adapter would have an empty curve and nothing would say
    // why.
    const std::pair<const char*, const char*> cases[] = {
        {"[1, 2]", "fit.json: not a JSON object"},
        {"{\"adapters\": [{\"node\": \"A\", \"type\": \"Stretch\"}]}",
         "fit.json: adapters[0].type: unknown adapter \"Stretch\""},
        {"{\"adapters\": [{\"node\": \"A\", \"type\": \"RectScaleAdapter\", \"scaleCurv\": []}]}",
         "fit.json: adapters[0].scaleCurv: not a field of this adapter"},
        {"{\"camera\": {\"camSizeCurve\": [[0.6, 5], [0.5, 4]]}}",
         "fit.json: camera.camSizeCurve[1]: keys must go up in aspect"},
        {"{\"camera\": {\"posYCurve\": [[0.6]]}}",
         "fit.json: camera.posYCurve[0]: a key is [aspect, value]"},
        {"{\"pretendDevice\": \"Pixel\"}",
         "fit.json: pretendDevice: one of Off, IphoneX, Iphone8, Ipad"},
        {"{\"adapters\": [{\"type\": \"RectScaleAdapter\"}]}",
         "fit.json: adapters[0].node: the name of an interface node"},
    };
    for (auto [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(ScreenFitData::Parse(text, "fit.json", error)) << text;
        EXPECT_EQ(error, message);
    }
    std::string error;
    EXPECT_FALSE(ScreenFitData::Load("/nonexistent/screenfit.json", error));
    EXPECT_EQ(error, "/nonexistent/screenfit.json: cannot be read");
}

}  // namespace
}  // namespace tilerise
