#pragma once

#include <functional>
#include <optional>

#include "boosters/BoosterSettings.h"
#include "boosters/UpgradeType.h"
#include "engine/Clock.h"
#include "engine/Event.h"
#include "engine/Input.h"
#include "engine/Vec2.h"
#include "engine/ui/Label.h"

namespace tilerise {

class Board;
class Cell;

// The player's stock of the four boosters and their use in play. It reads the pointer every
// frame, decides when a booster fires, spends it (each count change is written to the save
// file at once) and tells the board what to do. What the buttons show, the haptics and the
// progress feeds follow its events; it knows none of them.
class UpgradeControl {
  public:
    static UpgradeControl* Instance;

    UpgradeControl(Board& board, const engine::Clock& clock, const engine::Input& input,
                   const BoosterSettings& settings);
    ~UpgradeControl();
    UpgradeControl(const UpgradeControl&) = delete;
    UpgradeControl& operator=(const UpgradeControl&) = delete;

    // --- counts, kept in the save record ---------------------------------------------
    int PauseTimeLeft() const;
    void SetPauseTimeLeft(int value);
    int WildCardLeft() const;
    void SetWildCardLeft(int value);
    int DeleteRowLeft() const;
    void SetDeleteRowLeft(int value);
    int ChangeCardLeft() const;
    void SetChangeCardLeft(int value);
    int UsesLeft(UpgradeType type) const;

    // --- adding to the stock ---------------------------------------------------------
    // With `visual` the button plays its receive animation and shows the new count after it;
    // without, the caller updates the button.
    void PlayerReceivePauseTime(int amount, bool visual);
    void PlayerReceiveWildCard(int amount, bool visual);
    void PlayerReceiveDeleteRow(int amount, bool visual);
    void PlayerReceiveChangeCard(int amount, bool visual);
    // One of PauseTime, WildCard or DeleteRow; a ChangeCard is not handed out this way.
    void GiveRewardToPlayer(UpgradeType upgradeType, bool visual);

    // --- what the buttons show, and what happened -------------------------------------
    // A button's count label.
    engine::Event<UpgradeType, int> OnUsesLeftShown;
    // A button's cover: the share of its cooldown or running time left; 0 hides it.
    engine::Event<UpgradeType, float> OnCoverShown;
    // The four buttons' forbidden marks show exactly when boosters are not allowed.
    engine::Event<bool> OnUpgradesEnabledShown;
    // Boosters were added: the button plays its receive animation, then shows `usesLeft`.
    engine::Event<UpgradeType, int, int> OnReceived;
    // A booster's drag image follows the pointer (a world position) or is put away.
    engine::Event<UpgradeType, std::optional<engine::Vec2>> OnDragImage;
    // The time bar's frozen look while a stop-timer runs.
    engine::Event<bool> OnTimerFrozenShown;
    // A booster drag or swap choice started.
    engine::Event<UpgradeType> OnUpgradeAttempt;
    // A booster fired.
    engine::Event<UpgradeType> OnUpgradeActivated;
    // A booster was spent (missions and achievements count it).
    engine::Event<UpgradeType> OnUpgradeUsed;
    // A mark of the stop-timer's countdown passed, or it ran out.
    engine::Event<> OnFreezeTick;
    // The achievement that counts uses of a booster.
    static const char* AchievementKey(UpgradeType type);

    // --- the buttons and the board's events ------------------------------------------
    void OnTimePauseClick();
    void OnChangeCardClick();
    // Those boosters are used by dragging from their buttons.
    void OnWildCardClick() {}
    void OnDeleteRowClick() {}
    void WildCard_PointerDown();
    void DeleteRow_PointerDown();
    void ChangeCard_PointerDown();
    void OnCellPointerDown(Cell* cell);
    void OnNewGame();

    bool UpgradesEnabled() const { return isUpgradesEnabled; }
    // Shows the four buttons' forbidden marks exactly when boosters are not allowed.
    void SetUpgradesEnabled(bool enabled);
    // While true, unpausing the board leaves the row timer off.
    bool TimeFrozen() const { return timerFrozen; }
    // No booster held, chosen, cooling down or counting: a frame with no input only repeats
    // what the bar already shows.
    bool AtRest() const {
        return !timerFrozen && !isChange1 && !isChange2 && !draggingWildCard &&
               !draggingDeleteRow && deleteRowLeftUntilCooldown > 0;
    }

    // Every button shows its count from the save record (the bar calls it when it is built).
    void RefreshButtons();

    // The per-frame booster steps; run after the board's steps, with the frame's pointer.
    void Update();

    // --- tuning ----------------------------------------------------------------------
    float deleteRowHoldTime;
    float deleteRowPressure;
    float deleteRowCooldown;
    float freezeTimerDuration;
    // The stop-timer's whole seconds; none headless without a bar.
    engine::ui::Label* freezeTime_txt = nullptr;

    // --- state (not saved) -----------------------------------------------------------
    bool isUpgradesEnabled = false;
    bool isHolding = true;
    engine::Vec2i holdingDeleteCoors;
    double holdStartTime = 0.0;
    int deleteRowLeftUntilCooldown = 3;
    double deleteRowCooldownUntil = 0.0;
    bool timerFrozen = false;
    float timerFrozenFor = 0.0f;
    bool isChange1 = false;
    bool isChange2 = false;
    Cell* lastCellClicked = nullptr;
    bool draggingWildCard = false;
    bool draggingDeleteRow = false;

    // Clock-tick marks of the stop-timer, in seconds left.
    static constexpr float FreezeTickMarks[] = {30.0f, 15.0f, 3.0f, 2.0f, 1.0f};
    static constexpr int UsesBeforeCooldown = 3;

  private:
    // The per-frame steps, in the order Update runs them.
    void ControlRemoveRow();
    void ControlRemoveRow2();
    void ControlFreezeTime();
    void ControlWildCard();
    void ControlChangeCard();

    void FireDeleteRow(engine::Vec2i coors);
    void StartCooldownIfSpent();
    void EndChangeCard();
    void SetCount(int& field, int value);
    // The first tile of a swap, if it is still on the board.
    Cell* LastCellIfOnBoard() const;
    double Now() const { return clock_.Time(); }
    void ShowDragImageAtPointer(UpgradeType type);
    void ShowPauseCover(float amount);

    Board& board_;
    const engine::Clock& clock_;
    const engine::Input& input_;
    bool active_ = false;  // false for a second instance, which stays inert
    // The stop-timer's cover was last shown gone.
    bool pauseCoverCleared_ = false;
    engine::Subscription pointerDownSubscription_;
    engine::Subscription newGameSubscription_;
};

}  // namespace tilerise
