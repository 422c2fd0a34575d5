// The window's fit: data/screenfit.json read at start-up, the game laid out again whenever the
// window changes, and a broken file that leaves the built-in fit.
#include <gtest/gtest.h>

#include <fstream>

#include "app/WindowFit.h"
#include "common/GameWorld.h"
#include "engine/Log.h"
#include "screens/HudTree.h"

namespace tilerise::test {
namespace {

// The fit file lives in a temporary folder of its own, so a test can rewrite or remove it without
// touching the data the game plays from.
class WindowFitTest : public GameWorld {
  protected:
    void Write(const std::string& text) { std::ofstream(content / "screenfit.json") << text; }
    // A missing name fails the test but does not end it: the root is returned so that the caller
    // still has a valid node to read.
    engine::ui::Node& Node(const char* name) {
        engine::ui::Node* node = game->Ui().Find(name);
        EXPECT_NE(node, nullptr) << name;
        return node ? *node : game->Ui().Root();
    }
    // Call this after each new layout. The fields are compared for exact equality, since the
    // particles must be drawn with the same view as the board.
    void ExpectParticlesFollow() {
        const engine::Camera& main = game->GetCamera();
        const engine::Camera& particles = game->GetParticleCamera();
        EXPECT_EQ(particles.position, main.position);
        EXPECT_EQ(particles.orthographicSize, main.orthographicSize);
        EXPECT_EQ(particles.pixelHeight, main.pixelHeight);
    }

    TempFolder content;
};

// The curves are keyed by width over height. 540 by 960 is 0.5625, the right end of the curves,
// and 540 by 1260 is about 0.4286, the left end, so the expected scales are the end values
// themselves.
TEST_F(WindowFitTest, EveryResizeFitsTheGameAgainByTheFilesCurves) {
    Write(R"({"adapters": [
        {"node": "ScoresRegion", "type": "RectScaleAdapter", "scaleCurve": [[0.4286, 0.8], [0.5625, 1.0]]},
        {"node": "MainUI.PauseBTN_OnClick", "type": "RectPositionAdapter", "posXCurve": [[0, 500]]},
        {"node": "Board", "type": "TransformSizeAdapter", "scaleCurve": [[0.4286, 0.5], [0.5625, 1.0]]}]})");
    HudTree hud(game->Ui());
    WindowFit fit(*game, hud, ScreenFit::Load(content.Path()));

    ASSERT_TRUE(fit.Follow(540, 960));
    EXPECT_FALSE(fit.Follow(540, 960)) << "an unchanged window is not laid out again";
    EXPECT_FLOAT_EQ(Node("ScoresRegion").scale, 1.0f);
    EXPECT_EQ(Node("MainUI.PauseBTN_OnClick").rect.x, 500.0f) << "the file's value moves it";
    const float size916 = game->GetCamera().orthographicSize;
    ExpectParticlesFollow();

    // Taller: the curves are read at the new shape.
    ASSERT_TRUE(fit.Follow(540, 1260));
    EXPECT_FLOAT_EQ(Node("ScoresRegion").scale, 0.8f);
    // The built-in fit for the same window and a 6 by 6 board gives the camera size without the
    // file's board scale.
    const ScreenLayout plain = ScreenFit().Compute(540, 1260, 6, 6);
    engine::Camera unscaled;
    plain.ApplyTo(unscaled);
    // A scale of 0.5 is reached by the camera seeing twice as much, hence the factor of 2 on its
    // size.
    EXPECT_FLOAT_EQ(game->GetCamera().orthographicSize, unscaled.orthographicSize * 2.0f)
        << "the board at half its size";
    EXPECT_NE(game->GetCamera().orthographicSize, size916);
    ExpectParticlesFollow();

    // A notch appears: the in-game interface moves down under it and the camera follows.
    const float hudTop = Node("levelNumberLabel").ScreenRect().y;
    // The window keeps its size here, so the new inset alone has to cause another layout.
    ASSERT_TRUE(fit.Follow(540, 1260, {120, 0}));
    EXPECT_NEAR(Node("GameUI").rect.h, fit.Layout().height - fit.Layout().insetTop, 0.01f);
    // Heights count from the bottom, so moving down means a smaller y.
    EXPECT_LT(Node("levelNumberLabel").ScreenRect().y, hudTop);
    // The button's top edge, y plus height, may touch the lower edge of the notch but not pass it.
    EXPECT_LE(
        Node("MainUI.PauseBTN_OnClick").ScreenRect().y + Node("MainUI.PauseBTN_OnClick").rect.h,
        fit.Layout().height - fit.Layout().insetTop);
    ExpectParticlesFollow();
}

TEST_F(WindowFitTest, ABrokenFileIsOneErrorAndTheBuiltInFitStands) {
    // An empty file, valid JSON with a number where a node name belongs, and text cut off inside a
    // string: each must be reported once and leave no adapters behind.
    for (const char* text : {"", "{\"adapters\": [{\"node\": 3}]}", "{\"pretendDevice\": \"Tab"}) {
        Write(text);
        engine::LogCapture log;
        const ScreenFit fit = ScreenFit::Load(content.Path());
        ASSERT_EQ(log.Lines().size(), 1u) << text;
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        // Searching backwards from position 0 can match only at the start, so 0 means that the
        // line begins with the file's path.
        EXPECT_EQ(log.Lines()[0].text.rfind((content / "screenfit.json").string() + ": ", 0), 0u)
            << log.Lines()[0].text;
        EXPECT_TRUE(log.Lines()[0].text.ends_with("; the screen is fitted by the built-in layout"))
            << log.Lines()[0].text;
        EXPECT_TRUE(fit.Data().adapters.empty());
        EXPECT_EQ(fit.Data().notchNode, "GameUI");
    }
    // A file that is absent takes its own message, and loading still returns instead of throwing.
    std::filesystem::remove(content / "screenfit.json");
    engine::LogCapture log;
    ScreenFit::Load(content.Path());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             (content / "screenfit.json").string() +
                                 ": cannot be read; the screen is fitted by the built-in layout"));
}

}  // namespace
}  // namespace tilerise::test
