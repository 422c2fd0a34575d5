/*
 * Turns the numbers of the score panel into label text, at once or after a delay. The setters that
 * take a delay store the value in its field first and then change the label, either directly or
 * through a coroutine on `routines_`, so a field can be ahead of its label. The running scores go
 * through cached formats, while the other labels are filled from the translation as they change.
 * The best score is also written to the preference store when there is one.
 */
#include "screens/ScoresRegion.h"

#include <charconv>

#include "board/Board.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Vec2.h"
#include "presentation/Local.h"
#include "state/SaveManager.h"

namespace tilerise {

namespace {

// Every `key` of `format`, left to right, replaced by `value` (which is not searched again).
void Replace(std::string& format, std::string_view key, const std::string& value) {
    // The search resumes behind the inserted text, so a value that itself contains the key cannot
    // make the loop run forever.
    for (std::size_t at = format.find(key); at != std::string::npos;
         at = format.find(key, at + value.size())) {
        format.replace(at, key.size(), value);
    }
}

// Fills "{0}" and "{1}" of a (translated) format.
std::string Fill(std::string format, const std::string& first, const std::string& second) {
    // The second pass runs over the result of the first, so a "{1}" inside `first` would be
    // replaced as well.
    Replace(format, "{0}", first);
    Replace(format, "{1}", second);
    return format;
}

}  // namespace

ScoresRegion::ScoresRegion() = default;

ScoresRegion::ScoresRegion(engine::RoutineScheduler& scheduler,
                           engine::PreferenceStore* preferences)
    : routines_(std::make_unique<engine::RoutineRunner>(scheduler)), preferences_(preferences) {}

ScoresRegion::~ScoresRegion() = default;

std::string ScoresRegion::Format00(int value) {
    char buffer[16];
    // 16 characters hold the longest int, 11 with its sign, as well as the padding zero. 7 becomes
    // "07", and 12 stays "12".
    char* at = buffer;
    // The sign counts toward the two places: -5 stays "-5".
    if (value >= 0 && value < 10) *at++ = '0';
    at = std::to_chars(at, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, at);
}

void ScoresRegion::NumberFormat::Write(int value, std::string& into) {
    const std::string& format = format_.Get();
    // A cut leaves at least one piece, so an empty list means that nothing has been cut yet. A
    // change of language shows up as a different format text and causes a new cut.
    if (pieces_.empty() || format != cutFrom_) {
        cutFrom_ = format;
        std::string filled = format;
        Replace(filled, "{0}", " ");
        pieces_.clear();
        std::size_t from = 0;
        for (std::size_t at = filled.find("{1}"); at != std::string::npos;
             from = at + 3, at = filled.find("{1}", from)) {
            pieces_.push_back(filled.substr(from, at - from));
        }
        // The tail is kept even when empty, so n places give n + 1 pieces. "SCORE {0} {1}" is cut
        // into "SCORE", three spaces, and an empty tail; a format without "{1}" gives one piece
        // and shows no number.
        pieces_.push_back(filled.substr(from));
    }
    char digits[16];
    const std::string_view number(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    into.assign(pieces_.front());
    for (std::size_t i = 1; i < pieces_.size(); ++i) {
        into.append(number);
        into.append(pieces_[i]);
    }
}

void ScoresRegion::SetCurrentScore(int score) {
    currentScore = score;
    currentScoreFormat_.Write(score, currentScoreLabel.text);
}

void ScoresRegion::SetBestScore(int score) {
    bestScore = score;
    if (preferences_) {
        // Written at once when it changed; the start sets the stored score again, and a file
        // written anew with the same contents costs the start a flush to the disk.
        preferences_->SetInt(HighScoreKey, score);
        preferences_->SaveIfChanged();
    }
    bestScoreFormat_.Write(score, bestScoreLabel.text);
}

void ScoresRegion::SetBestMaxInstant(int maxValue, int maxCount) {
    // At 16 the count is shown instead of the value: a count of 3 reads "16x03". The two formats
    // differ by a trailing space, which makes them separate source texts for the translation.
    if (maxValue == 16) {
        bestMaxLabel.text = Fill(Local::Localize("{0} {1} HIGH"), "16x" + Format00(maxCount), "");
    } else {
        bestMaxLabel.text = Fill(Local::Localize("{0} {1} HIGH "), Format00(maxValue), " ");
    }
    // This part only logs; the label is already set and does not depend on the save or the board.
    if (SaveManager::IsLoaded() && Board::Instance) {
        const GameSave& save = SaveManager::LoadedSave();
        const GameBoardLevel mode = Board::Instance->BoardLevel;
        engine::Log::Info("Stored max count " + std::to_string(save.GetMaxCount(mode)) +
                          ", best tile " + std::to_string(save.GetBestTile(mode)));
    }
}

void ScoresRegion::SetBestMax(int maxValue, int maxCount, float visualDelay) {
    bestMaxValue = maxValue;
    bestMaxCount = maxCount;
    if (!routines_ || visualDelay <= 0.0f) {
        SetBestMaxInstant(maxValue, maxCount);
        return;
    }
    // The lambda carries its own copies, so the label gets the values of this call even if the
    // fields have moved on by then.
    routines_->Start(AfterDelay(
        visualDelay, [this, maxValue, maxCount] { SetBestMaxInstant(maxValue, maxCount); }));
}

void ScoresRegion::SetCurrentBestValue(int bestValue, float visualDelay) {
    currentBestValue = bestValue;
    if (!routines_ || visualDelay <= 0.0f) {
        ShowCurrentBestValue(bestValue);
        return;
    }
    routines_->Start(
        AfterDelay(visualDelay, [this, bestValue] { ShowCurrentBestValue(bestValue); }));
}

void ScoresRegion::ShowCurrentBestValue(int bestValue) {
    currentBestValueLabel.text = Format00(bestValue);
}

void ScoresRegion::SetGameMaxCountInstant(int maxCount) {
    const bool shown = maxCount != 0;
    // A count of zero hides the number together with its title and leaves the old text in place,
    // unseen.
    gameMaxCountLabel.shown = gameMaxCountTitleLabel.shown = shown;
    if (shown) {
        gameMaxCountLabel.text =
            Fill(Local::Localize("{0} {1} SCORE"), "16x" + Format00(maxCount), "");
    }
}

void ScoresRegion::SetGameMaxCount(int maxCount, float visualDelay) {
    gameMaxCount = maxCount;
    // Unlike the other delayed setters, a delay of zero still goes through the routine, because
    // the animation needs frames to run in.
    if (!routines_) {
        SetGameMaxCountInstant(maxCount);
        return;
    }
    routines_->Start(GameMaxCountRoutine(maxCount, visualDelay));
}

void ScoresRegion::SetAllInstant(int bestScore_, int currentScore_, int bestMaxValue_,
                                 int bestMaxCount_, int currentBestValue_, int gameMaxCount_) {
    // Set on each call, so the flag of the previous game does not carry over.
    if (Board::Instance) Board::Instance->isBestScore = bestScore_ == 0;
    SetBestScore(bestScore_);
    SetCurrentScore(currentScore_);
    // The two score setters above store their own fields; the instant label methods do not, so
    // these are assigned here.
    bestMaxValue = bestMaxValue_;
    bestMaxCount = bestMaxCount_;
    SetBestMaxInstant(bestMaxValue_, bestMaxCount_);
    currentBestValue = currentBestValue_;
    ShowCurrentBestValue(currentBestValue_);
    gameMaxCount = gameMaxCount_;
    SetGameMaxCountInstant(gameMaxCount_);
}

// `change` is taken by value so that it lives in the coroutine's frame; a reference to the
// caller's temporary would dangle after the first wait.
engine::Routine ScoresRegion::AfterDelay(float delay, std::function<void()> change) {
    co_await engine::Wait(delay);
    change();
}

engine::Routine ScoresRegion::GameMaxCountRoutine(int maxCount, float delay) {
    co_await engine::Wait(delay);
    SetGameMaxCountInstant(maxCount);
    co_await LabelExpansionAnimation(gameMaxCountLabel);
}

// The label is held by reference across frames and must outlive the routine, as a member of the
// panel does. `routines_` must exist, which `SetGameMaxCount` checks before starting.
engine::Routine ScoresRegion::LabelExpansionAnimation(Label& label) {
    const engine::Clock& clock = routines_->GetClock();
    float scale = 1.0f;
    label.scale = scale;
    while (scale < ExpandedScale) {
        co_await engine::EndOfFrame();
        // The scale moves by 10 per second, so the 0.4 up to 1.4 takes about 0.04 s. At 60 frames
        // per second that is 1.17, 1.33, 1.4, and three more frames back down.
        scale = engine::MoveTowards(scale, ExpandedScale, 10.0f * clock.DeltaTime());
        label.scale = scale;
    }
    while (scale > 1.0f) {
        co_await engine::EndOfFrame();
        scale = engine::MoveTowards(scale, 1.0f, 10.0f * clock.DeltaTime());
        label.scale = scale;
    }
    label.scale = 1.0f;
}

}  // namespace tilerise
