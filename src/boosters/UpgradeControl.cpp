#include "boosters/UpgradeControl.h"

#include <algorithm>
#include <string>

#include "board/Board.h"
#include "board/Cell.h"
#include "board/GameBoardLevelData.h"
#include "board/InputBridge.h"
#include "boosters/ChangeCardUpgradeUI.h"
#include "boosters/DeleteRowUpgradeUI.h"
#include "boosters/UpgradeUI.h"
#include "boosters/WildCardUpgradeUI.h"
#include "engine/Log.h"
#include "engine/Saturating.h"
#include "presentation/HapticBridge.h"
#include "screens/MainUI.h"
#include "screens/PopupPage.h"
#include "state/SaveManager.h"

namespace tilerise {

UpgradeControl* UpgradeControl::Instance = nullptr;

namespace {
// Tiles above this value take neither the wild card nor the dragged bomb.
constexpr int kHighestBoostable = 9;
}  // namespace

UpgradeControl::UpgradeControl(const engine::Clock& clock, const engine::Input& input,
                               const BoosterSettings& settings)
    : deleteRowHoldTime(settings.deleteRowHoldTime),
      deleteRowPressure(settings.deleteRowPressure),
      deleteRowCooldown(settings.deleteRowCooldown),
      freezeTimerDuration(settings.freezeTimerDuration),
      clock_(clock),
      input_(input) {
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
    return 0;
}

// --- adding to the stock -------------------------------------------------------------

void UpgradeControl::PlayerReceivePauseTime(int amount, bool visual) {
    SetPauseTimeLeft(engine::SaturatingAdd(PauseTimeLeft(), amount));
    if (UpgradeUI* ui = ButtonFor(UpgradeType::PauseTime); ui && visual)
        ui->ReceiveUpgradeAnimation(amount, PauseTimeLeft());
}

void UpgradeControl::PlayerReceiveWildCard(int amount, bool visual) {
    SetWildCardLeft(engine::SaturatingAdd(WildCardLeft(), amount));
    if (UpgradeUI* ui = ButtonFor(UpgradeType::WildCard); ui && visual)
        ui->ReceiveUpgradeAnimation(amount, WildCardLeft());
}

void UpgradeControl::PlayerReceiveDeleteRow(int amount, bool visual) {
    SetDeleteRowLeft(engine::SaturatingAdd(DeleteRowLeft(), amount));
    if (UpgradeUI* ui = ButtonFor(UpgradeType::DeleteRow); ui && visual)
        ui->ReceiveUpgradeAnimation(amount, DeleteRowLeft());
}

void UpgradeControl::PlayerReceiveChangeCard(int amount, bool visual) {
    SetChangeCardLeft(engine::SaturatingAdd(ChangeCardLeft(), amount));
    if (UpgradeUI* ui = ButtonFor(UpgradeType::ChangeCard); ui && visual)
        ui->ReceiveUpgradeAnimation(amount, ChangeCardLeft());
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

UpgradeUI* UpgradeControl::ButtonFor(UpgradeType type) {
    MainUI* hud = MainUI::Instance;
    if (!hud) return nullptr;
    switch (type) {
        case UpgradeType::PauseTime:
            return hud->timePauseUI;
        case UpgradeType::WildCard:
            return hud->wildCardUI;
        case UpgradeType::DeleteRow:
            return hud->deleteRowUI;
        case UpgradeType::ChangeCard:
            return hud->changeCardUI;
    }
    return nullptr;
}

WildCardUpgradeUI* UpgradeControl::WildCardButton() {
    return MainUI::Instance ? MainUI::Instance->wildCardUI : nullptr;
}
DeleteRowUpgradeUI* UpgradeControl::DeleteRowButton() {
    return MainUI::Instance ? MainUI::Instance->deleteRowUI : nullptr;
}
ChangeCardUpgradeUI* UpgradeControl::ChangeCardButton() {
    return MainUI::Instance ? MainUI::Instance->changeCardUI : nullptr;
}

void UpgradeControl::RefreshButtons() {
    for (UpgradeType type : {UpgradeType::PauseTime, UpgradeType::WildCard, UpgradeType::DeleteRow,
                             UpgradeType::ChangeCard}) {
        if (UpgradeUI* ui = ButtonFor(type)) {
            ui->SetUsesLeft(UsesLeft(type));
            ui->SetForbidImg(!isUpgradesEnabled);
        }
    }
}

void UpgradeControl::SetUpgradesEnabled(bool enabled) {
    isUpgradesEnabled = enabled;
    for (UpgradeType type : {UpgradeType::PauseTime, UpgradeType::WildCard, UpgradeType::DeleteRow,
                             UpgradeType::ChangeCard}) {
        if (UpgradeUI* ui = ButtonFor(type)) ui->SetForbidImg(!enabled);
    }
}

void UpgradeControl::ReportUse(UpgradeType type, const char* achievement) {
    if (PopupPage* popups = PopupPage::Instance) {
        if (dailyMissionType && dailyMissionType() == type) popups->UpdateDailyMission(3, 1);
        popups->SetAchievement(achievement, 1);
    }
}

// --- entries -------------------------------------------------------------------------

void UpgradeControl::OnTimePauseClick() {
    if (!active_ || PauseTimeLeft() <= 0 || timerFrozen || !isUpgradesEnabled) return;
    timerFrozen = true;
    timerFrozenFor = freezeTimerDuration;
    if (Board* board = Board::Instance) board->timerGoing = false;
    SetPauseTimeLeft(PauseTimeLeft() - 1);
    ReportUse(UpgradeType::PauseTime, "9");
    HapticBridge::Trigger(HapticMoment::UpgradeActivated);
    if (UpgradeUI* ui = ButtonFor(UpgradeType::PauseTime)) {
        ui->SetUsesLeft(PauseTimeLeft());
        ui->SetCooldownRemaining(1.0f);
    }
    if (MainUI::Instance) MainUI::Instance->SetTimerFrozen();
}

void UpgradeControl::OnChangeCardClick() {
    if (!active_ || ChangeCardLeft() <= 0 || isChange1 || !isUpgradesEnabled) return;
    isChange1 = true;
    engine::Log::Info("点了");
}

void UpgradeControl::WildCard_PointerDown() {
    if (!active_ || WildCardLeft() <= 0 || !isUpgradesEnabled) return;
    if (WildCardUpgradeUI* ui = WildCardButton())
        ui->SetDragging(InputBridge::PointerWorldPosition());
    draggingWildCard = true;
    HapticBridge::Trigger(HapticMoment::UpgradeAttempt);
}

void UpgradeControl::DeleteRow_PointerDown() {
    if (!active_ || DeleteRowLeft() <= 0 || !isUpgradesEnabled) return;
    if (DeleteRowUpgradeUI* ui = DeleteRowButton())
        ui->SetDragging(InputBridge::PointerWorldPosition());
    draggingDeleteRow = true;
    HapticBridge::Trigger(HapticMoment::UpgradeAttempt);
}

void UpgradeControl::ChangeCard_PointerDown() {
    if (!active_ || ChangeCardLeft() <= 0 || !isUpgradesEnabled || isChange1) return;
    if (ChangeCardUpgradeUI* ui = ChangeCardButton())
        ui->SetDragging(InputBridge::PointerWorldPosition());
    isChange1 = true;
    HapticBridge::Trigger(HapticMoment::UpgradeAttempt);
}

void UpgradeControl::OnCellPointerDown(Cell* cell) {
    if (!cell || !isUpgradesEnabled) return;
    isHolding = true;
    holdingDeleteCoors = cell->ArrayCoors;
    holdStartTime = Now();
}

Cell* UpgradeControl::LastCellIfOnBoard() const {
    const Board* board = Board::Instance;
    if (!board || !lastCellClicked) return nullptr;
    // Compared by address only: a tile that merged away or left with its row is already gone.
    for (const auto& row : board->cells)
        if (std::find(row.begin(), row.end(), lastCellClicked) != row.end()) return lastCellClicked;
    return nullptr;
}

void UpgradeControl::OnNewGame() {
    if (!active_) return;
    const Board* board = Board::Instance;
    SetUpgradesEnabled(board && GameBoardLevelData::CanUseUpgrade(board->BoardLevel));
    if (MainUI::Instance) MainUI::Instance->SetTimerUnfrozen();
    if (UpgradeUI* ui = ButtonFor(UpgradeType::DeleteRow)) ui->SetCooldownRemaining(0.0f);
    isHolding = false;
    deleteRowLeftUntilCooldown = UsesBeforeCooldown;
    timerFrozen = false;
    // A swap left half-chosen must not keep its tile shaking into the next game.
    if (Cell* first = LastCellIfOnBoard()) first->SetShaking(false);
    lastCellClicked = nullptr;
    if (ChangeCardUpgradeUI* ui = ChangeCardButton()) ui->SetDragging(false);
    isChange1 = isChange2 = false;
}

// --- the frame -----------------------------------------------------------------------

void UpgradeControl::Update() {
    if (!active_ || !Board::Instance) return;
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
    if (UpgradeUI* ui = ButtonFor(UpgradeType::DeleteRow)) ui->SetCooldownRemaining(1.0f);
}

void UpgradeControl::FireDeleteRow(engine::Vec2i coors) {
    holdingDeleteCoors = coors;
    SetDeleteRowLeft(DeleteRowLeft() - 1);
    --deleteRowLeftUntilCooldown;
    ReportUse(UpgradeType::DeleteRow, "7");
    HapticBridge::Trigger(HapticMoment::UpgradeActivated);
    if (UpgradeUI* ui = ButtonFor(UpgradeType::DeleteRow)) ui->SetUsesLeft(DeleteRowLeft());
    Board::Instance->DeleteRow(coors.y, true, 0.0f);
    StartCooldownIfSpent();
}

void UpgradeControl::ControlRemoveRow() {
    Board& board = *Board::Instance;
    if (deleteRowLeftUntilCooldown <= 0) {
        UpgradeUI* ui = ButtonFor(UpgradeType::DeleteRow);
        if (Now() < deleteRowCooldownUntil) {
            if (ui && deleteRowCooldown > 0.0f)
                ui->SetCooldownRemaining(
                    static_cast<float>((deleteRowCooldownUntil - Now()) / deleteRowCooldown));
            return;
        }
        if (ui) ui->SetCooldownRemaining(0.0f);
        deleteRowLeftUntilCooldown = UsesBeforeCooldown;
    }
    if (DeleteRowLeft() <= 0 || isChange2 || !isHolding) return;
    if (!board.PointerIsDown() ||
        board.WorldPosToCoordinates(board.PointerWorldPos()) != holdingDeleteCoors) {
        isHolding = false;
        return;
    }
    // A mouse has no pressure, even on a machine whose touch screen reports it.
    const engine::InputSnapshot& in = input_.Current();
    const engine::Touch* touch = board.CurrentTouch();
    if (in.pressureSupported && touch && !in.mouseHeld) {
        if (touch->pressure < deleteRowPressure) return;
    } else if (!(Now() - holdStartTime > deleteRowHoldTime)) {
        return;
    }
    isHolding = false;
    Board::isDont = false;
    FireDeleteRow(holdingDeleteCoors);
}

void UpgradeControl::ControlRemoveRow2() {
    if (!draggingDeleteRow) return;
    DeleteRowUpgradeUI* ui = DeleteRowButton();
    if (DeleteRowLeft() <= 0 || !isUpgradesEnabled || isChange2) {
        draggingDeleteRow = false;
        if (ui) ui->SetDragging(false);
        return;
    }
    if (InputBridge::GetPointerUp()) {
        Cell* cell = Board::Instance->CellAtPointer();
        if (cell && cell->Value <= kHighestBoostable) FireDeleteRow(cell->ArrayCoors);
        draggingDeleteRow = false;
        if (ui) ui->SetDragging(false);
        Board::isDont = false;
        return;
    }
    if (ui) ui->SetDragging(InputBridge::PointerWorldPosition());
}

void UpgradeControl::ControlFreezeTime() {
    Board& board = *Board::Instance;
    UpgradeUI* ui = ButtonFor(UpgradeType::PauseTime);
    if (!((timerFrozen && !board.IsPaused()) || isChange2)) {
        if (freezeTime_txt) freezeTime_txt->text.clear();
        if (ui) ui->SetCooldownRemaining(0.0f);
        return;
    }
    const float before = timerFrozenFor;
    timerFrozenFor = std::clamp(timerFrozenFor - clock_.DeltaTime(), 0.0f, 100.0f);
    if (timerFrozenFor <= 0.0f) {
        if (freezeTime_txt) freezeTime_txt->text.clear();
        // A pending swap runs this step every frame with no stop-timer on; only the end of a
        // real one ticks, or the phone would buzz for the whole choice.
        const bool wasFrozen = timerFrozen;
        timerFrozen = false;
        if (!board.IsPaused()) board.timerGoing = true;
        if (MainUI::Instance) MainUI::Instance->SetTimerUnfrozen();
        Board::isDont = false;
        if (wasFrozen) HapticBridge::Trigger(HapticMoment::ClockTick);
        return;
    }
    for (float mark : FreezeTickMarks)
        if (before > mark && timerFrozenFor <= mark) HapticBridge::Trigger(HapticMoment::ClockTick);
    if (ui && freezeTimerDuration > 0.0f)
        ui->SetCooldownRemaining(timerFrozenFor / freezeTimerDuration);
    if (freezeTime_txt) freezeTime_txt->text = std::to_string(static_cast<int>(timerFrozenFor));
}

void UpgradeControl::ControlWildCard() {
    if (!draggingWildCard) return;
    WildCardUpgradeUI* ui = WildCardButton();
    if (WildCardLeft() <= 0 || !isUpgradesEnabled || isChange2) {
        draggingWildCard = false;
        if (ui) ui->SetDragging(false);
        return;
    }
    if (InputBridge::GetPointerUp()) {
        Cell* cell = Board::Instance->CellAtPointer();
        if (cell && cell->Value <= kHighestBoostable) {
            cell->CellCombined(cell->Value + 1, 0.0f);
            SetWildCardLeft(WildCardLeft() - 1);
            ReportUse(UpgradeType::WildCard, "8");
            if (ui) ui->SetUsesLeft(WildCardLeft());
            HapticBridge::Trigger(HapticMoment::UpgradeActivated);
        }
        draggingWildCard = false;
        if (ui) ui->SetDragging(false);
        Board::isDont = false;
        return;
    }
    if (ui) ui->SetDragging(InputBridge::PointerWorldPosition());
}

void UpgradeControl::EndChangeCard() {
    if (Cell* first = LastCellIfOnBoard()) first->SetShaking(false);
    lastCellClicked = nullptr;
    isChange1 = isChange2 = false;
    if (ChangeCardUpgradeUI* ui = ChangeCardButton()) ui->SetDragging(false);
}

void UpgradeControl::ControlChangeCard() {
    if (!isChange1 && !isChange2) return;
    ChangeCardUpgradeUI* ui = ChangeCardButton();
    if (ChangeCardLeft() <= 0 || !isUpgradesEnabled) {
        EndChangeCard();
        return;
    }
    Board& board = *Board::Instance;
    if (isChange2) {
        if (!InputBridge::GetPointerDown()) return;
        Cell* second = board.CellAtPointer();
        Cell* first = LastCellIfOnBoard();
        if (second && first) {
            board.ChangeCell(first, second);
            SetChangeCardLeft(ChangeCardLeft() - 1);
            ReportUse(UpgradeType::ChangeCard, "11");
        }
        if (ui) ui->SetUsesLeft(ChangeCardLeft());
        HapticBridge::Trigger(HapticMoment::UpgradeActivated);
        EndChangeCard();
        engine::Log::Info("别抖了");
        Board::isDont = false;
        return;
    }
    if (InputBridge::GetPointerUp()) {
        if (ui) ui->SetDragging(false);
        if (Cell* cell = board.CellAtPointer()) {
            cell->SetShaking(true);
            lastCellClicked = cell;
            isChange2 = true;
        } else {
            isChange1 = false;
        }
        return;
    }
    if (InputBridge::GetPointer() && ui) ui->SetDragging(InputBridge::PointerWorldPosition());
}

}  // namespace tilerise
