/*
 * Builds the mission popup with one row per slot and keeps the rows ordered by their state. A
 * mission change refreshes the matching row at once but leaves it in place; the order is worked
 * out again when SetUp runs. Update passes frames on to the rows only while the shared pulse
 * counter is above zero.
 */
#include "screens/DailyMissionList.h"

#include <algorithm>

#include "screens/MainUI.h"
#include "screens/PopupPage.h"

namespace tilerise {

namespace {
constexpr float GridTop = 1495.0f;
constexpr float RowGap = 40.0f;
}  // namespace

DailyMissionList::DailyMissionList(engine::ui::Node& page, DailyMissionRegion& missions,
                                   RewardClaim claim)
    : PopupPageRegion(page, "DailyMissionRegion"), missions_(missions), claim_(std::move(claim)) {
    auto& card = Card();
    // As tall and wide as the achievements' card: everything on the start screen lies behind it.
    card.rect = {30, 20, 1020, 1880};
    auto& title = parts.Caption(card, "DailyMissionRegion.Title", {0, 1620, 1020, 120},
                                "DAILY MISSIONS", 76.0f);
    title.bold = true;
    grid_ = &card.Add<engine::ui::Node>("DailyMissionRegion.grid");
    grid_->rect = {40, 0, MissionRow::Width, GridTop};
    for (std::size_t slot = 0; slot < missions_.today.Infors.size(); ++slot)
        dailyMissionDetails.push_back(std::make_unique<DailyMissionDetail>(
            *grid_, missions_, static_cast<int>(slot), claim_));
    for (auto& row : dailyMissionDetails) row->row.CountPulseIn(pulsingRows_);
    SortCells();
    parts.Button(
        card, "DailyMissionRegion.CloseBTN", {310, 60, 400, 130}, "CLOSE", [this] { CloseBTN(); },
        ScreenStyle::SecondaryButton);
    // Sorting reorders the vector, so an index says nothing about the slot and the row is looked
    // up by its own Slot().
    changed_ = missions_.OnMissionChanged.Subscribe([this](int slot) {
        for (auto& row : dailyMissionDetails)
            if (row->Slot() == slot) row->Refresh();
    });
}

DailyMissionList::~DailyMissionList() {
    // Unsubscribing first keeps a mission change from reaching rows that are being destroyed. The
    // rows refer to claim_, which is declared after them and would otherwise be destroyed before
    // them.
    changed_ = {};
    dailyMissionDetails.clear();
}

void DailyMissionList::SetUp() {
    for (auto& row : dailyMissionDetails) row->Refresh();
    // Must follow the refreshes, which set the keys it sorts by.
    SortCells();
}

void DailyMissionList::SortCells() {
    std::stable_sort(dailyMissionDetails.begin(), dailyMissionDetails.end(),
                     [](const auto& a, const auto& b) {
                         // Slots 0 to 3 with keys 1, 0, 2, 0 come out as 1, 3, 0, 2. The slot
                         // comparison is needed because the vector may still hold an earlier
                         // order, which a stable sort alone would keep for equal keys.
                         if (a->priotyId != b->priotyId) return a->priotyId < b->priotyId;
                         return a->Slot() < b->Slot();
                     });
    for (std::size_t i = 0; i < dailyMissionDetails.size(); ++i)
        dailyMissionDetails[i]->row.PlaceAt(static_cast<int>(i), GridTop, RowGap);
}

void DailyMissionList::CloseBTN() {
    // Without a MainUI the argument is false, the same as when no game is being played.
    if (PopupPage::Instance)
        PopupPage::Instance->ClosePopup(MainUI::Instance && MainUI::Instance->isPlaying);
}

void DailyMissionList::Update(float dt, std::uint64_t frames) {
    // Most of the time no reward waits, and no row has a step.
    if (pulsingRows_ == 0) return;
    for (auto& row : dailyMissionDetails) row->row.Update(dt, frames);
}

}  // namespace tilerise
