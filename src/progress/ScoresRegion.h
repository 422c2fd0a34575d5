#pragma once

namespace tilerise {

// The score panel of the HUD. Headless it holds the values it was told to show; the delays
// are how long the window waits before its labels change.
class ScoresRegion {
  public:
    void SetCurrentScore(int score) { currentScore = score; }
    void SetBestScore(int score) { bestScore = score; }
    void SetCurrentBestValue(int value, float delay);
    void SetBestMax(int maxValue, int maxCount, float delay);
    void SetGameMaxCount(int count, float delay);
    // Every value at once at a new game; a mode without a best score yet starts a game in
    // which beating it is no celebration.
    void SetAllInstant(int bestScore, int currentScore, int bestMaxValue, int bestMaxCount,
                       int currentBestValue, int gameMaxCount);

    int currentScore = 0;
    int bestScore = 0;
    int currentBestValue = 0;
    int bestMaxValue = 0;
    int bestMaxCount = 0;
    int gameMaxCount = 0;
};

}  // namespace tilerise
