/*
 * Stores the numbers of the score panel; the setters here ignore their delay and change the value
 * at once.
 */
#include "progress/ScoresRegion.h"

#include "board/Board.h"

namespace tilerise {

void ScoresRegion::SetCurrentBestValue(int value, float) {
    currentBestValue = value;
}

void ScoresRegion::SetBestMax(int maxValue, int maxCount, float) {
    bestMaxValue = maxValue;
    bestMaxCount = maxCount;
}

void ScoresRegion::SetGameMaxCount(int count, float) {
    gameMaxCount = count;
}

void ScoresRegion::SetAllInstant(int bestScore_, int currentScore_, int bestMaxValue_,
                                 int bestMaxCount_, int currentBestValue_, int gameMaxCount_) {
    // A stored best of 0 means the mode has none yet, so the flag starts set; any other value
    // clears it. Without a board only the panel's values change.
    if (Board::Instance) Board::Instance->isBestScore = bestScore_ == 0;
    bestScore = bestScore_;
    currentScore = currentScore_;
    bestMaxValue = bestMaxValue_;
    bestMaxCount = bestMaxCount_;
    currentBestValue = currentBestValue_;
    gameMaxCount = gameMaxCount_;
}

}  // namespace tilerise
