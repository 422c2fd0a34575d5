#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Vec2.h"

namespace tilerise {

// One scripted input, applied at the first frame whose clock time is at least `t`. The same
// JSON Lines script drives the scenario runner and the window game.
struct InputEvent {
    // Button: press on the named interface node's centre and release on the next frame (a
    // tap); ButtonDown: press there and hold, so later moves and an up drag from it.
    // AdvanceWall: the wall clock jumps forward while the game keeps running (the phone slept).
    // HostAd: the host app calls a listener method of one of its ads ("banner.onClicked").
    enum class Kind { Down, Move, Up, Key, Background, Button, ButtonDown, AdvanceWall, HostAd };
    double t = 0.0;
    Kind kind = Kind::Down;
    engine::Vec2 grid;  // Down, Move: a grid coordinate, may be fractional
    engine::Key key = engine::Key::Escape;
    std::string node;          // Button, ButtonDown
    double wallSeconds = 0.0;  // AdvanceWall
    std::string ad, method;    // HostAd
};

// The events a script line may hold, for the programs' help texts.
extern const char* const InputScriptHelp;

// Parses JSON Lines; blank lines are skipped. Events are returned in time order (stable for
// equal times). nullopt with `error` naming the line when a line is not a known event.
std::optional<std::vector<InputEvent>> ParseInputScript(const std::string& text,
                                                        std::string& error);

// The events as JSON Lines that ParseInputScript reads back to the same events, one a line,
// with times written to the last digit.
std::string WriteInputScript(const std::vector<InputEvent>& events);

}  // namespace tilerise
