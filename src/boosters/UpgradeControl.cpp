/*
 * Runs the four boosters during play: it keeps their counts in the loaded save record, turns
 * pointer input into uses and tells the board what to change. Button presses and tile presses only
 * arm a booster by setting flags; the per-frame steps under Update read those flags and decide
 * whether to fire, keep waiting or cancel. The stop-timer is the exception, since it is spent and
 * started in its click handler and merely counted down by the frame step. Results leave as events
 * for the buttons and other listeners. Update must run each frame after the board's steps, because
 * the drag and swap steps act on that frame's pointer press or release.
 */
#include "boosters/UpgradeControl.h"

#include <algorithm>
#include <string>

#include "board/Board.h"
#include "board/Cell.h"
#include "board/GameBoardLevelData.h"
#include "board/InputBridge.h"
#include "engine/Log.h"
#include "engine/Saturating.h"
#include "state/SaveManager.h"

namespace tilerise {

UpgradeControl* UpgradeControl::Instance = nullptr;

namespace {
// Tiles above this value take neither the wild card nor the dragged bomb.
constexpr int kHighestBoostable = 9;
}  // namespace

UpgradeControl::UpgradeControl(Board& board, const engine::Clock& clock, const engine::Input& input,
                               const BoosterSettings& settings)
    : deleteRowHoldTime(settings.deleteRowHoldTime),
      deleteRowPressure(settings.deleteRowPressure),
      deleteRowCooldown(settings.deleteRowCooldown),
      freezeTimerDuration(settings.freezeTimerDuration),
      board_(board),
      clock_(clock),
      input_(input) {
    // The first instance becomes the shared one. A later one returns before it subscribes to
    // anything and keeps active_ false, so Update, the new-game handler and the button handlers do
    // nothing on it.
    if (Instance) {
        engine::Log::Error("There should only be one object of this type!");
        return;
    }
    Instance = this;
    active_ = true;
    pointerDownSubscription_ =
        Cell::OnCellPointerDown.Subscribe([this](Cell* c) { OnCellPointerDown(c); });
    newGameSubscription_ = Board::OnNewGame.Subscribe([this] { OnNewGame(); });
}

UpgradeControl::~UpgradeControl() {
    // An inert second instance must not clear the pointer to the one still in use.
    if (Instance == this) Instance = nullptr;
}

// --- counts --------------------------------------------------------------------------

int UpgradeControl::PauseTimeLeft() const {
    return SaveManager::LoadedSave().TimeStopLeft;
}
int UpgradeControl::WildCardLeft() const {
    return SaveManager::LoadedSave().WildCardLeft;
}
int UpgradeControl::DeleteRowLeft() const {
    return SaveManager::LoadedSave().DeleteRowLeft;
}
int UpgradeControl::ChangeCardLeft() const {
    return SaveManager::LoadedSave().ChangeCardLeft;
}

void UpgradeControl::SetCount(int& field, int value) {
    // The field is a reference into the loaded save record, so it has to be assigned before the
    // save call for the new count to be in what gets written.
    field = value;
    SaveManager::SaveCurrentLoadedSave();
}

void UpgradeControl::SetPauseTimeLeft(int value) {
    SetCount(SaveManager::LoadedSave().TimeStopLeft, value);
}
void UpgradeControl::SetWildCardLeft(int value) {
    SetCount(SaveManager::LoadedSave().WildCardLeft, value);
}
void UpgradeControl::SetDeleteRowLeft(int value) {
    SetCount(SaveManager::LoadedSave().DeleteRowLeft, value);
}
void UpgradeControl::SetChangeCardLeft(int value) {
    SetCount(SaveManager::LoadedSave().ChangeCardLeft, value);
}

int UpgradeControl::UsesLeft(UpgradeType type) const {
    switch (type) {
        case UpgradeType::PauseTime:
            return PauseTimeLeft();
        case UpgradeType::WildCard:
            return WildCardLeft();
        case UpgradeType::DeleteRow:
            return DeleteRowLeft();
        case UpgradeType::ChangeCard:
            return ChangeCardLeft();
    }
    // Reached only by a value outside the four enumerators; it then counts as an empty stock.
    return 0;
}

// --- adding to the stock -------------------------------------------------------------

void UpgradeControl::PlayerReceivePauseTime(int amount, bool visual) {
    // The addition saturates, so a very large grant stops at the integer limit and doesn't wrap to
    // a negative count. The event below reads the count again and so carries the total actually
    // stored.
    SetPauseTimeLeft(engine::SaturatingAdd(PauseTimeLeft(), amount));
    if (visual) OnReceived.Raise(UpgradeType::PauseTime, amount, PauseTimeLeft());
}

void UpgradeControl::PlayerReceiveWildCard(int amount, bool visual) {
    SetWildCardLeft(engine::SaturatingAdd(WildCardLeft(), amount));
    if (visual) OnReceived.Raise(UpgradeType::WildCard, amount, WildCardLeft());
}

void UpgradeControl::PlayerReceiveDeleteRow(int amount, bool visual) {
    SetDeleteRowLeft(engine::SaturatingAdd(DeleteRowLeft(), amount));
    if (visual) OnReceived.Raise(UpgradeType::DeleteRow, amount, DeleteRowLeft());
}

void UpgradeControl::PlayerReceiveChangeCard(int amount, bool visual) {
    SetChangeCardLeft(engine::SaturatingAdd(ChangeCardLeft(), amount));
    if (visual) OnReceived.Raise(UpgradeType::ChangeCard, amount, ChangeCardLeft());
}

void UpgradeControl::GiveRewardToPlayer(UpgradeType upgradeType, bool visual) {
    switch (upgradeType) {
        case UpgradeType::PauseTime:
            PlayerReceivePauseTime(1, visual);
            break;
        case UpgradeType::WildCard:
            PlayerReceiveWildCard(1, visual);
            break;
        case UpgradeType::DeleteRow:
            PlayerReceiveDeleteRow(1, visual);
            break;
        case UpgradeType::ChangeCard:
            break;
    }
}

// --- buttons -------------------------------------------------------------------------

const char* UpgradeControl::AchievementKey(UpgradeType type) {
    switch (type) {
        case UpgradeType::PauseTime:
            return "9";
        case UpgradeType::WildCard:
            return "8";
        case UpgradeType::DeleteRow:
            return "7";
        case UpgradeType::ChangeCard:
            return "11";
    }
    return "";
}

void UpgradeControl::RefreshButtons() {
    for (UpgradeType type : {UpgradeType::PauseTime, UpgradeType::WildCard, UpgradeType::DeleteRow,
                             UpgradeType::ChangeCard})
        OnUsesLeftShown.Raise(type, UsesLeft(type));
    OnUpgradesEnabledShown.Raise(isUpgradesEnabled);
}

void UpgradeControl::SetUpgradesEnabled(bool enabled) {
    isUpgradesEnabled = enabled;
    OnUpgradesEnabledShown.Raise(enabled);
}

void UpgradeControl::ShowDragImageAtPointer(UpgradeType type) {
    OnDragImage.Raise(type, InputBridge::PointerWorldPosition());
}

// --- entries -------------------------------------------------------------------------

void UpgradeControl::OnTimePauseClick() {
    // The timerFrozen test keeps a second press from spending another stop-timer while one is
    // still running.
    if (!active_ || PauseTimeLeft() <= 0 || timerFrozen || !isUpgradesEnabled) return;
    timerFrozen = true;
    timerFrozenFor = freezeTimerDuration;
    board_.timerGoing = false;
    SetPauseTimeLeft(PauseTimeLeft() - 1);
    OnUpgradeUsed.Raise(UpgradeType::PauseTime);
    OnUpgradeActivated.Raise(UpgradeType::PauseTime);
    OnUsesLeftShown.Raise(UpgradeType::PauseTime, PauseTimeLeft());
    OnCoverShown.Raise(UpgradeType::PauseTime, 1.0f);
    OnTimerFrozenShown.Raise(true);
}

// Arms a swap without a drag image or an attempt event. ControlChangeCard then waits for a pointer
// release over a tile to take the first one. Nothing is spent yet.
void UpgradeControl::OnChangeCardClick() {
    if (!active_ || ChangeCardLeft() <= 0 || isChange1 || !isUpgradesEnabled) return;
    isChange1 = true;
    engine::Log::Info("点了");
}

// Only starts the drag. ControlWildCard moves the image on later frames and spends the booster
// when it is released over a tile that accepts it.
void UpgradeControl::WildCard_PointerDown() {
    if (!active_ || WildCardLeft() <= 0 || !isUpgradesEnabled) return;
    ShowDragImageAtPointer(UpgradeType::WildCard);
    draggingWildCard = true;
    OnUpgradeAttempt.Raise(UpgradeType::WildCard);
}

void UpgradeControl::DeleteRow_PointerDown() {
    if (!active_ || DeleteRowLeft() <= 0 || !isUpgradesEnabled) return;
    ShowDragImageAtPointer(UpgradeType::DeleteRow);
    draggingDeleteRow = true;
    OnUpgradeAttempt.Raise(UpgradeType::DeleteRow);
}

void UpgradeControl::ChangeCard_PointerDown() {
    // The isChange1 test stops a press from restarting a swap that is already armed, whether by
    // this handler or by OnChangeCardClick.
    if (!active_ || ChangeCardLeft() <= 0 || !isUpgradesEnabled || isChange1) return;
    ShowDragImageAtPointer(UpgradeType::ChangeCard);
    isChange1 = true;
    OnUpgradeAttempt.Raise(UpgradeType::ChangeCard);
}

void UpgradeControl::OnCellPointerDown(Cell* cell) {
    if (!cell || !isUpgradesEnabled) return;
    isHolding = true;
    // The hold is tied to a grid position, not to the tile. ControlRemoveRow compares this
    // position with the one under the pointer each frame.
    holdingDeleteCoors = cell->ArrayCoors;
    holdStartTime = Now();
}

Cell* UpgradeControl::LastCellIfOnBoard() const {
    if (!lastCellClicked) return nullptr;
    // Compared by address only: a tile that merged away or left with its row is already gone.
    for (const auto& row : board_.cells)
        if (std::find(row.begin(), row.end(), lastCellClicked) != row.end()) return lastCellClicked;
    return nullptr;
}

void UpgradeControl::OnNewGame() {
    if (!active_) return;
    SetUpgradesEnabled(GameBoardLevelData::CanUseUpgrade(board_.BoardLevel));
    OnTimerFrozenShown.Raise(false);
    OnCoverShown.Raise(UpgradeType::DeleteRow, 0.0f);
    isHolding = false;
    deleteRowLeftUntilCooldown = UsesBeforeCooldown;
    timerFrozen = false;
    // A swap left half-chosen must not keep its tile shaking into the next game.
    if (Cell* first = LastCellIfOnBoard()) first->SetShaking(false);
    lastCellClicked = nullptr;
    OnDragImage.Raise(UpgradeType::ChangeCard, std::nullopt);
    isChange1 = isChange2 = false;
}

// --- the frame -----------------------------------------------------------------------

void UpgradeControl::Update() {
    if (!active_) return;
    // Only the two row steps are skipped while boosters are disabled. The wild card and swap steps
    // still run because they check the flag themselves and use it to cancel a drag or choice in
    // progress.
    if (isUpgradesEnabled) {
        ControlRemoveRow();
        ControlRemoveRow2();
    }
    ControlFreezeTime();
    ControlWildCard();
    ControlChangeCard();
}

void UpgradeControl::StartCooldownIfSpent() {
    if (deleteRowLeftUntilCooldown > 0) return;
    deleteRowCooldownUntil = Now() + deleteRowCooldown;
    OnCoverShown.Raise(UpgradeType::DeleteRow, 1.0f);
}

// Shared end of the long press and the dragged bomb, so both count towards the same three uses.
// The position is taken by value, so it stays valid while the board removes the tile it was read
// from.
void UpgradeControl::FireDeleteRow(engine::Vec2i coors) {
    holdingDeleteCoors = coors;
    SetDeleteRowLeft(DeleteRowLeft() - 1);
    --deleteRowLeftUntilCooldown;
    OnUpgradeUsed.Raise(UpgradeType::DeleteRow);
    OnUpgradeActivated.Raise(UpgradeType::DeleteRow);
    OnUsesLeftShown.Raise(UpgradeType::DeleteRow, DeleteRowLeft());
    board_.DeleteRow(coors.y, true, 0.0f);
    StartCooldownIfSpent();
}

void UpgradeControl::ControlRemoveRow() {
    Board& board = board_;
    // The long press rests until the cooldown ends. The cover shows the share left: with a 30
    // second cooldown and 12 seconds to go it is 12 / 30 = 0.4. The check for a positive cooldown
    // avoids dividing by zero.
    if (deleteRowLeftUntilCooldown <= 0) {
        if (Now() < deleteRowCooldownUntil) {
            if (deleteRowCooldown > 0.0f)
                OnCoverShown.Raise(
                    UpgradeType::DeleteRow,
                    static_cast<float>((deleteRowCooldownUntil - Now()) / deleteRowCooldown));
            return;
        }
        // First frame after the cooldown: the cover goes and three uses are available again. The
        // step then carries on, so a hold already in progress can still fire in this frame.
        OnCoverShown.Raise(UpgradeType::DeleteRow, 0.0f);
        deleteRowLeftUntilCooldown = UsesBeforeCooldown;
    }
    if (DeleteRowLeft() <= 0 || isChange2 || !isHolding) return;
    // Lifting the pointer or sliding to another grid position ends the hold, and a new tile press
    // is needed to start another. Moving within the same position is fine.
    if (!board.PointerIsDown() ||
        board.WorldPosToCoordinates(board.PointerWorldPos()) != holdingDeleteCoors) {
        isHolding = false;
        return;
    }
    // A mouse has no pressure, even on a machine whose touch screen reports it.
    const engine::InputSnapshot& in = input_.Current();
    const engine::Touch* touch = board.CurrentTouch();
    if (in.pressureSupported && touch && !in.mouseHeld) {
        // Too little pressure leaves isHolding set, so the player can press harder on a later
        // frame without starting again. The hold time isn't used on this path.
        if (touch->pressure < deleteRowPressure) return;
    } else if (!(Now() - holdStartTime > deleteRowHoldTime)) {
        return;
    }
    // Cleared before firing so that one long press removes one row, even if the pointer stays
    // down.
    isHolding = false;
    Board::isDont = false;
    FireDeleteRow(holdingDeleteCoors);
}

// The bomb dragged from its button. It doesn't look at the cooldown, but each use still counts
// towards it through FireDeleteRow.
void UpgradeControl::ControlRemoveRow2() {
    if (!draggingDeleteRow) return;
    if (DeleteRowLeft() <= 0 || !isUpgradesEnabled || isChange2) {
        draggingDeleteRow = false;
        OnDragImage.Raise(UpgradeType::DeleteRow, std::nullopt);
        return;
    }
    if (InputBridge::GetPointerUp()) {
        Cell* cell = board_.CellAtPointer();
        // A tile of value 9 is still accepted and one of 10 is refused. Releasing over a refused
        // tile or off the tiles ends the drag without spending a bomb.
        if (cell && cell->Value <= kHighestBoostable) FireDeleteRow(cell->ArrayCoors);
        draggingDeleteRow = false;
        OnDragImage.Raise(UpgradeType::DeleteRow, std::nullopt);
        Board::isDont = false;
        return;
    }
    ShowDragImageAtPointer(UpgradeType::DeleteRow);
}

void UpgradeControl::ControlFreezeTime() {
    Board& board = board_;
    // While the board is paused the label and cover are cleared but timerFrozenFor keeps its
    // value, so the countdown goes on from there after the pause.
    if (!((timerFrozen && !board.IsPaused()) || isChange2)) {
        if (freezeTime_txt) freezeTime_txt->text.clear();
        ShowPauseCover(0.0f);
        return;
    }
    const float before = timerFrozenFor;
    // The lower bound makes the last frame land exactly on zero. The upper bound means a
    // configured duration above 100 seconds is cut to 100 on the first counted frame.
    timerFrozenFor = std::clamp(timerFrozenFor - clock_.DeltaTime(), 0.0f, 100.0f);
    if (timerFrozenFor <= 0.0f) {
        if (freezeTime_txt) freezeTime_txt->text.clear();
        // A pending swap runs this step every frame with no stop-timer on; only the end of a
        // real one ticks, or the phone would buzz for the whole choice.
        const bool wasFrozen = timerFrozen;
        timerFrozen = false;
        if (!board.IsPaused()) board.timerGoing = true;
        OnTimerFrozenShown.Raise(false);
        Board::isDont = false;
        if (wasFrozen) OnFreezeTick.Raise();
        return;
    }
    // A mark ticks on the one frame that crosses it: going from 15.01 to 14.99 passes 15 once, and
    // the next frame starts below it. A long frame that crosses two marks ticks twice.
    for (float mark : FreezeTickMarks)
        if (before > mark && timerFrozenFor <= mark) OnFreezeTick.Raise();
    if (freezeTimerDuration > 0.0f) ShowPauseCover(timerFrozenFor / freezeTimerDuration);
    // The cast drops the fraction, so 34.98 seconds shows as 34 and the last second shows as 0.
    if (freezeTime_txt) freezeTime_txt->text = std::to_string(static_cast<int>(timerFrozenFor));
}

void UpgradeControl::ShowPauseCover(float amount) {
    // Once gone the cover stays gone: the frames without a stop-timer need not say so again.
    if (amount == 0.0f && pauseCoverCleared_) return;
    // Any amount other than zero resets the flag, so the next zero is raised once more and hides
    // the cover.
    pauseCoverCleared_ = amount == 0.0f;
    OnCoverShown.Raise(UpgradeType::PauseTime, amount);
}

void UpgradeControl::ControlWildCard() {
    if (!draggingWildCard) return;
    if (WildCardLeft() <= 0 || !isUpgradesEnabled || isChange2) {
        draggingWildCard = false;
        OnDragImage.Raise(UpgradeType::WildCard, std::nullopt);
        return;
    }
    if (InputBridge::GetPointerUp()) {
        Cell* cell = board_.CellAtPointer();
        if (cell && cell->Value <= kHighestBoostable) {
            // The tile takes the next value up, so a 4 becomes a 5. With the limit of 9 the
            // highest value a wild card can produce is 10.
            cell->CellCombined(cell->Value + 1, 0.0f);
            SetWildCardLeft(WildCardLeft() - 1);
            OnUpgradeUsed.Raise(UpgradeType::WildCard);
            OnUsesLeftShown.Raise(UpgradeType::WildCard, WildCardLeft());
            OnUpgradeActivated.Raise(UpgradeType::WildCard);
        }
        draggingWildCard = false;
        OnDragImage.Raise(UpgradeType::WildCard, std::nullopt);
        Board::isDont = false;
        return;
    }
    ShowDragImageAtPointer(UpgradeType::WildCard);
}

// Common exit for a finished or cancelled swap. The shaking has to stop before lastCellClicked is
// cleared, since that pointer is the only record of the chosen tile.
void UpgradeControl::EndChangeCard() {
    if (Cell* first = LastCellIfOnBoard()) first->SetShaking(false);
    lastCellClicked = nullptr;
    isChange1 = isChange2 = false;
    OnDragImage.Raise(UpgradeType::ChangeCard, std::nullopt);
}

// The swap has two stages. With isChange1 alone it waits for a release that picks the first tile;
// once isChange2 is set it waits for a press that picks the second. Running out of stock or
// disabling boosters ends either stage.
void UpgradeControl::ControlChangeCard() {
    if (!isChange1 && !isChange2) return;
    if (ChangeCardLeft() <= 0 || !isUpgradesEnabled) {
        EndChangeCard();
        return;
    }
    Board& board = board_;
    if (isChange2) {
        // The first tile was taken on a release, so the second needs a fresh press, and one
        // gesture can't choose both.
        if (!InputBridge::GetPointerDown()) return;
        Cell* second = board.CellAtPointer();
        Cell* first = LastCellIfOnBoard();
        // Both tiles are needed for a swap. If the press misses the tiles, or the first tile has
        // left the board since it was chosen, no booster is spent and the choice ends.
        if (second && first) {
            board.ChangeCell(first, second);
            SetChangeCardLeft(ChangeCardLeft() - 1);
            OnUpgradeUsed.Raise(UpgradeType::ChangeCard);
        }
        OnUsesLeftShown.Raise(UpgradeType::ChangeCard, ChangeCardLeft());
        OnUpgradeActivated.Raise(UpgradeType::ChangeCard);
        EndChangeCard();
        engine::Log::Info("别抖了");
        Board::isDont = false;
        return;
    }
    if (InputBridge::GetPointerUp()) {
        OnDragImage.Raise(UpgradeType::ChangeCard, std::nullopt);
        if (Cell* cell = board.CellAtPointer()) {
            cell->SetShaking(true);
            lastCellClicked = cell;
            isChange2 = true;
        } else {
            // Released away from any tile: the swap is called off with the stock unchanged.
            isChange1 = false;
        }
        return;
    }
    // A swap armed by a click may have no pointer held down, so the image follows only while one
    // is.
    if (InputBridge::GetPointer()) ShowDragImageAtPointer(UpgradeType::ChangeCard);
}

}  // namespace tilerise
