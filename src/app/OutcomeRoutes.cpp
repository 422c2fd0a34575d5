/*
 * Connects the events of the board, the boosters, the save and the ads to the screens, sound,
 * haptics, missions and achievements that react to them. The constructor makes all the
 * subscriptions in three groups, and after that the handlers do the work whenever an event is
 * raised. The subscriptions are kept in one vector owned by this object. Handlers that need a
 * listener copy the Listeners struct, which holds only references, so the copy outlasts the
 * constructor's argument but the listeners themselves must outlive the subscriptions.
 */
#include "app/OutcomeRoutes.h"

#include "bridges/AdsModify.h"
#include "presentation/HapticBridge.h"
#include "screens/ConfettiCannon.h"
#include "state/GameSave.h"

namespace tilerise {

OutcomeRoutes::OutcomeRoutes(Board& board, UpgradeControl& upgrades, const Listeners& to) {
    FromBoard(board, to);
    FromBoosters(upgrades, to);
    FromSaveAndAds(to);
}

void OutcomeRoutes::FromBoard(Board& board, const Listeners& to) {
    auto& s = subscriptions_;
    // The mode is read when the event arrives, not when the handler is made, because the best
    // score, best tile and its count are looked up per mode. The current values come from the
    // board itself, so the panel gets both sets in one call.
    s.push_back(Board::OnNewGame.Subscribe([&board, to] {
        const BoardRecords& records = board.Records();
        const GameBoardLevel mode = board.BoardLevel;
        to.scores.SetAllInstant(records.BestScore(mode), board.CurrentScore, records.BestTile(mode),
                                records.MaxCount(mode), board.CurrentHeighestValue(),
                                board.currentMaxCount);
        to.hud.SetModeText(mode);
    }));
    s.push_back(board.TimeBar.Subscribe([to](float share) { to.hud.SetTimeSliderValue(share); }));
    // The flag that comes with the pause is ignored: either value stops the ladder from observing
    // the game, and the unpause handler below switches it on again.
    s.push_back(board.OnPaused.Subscribe([to](bool) { to.levels.ObserveGame = false; }));
    s.push_back(board.OnUnpaused.Subscribe([to] { to.levels.ObserveGame = true; }));
    s.push_back(board.OnTileTapped.Subscribe([to](Cell*) { to.sound.OnTileTap(); }));
    s.push_back(board.OnMerged.Subscribe([to](const MergeOutcome& merge) {
        HapticBridge::CombinedInCoors(merge.at, merge.value);
        to.sound.OnCellCombined();
    }));
    s.push_back(board.OnRowTimerTick.Subscribe([] { HapticBridge::GameTimerTick(); }));
    s.push_back(board.OnCurrentScoreChanged.Subscribe(
        [to](int score) { to.scores.SetCurrentScore(score); }));
    s.push_back(
        board.OnBestScoreRaised.Subscribe([to](int score) { to.scores.SetBestScore(score); }));
    s.push_back(board.OnBestScoreBeaten.Subscribe([to] {
        ConfettiCannon::Shoot();
        to.hud.isPlaying = true;
        to.popups.ShowNewsPopup();
    }));
    s.push_back(board.OnHighestTileChanged.Subscribe(
        [to](int value) { to.scores.SetCurrentBestValue(value, 0.0f); }));
    s.push_back(board.OnBestTileRaised.Subscribe(
        [to](int bestTile, int maxCount) { to.scores.SetBestMax(bestTile, maxCount, 0.0f); }));
    // The position carried by the event is not used; only the fact of the removal counts, reported
    // as 1 to mission 0 and to achievement "5".
    s.push_back(board.OnMaxTileRemoved.Subscribe([to](engine::Vec2) {
        to.missions.UpdateMission(0, 1);
        to.achievements.SetAchievement("5", 1);
    }));
}

void OutcomeRoutes::FromBoosters(UpgradeControl& upgrades, const Listeners& to) {
    auto& s = subscriptions_;
    s.push_back(upgrades.OnUpgradeAttempt.Subscribe(
        [](UpgradeType) { HapticBridge::Trigger(HapticMoment::UpgradeAttempt); }));
    s.push_back(upgrades.OnUpgradeActivated.Subscribe(
        [](UpgradeType) { HapticBridge::Trigger(HapticMoment::UpgradeActivated); }));
    s.push_back(
        upgrades.OnFreezeTick.Subscribe([] { HapticBridge::Trigger(HapticMoment::ClockTick); }));
    // One use feeds both counts, and the achievement key is derived from the booster's type, so a
    // new type needs a key from AchievementKey as well.
    s.push_back(upgrades.OnUpgradeUsed.Subscribe([to](UpgradeType type) {
        to.missions.UpgradeUsed(type);
        to.achievements.SetAchievement(UpgradeControl::AchievementKey(type), 1);
    }));
    s.push_back(upgrades.OnTimerFrozenShown.Subscribe([to](bool frozen) {
        if (frozen)
            to.hud.SetTimerFrozen();
        else
            to.hud.SetTimerUnfrozen();
    }));
}

// These events are reached through their classes, not through an object, which is why only the
// listeners are passed in. The handlers still hold references to those listeners, so the
// subscriptions must end first.
void OutcomeRoutes::FromSaveAndAds(const Listeners& to) {
    auto& s = subscriptions_;
    s.push_back(
        GameSave::OnRewardPopupDue.Subscribe([to](int tile) { to.popups.ShowRewardPopup(tile); }));
    // The saved amount is passed on as it is, unlike the other achievement routes here, which
    // report 1 per event.
    s.push_back(GameSave::OnRewardScoreSaved.Subscribe(
        [to](int amount) { to.achievements.SetAchievement("6", amount); }));
    s.push_back(AdsModify::OnRewardVideoRequested.Subscribe([to] {
        to.missions.UpdateMission(4, 1);
        to.achievements.SetAchievement("10", 1);
    }));
    s.push_back(PopupPage::OnMusicSettingChanged.Subscribe(
        [to](bool isOn) { to.sound.MusicSettingChanged(isOn); }));
}

}  // namespace tilerise
