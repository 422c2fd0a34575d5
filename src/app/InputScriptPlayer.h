#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "engine/Vec2.h"

namespace tilerise {

class Game;

// Plays input events into a game, frame by frame, the way a finger would: grid coordinates
// become screen pixels through the game's camera, a node name the centre of that node. It
// plays a script of its own (the window's --input) or the events a caller hands it each frame
// (the scenario runner and its bots).
class InputScriptPlayer {
  public:
    explicit InputScriptPlayer(std::vector<InputEvent> events = {}) : events_(std::move(events)) {}

    // Screen pixels of a grid coordinate (fractional ones lie between tiles).
    static engine::Vec2 GridToScreen(Game& game, engine::Vec2 grid);
    // Screen pixels of a named interface node's centre; nullopt when there is no such node.
    static std::optional<engine::Vec2> NodeToScreen(Game& game, const std::string& name);
    // The first node these events name that the game's interface lacks; empty when none.
    static std::string MissingNode(Game& game, std::span<const InputEvent> events);

    // The wall-clock seconds of every advance_wall event among these together.
    static double WallJumps(std::span<const InputEvent> events);

    // The first node the script names that the game's interface lacks; empty when none.
    std::string MissingNode(Game& game) const { return MissingNode(game, events_); }

    // What the runner does for the events that reach beyond the game's input.
    struct Hooks {
        // advance_wall: the seconds the wall clock jumps.
        std::function<void(double)> jumpWall;
        // background: after the game was told it went to the background.
        std::function<void()> afterBackground;
        // host_ad: the host app calls listener method `method` of its ad `ad`.
        std::function<void(const std::string& ad, const std::string& method)> hostAd;
    };

    // Before the frame that ends at `frameTime` (game clock): the tap of the frame before is
    // released, then every event of the script due by then is applied.
    void ApplyUpTo(Game& game, double frameTime, const Hooks& hooks);
    // Before a frame: the tap of the frame before is released, then these events, all due to
    // this frame, are applied in order. Every node they name must exist.
    void Apply(Game& game, std::span<const InputEvent> due, const Hooks& hooks);

    // How late an event may be and still belong to a frame (the clock's rounding).
    static constexpr double Epsilon = 1e-9;

  private:
    void ApplyOne(Game& game, const InputEvent& e, const Hooks& hooks);

    std::vector<InputEvent> events_;
    std::size_t next_ = 0;
    bool releaseTap_ = false;
};

}  // namespace tilerise
