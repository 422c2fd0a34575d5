#include "BotHand.h"

#include <cmath>
#include <utility>

namespace tilerise::bots {

namespace {
engine::Vec2 Centre(engine::Vec2i c) {
    return {static_cast<float>(c.x), static_cast<float>(c.y)};
}
// A finger exactly half a tile from a tile's home makes the tile step there and back within
// the frame; a finger a little past it, as a real one is, makes it step once.
float OffHalf(float v) {
    const float frac = v - std::floor(v);
    return std::fabs(frac - 0.5f) < 0.02f ? v + 0.03f : v;
}
engine::Vec2 OffHalf(engine::Vec2 p) {
    return {OffHalf(p.x), OffHalf(p.y)};
}
// How long a finger rests on a button or a tile before it goes on.
constexpr double kHold = 0.12;
}  // namespace

// Each step is made in its place in the list, not copied there.
void BotHand::Add(InputEvent::Kind kind, engine::Vec2 grid) {
    Step& s = steps_.emplace_back();
    s.event.kind = kind;
    s.event.grid = grid;
}

void BotHand::AddButton(InputEvent::Kind kind, const char* node) {
    Step& s = steps_.emplace_back();
    s.event.kind = kind;
    s.event.node = node;
}

void BotHand::AddPause(double seconds) {
    Step& s = steps_.emplace_back();
    s.hasEvent = false;
    s.pause = seconds;
}

void BotHand::AddGlide(engine::Vec2 from, engine::Vec2 to, double speed) {
    // One move a frame, at the finger's speed.
    const float length = engine::Vec2::Distance(from, to);
    if (length <= 0.0f) return;
    const int parts = std::max(1, static_cast<int>(std::ceil(length / (speed * stepLength_))));
    for (int i = 1; i <= parts; ++i)
        Add(InputEvent::Kind::Move, OffHalf(from + (to - from) * (static_cast<float>(i) / parts)));
}

void BotHand::Start(const BotPlan& plan, double fingerSpeed, double dt) {
    stepLength_ = dt;
    steps_.clear();
    next_ = 0;
    waitUntil_ = 0.0;
    using Kind = InputEvent::Kind;
    switch (plan.kind) {
        case BotPlan::Kind::Drag: {
            engine::Vec2 at = Centre(plan.from);
            Add(Kind::Down, at);
            for (const engine::Vec2 p : plan.path) {
                AddGlide(at, p, fingerSpeed);
                at = p;
            }
            Add(Kind::Up);
            break;
        }
        case BotPlan::Kind::StopTimer:
            AddButton(Kind::Button, "TimePauseUI");
            break;
        case BotPlan::Kind::WildCard:
        case BotPlan::Kind::Bomb:
            AddButton(Kind::ButtonDown,
                      plan.kind == BotPlan::Kind::WildCard ? "WildCardUI" : "DeleteRowUI");
            AddPause(kHold);
            Add(Kind::Move, Centre(plan.target));
            AddPause(kHold);
            Add(Kind::Up);
            break;
        case BotPlan::Kind::Swap:
            AddButton(Kind::ButtonDown, "ChangeCardUI");
            AddPause(kHold);
            Add(Kind::Move, Centre(plan.target));
            AddPause(kHold);
            Add(Kind::Up);
            AddPause(kHold);
            Add(Kind::Down, Centre(plan.second));
            Add(Kind::Up);
            break;
    }
}

void BotHand::Frame(double t, std::vector<InputEvent>& out) {
    if (next_ >= steps_.size()) {
        steps_.clear();
        next_ = 0;
        return;
    }
    if (t + 1e-9 < waitUntil_) return;
    Step& s = steps_[next_++];
    if (!s.hasEvent) {
        waitUntil_ = t + s.pause;
        return;
    }
    s.event.t = t;
    // Each step is taken once: its event moves out.
    out.push_back(std::move(s.event));
    if (next_ >= steps_.size()) {
        steps_.clear();
        next_ = 0;
    }
}

}  // namespace tilerise::bots
