#pragma once

#include <vector>

#include "Bot.h"
#include "app/InputScript.h"

namespace tilerise::bots {

// The bot's finger: turns a plan into the inputs of the frames that carry it out, at the pace
// a person's finger moves, in the same events a script holds.
class BotHand {
  public:
    // Frames last `dt` seconds.
    void Start(const BotPlan& plan, double fingerSpeed, double dt);
    bool Busy() const { return !steps_.empty(); }
    // Appends the inputs of the frame whose clock time will be `t`.
    void Frame(double t, std::vector<InputEvent>& out);

  private:
    // One frame's worth of the plan: an input, or a pause of some seconds.
    struct Step {
        InputEvent event;
        bool hasEvent = true;
        double pause = 0.0;
    };
    void Add(InputEvent::Kind kind, engine::Vec2 grid = {});
    void AddButton(InputEvent::Kind kind, const char* node);
    void AddPause(double seconds);
    void AddGlide(engine::Vec2 from, engine::Vec2 to, double speed);

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    double waitUntil_ = 0.0;
    double stepLength_ = 1.0 / 60.0;
};

}  // namespace tilerise::bots
