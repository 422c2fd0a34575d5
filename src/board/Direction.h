#pragma once

#include "engine/Vec2.h"

namespace tilerise {

// Joints use the first four.
enum class Direction {
    Right = 0,
    Left = 1,
    Up = 2,
    Down = 3,
    Forward = 4,
    Reverse = 5,
    Toggle = 6
};

// The grid step of a side; zero for the directions that are not sides.
inline constexpr engine::Vec2i DirectionShift(Direction d) {
    switch (d) {
        case Direction::Right:
            return {1, 0};
        case Direction::Left:
            return {-1, 0};
        case Direction::Up:
            return {0, 1};
        case Direction::Down:
            return {0, -1};
        default:
            return {0, 0};
    }
}

}  // namespace tilerise
