/*
 * Checks curves, tweens and the camera's mapping against numbers worked out by hand. A tween moves
 * only when its runner is advanced, so the tests choose each time step themselves. The camera
 * needs just its size, pixel dimensions and position to be set.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Curve.h"
#include "engine/Tween.h"

namespace {

TEST(Curve, InterpolatesBetweenKeysAndHoldsBeyondThem) {
    // The keys are given out of order and must still be read by time: 0.5 lies halfway from 0 to
    // 10 and gives 5.
    engine::Curve curve({{1.0f, 10.0f}, {0.0f, 0.0f}, {2.0f, 0.0f}});
    EXPECT_FALSE(curve.Empty());
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 5.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 5.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(9.0f), 0.0f);
    engine::Curve none;
    EXPECT_TRUE(none.Empty());
    EXPECT_FLOAT_EQ(none.Evaluate(1.0f), 0.0f);
}

TEST(Tween, ReachesItsEndExactlyOnceAfterItsDelay) {
    engine::TweenRunner runner;
    float value = -1.0f;
    int done = 0;
    runner.Add(engine::Tween(0.0f, 10.0f, 1.0f, engine::Ease::Linear, [&](float v) { value = v; }))
        .Delay(0.5f)
        .OnComplete([&] { ++done; });
    runner.Advance(0.25f);
    EXPECT_FLOAT_EQ(value, -1.0f);
    // The first 0.25 of this step uses up the delay and the other 0.5 moves the tween, so the
    // value is 5.
    runner.Advance(0.75f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    runner.Advance(2.0f);
    runner.Advance(2.0f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(runner.Count(), 0u);
}

TEST(Tween, EasingCurvesStartAndEndOnTheirEnds) {
    for (auto ease : {engine::Ease::Linear, engine::Ease::InOutQuad, engine::Ease::OutBack}) {
        EXPECT_NEAR(engine::ApplyEase(ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(engine::ApplyEase(ease, 1.0f), 1.0f, 1e-6f);
    }
    EXPECT_GT(engine::ApplyEase(engine::Ease::OutBack, 0.8f), 1.0f);  // overshoots, then settles
    EXPECT_FLOAT_EQ(engine::ApplyEase(engine::Ease::InOutQuad, 0.5f), 0.5f);
}

TEST(Camera, ScreenAndWorldMapBothWays) {
    engine::Camera camera;
    camera.orthographicSize = 8.0f;
    camera.pixelWidth = 1080;
    camera.pixelHeight = 1920;
    camera.position = {1.0f, -2.0f};
    EXPECT_EQ(camera.ScreenToWorld({540.0f, 960.0f}), (engine::Vec2{1.0f, -2.0f}));
    // orthographicSize is half the visible height, so the top edge is at -2 + 8 = 6.
    const engine::Vec2 top = camera.ScreenToWorld({540.0f, 1920.0f});
    EXPECT_FLOAT_EQ(top.y, 6.0f);
    const engine::Vec2 back = camera.WorldToScreen(camera.ScreenToWorld({100.0f, 200.0f}));
    EXPECT_NEAR(back.x, 100.0f, 1e-3f);
    EXPECT_NEAR(back.y, 200.0f, 1e-3f);
}

}  // namespace
