#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/PreferenceStore.h"
#include "engine/Routine.h"
#include "presentation/Local.h"

namespace tilerise {

// The score panel of the HUD: the current score, the mode's best score, its best tile (or
// how often it reached 16), the highest tile on the board and this game's count of 16s. It
// holds no game data of its own; the board tells it what to show. The window draws the
// labels as they stand.
class ScoresRegion {
  public:
    // One text label of the panel.
    struct Label {
        std::string text;
        bool shown = true;
        float scale = 1.0f;
    };

    // Without a scheduler delayed changes happen at once; without a store the best score
    // is shown but not remembered.
    ScoresRegion();
    ScoresRegion(engine::RoutineScheduler& scheduler, engine::PreferenceStore* preferences);
    ~ScoresRegion();
    ScoresRegion(const ScoresRegion&) = delete;
    ScoresRegion& operator=(const ScoresRegion&) = delete;

    static constexpr const char* HighScoreKey = "HighScore";
    static constexpr float ExpandedScale = 1.4f;

    // An integer with at least two digits, zero-padded (7 → "07").
    static std::string Format00(int value);

    void SetCurrentScore(int score);
    // Remembers the score under "HighScore" (flushed at once) and shows it.
    void SetBestScore(int score);
    void SetBestMaxInstant(int maxValue, int maxCount);
    void SetBestMax(int maxValue, int maxCount, float visualDelay);
    void SetCurrentBestValue(int bestValue, float visualDelay);
    void SetGameMaxCountInstant(int maxCount);
    // After the delay, the new count and the label's expansion animation.
    void SetGameMaxCount(int maxCount, float visualDelay);
    // Every value at once at a new game; a mode without a best score yet starts a game in
    // which beating it is no celebration.
    void SetAllInstant(int bestScore, int currentScore, int bestMaxValue, int bestMaxCount,
                       int currentBestValue, int gameMaxCount);

    Label currentScoreLabel;
    Label bestScoreLabel;
    Label bestMaxLabel;
    Label currentBestValueLabel;
    Label gameMaxCountLabel{{}, false, 1.0f};
    Label gameMaxCountTitleLabel{"THIS GAME", false, 1.0f};

    // The values last handed over, before any delay.
    int currentScore = 0;
    int bestScore = 0;
    int currentBestValue = 0;
    int bestMaxValue = 0;
    int bestMaxCount = 0;
    int gameMaxCount = 0;

  private:
    // A label's translated format for a number: "{0}" filled with a space and the text cut
    // where "{1}" goes, once for each translation; the number goes between the pieces.
    class NumberFormat {
      public:
        explicit NumberFormat(std::string original) : format_(std::move(original)) {}
        // The label's text for `value`, written over `into` in the storage it has.
        void Write(int value, std::string& into);

      private:
        Local::KeptTranslation format_;
        std::string cutFrom_;
        std::vector<std::string> pieces_;
    };

    void ShowCurrentBestValue(int bestValue);
    engine::Routine AfterDelay(float delay, std::function<void()> change);
    engine::Routine GameMaxCountRoutine(int maxCount, float delay);
    engine::Routine LabelExpansionAnimation(Label& label);

    std::unique_ptr<engine::RoutineRunner> routines_;
    engine::PreferenceStore* preferences_ = nullptr;
    NumberFormat currentScoreFormat_{"SCORE {0} {1}"};
    NumberFormat bestScoreFormat_{"HIGH {0} {1}"};
};

}  // namespace tilerise
