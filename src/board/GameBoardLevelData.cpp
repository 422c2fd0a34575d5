/*
 * Answers what each mode allows and how long its rows take, from small tables indexed by the
 * mode's number. The rule lookups throw on a number outside the modes, while the name functions
 * accept bad input and report it in their result.
 */
#include "board/GameBoardLevelData.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace tilerise {

namespace {
[[noreturn, gnu::cold, gnu::noinline]] void ThrowBadLevel(int index) {
    throw std::out_of_range("level: " + std::to_string(index));
}
// The rules ask these every frame: the check stays a compare, its message out of the way.
int CheckedIndex(GameBoardLevel level) {
    const int index = static_cast<int>(level);
    if (index < 0 || index >= GameBoardLevelCount) [[unlikely]]
        ThrowBadLevel(index);
    return index;
}
bool Bit(unsigned mask, GameBoardLevel level) {
    // Bit n stands for mode n: 12 is 4 + 8, bits 2 and 3, so Hard and Challenge; 7 covers Easy to
    // Hard, and 14 Normal to Challenge.
    return (mask >> CheckedIndex(level)) & 1u;
}

// Both tables follow the enum's order. A new mode without a factor here would get 0 and so no time
// between rows.
constexpr float kRowTimeFactors[GameBoardLevelCount] = {1.6f, 1.3f, 1.0f, 1.2f, 0.6f};
constexpr const char* kNames[GameBoardLevelCount] = {"Easy", "Normal", "Hard", "Challenge",
                                                     "PureChallenge"};
}  // namespace

const char* GameBoardLevelName(GameBoardLevel level) {
    const int index = static_cast<int>(level);
    return index >= 0 && index < GameBoardLevelCount ? kNames[index] : "Unknown";
}

// The match is exact, including case, and out is left untouched when it fails. The text must not
// be null.
bool ParseGameBoardLevel(const char* text, GameBoardLevel& out) {
    for (int i = 0; i < GameBoardLevelCount; ++i) {
        if (std::strcmp(text, kNames[i]) == 0) {
            out = static_cast<GameBoardLevel>(i);
            return true;
        }
    }
    return false;
}

namespace GameBoardLevelData {
float GetNewRowTimeDelta(GameBoardLevel level) {
    return kRowTimeFactors[CheckedIndex(level)];
}
bool CanUseUpgrade(GameBoardLevel level) {
    return Bit(7u, level);
}
bool MoveEmptyGeneratorNewCell(GameBoardLevel level) {
    return Bit(12u, level);
}
bool NewRowGeneratorJoint(GameBoardLevel level) {
    return Bit(14u, level);
}
bool CanRevive(GameBoardLevel level) {
    return Bit(7u, level);
}
}  // namespace GameBoardLevelData

}  // namespace tilerise
