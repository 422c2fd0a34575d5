/*
 * Builds the achievement popup and keeps its rows in step with the achievement data. Rows are
 * created once, then refreshed one by one on change events and all together in SetUp. They share
 * two members of the list: the claim function, which they hold by reference, and the pulse
 * counter, which lets Update skip idle frames.
 */
#include "screens/AchievementList.h"

#include <algorithm>

#include "screens/MainUI.h"
#include "screens/PopupPage.h"

namespace tilerise {

namespace {
constexpr float GridTop = 1690.0f;
}  // namespace

AchievementList::AchievementList(engine::ui::Node& page, AchievementRegion& achievements,
                                 RewardClaim claim)
    : PopupPageRegion(page, "AchievementRegion"),
      achievements_(achievements),
      claim_(std::move(claim)) {
    auto& card = Card();
    card.rect = {30, 20, 1020, 1880};
    auto& title =
        parts.Caption(card, "AchievementRegion.Title", {0, 1760, 1020, 100}, "ACHIEVEMENTS", 72.0f);
    title.bold = true;
    grid_ = &card.Add<engine::ui::Node>("AchievementRegion.grid");
    grid_->rect = {40, 0, MissionRow::Width, GridTop};
    // The rows get the member claim_, since the parameter has been moved from and would not
    // outlive the constructor.
    for (const AchievementInfor& infor : achievements_.achievementInfors)
        achievementDetails.push_back(
            std::make_unique<AchievementDetail>(*grid_, achievements_, infor.key, claim_));
    for (auto& row : achievementDetails) row->row.CountPulseIn(pulsingRows_);
    SortCells();
    parts.Button(
        card, "AchievementRegion.CloseBTN", {310, 40, 400, 110}, "CLOSE", [this] { CloseBTN(); },
        ScreenStyle::SecondaryButton);
    changed_ = achievements_.OnAchievementChanged.Subscribe([this](const std::string& key) {
        // Matched by key, because SortCells reorders the vector and a position does not identify
        // an achievement.
        for (auto& row : achievementDetails) {
            if (row->Key() != key) continue;
            row->Refresh();
            row->RefreshReward();
        }
    });
}

AchievementList::~AchievementList() {
    // Unsubscribing first keeps a change event from reaching rows being destroyed. The rows are
    // cleared here because, declared before claim_ and pulsingRows_, they would otherwise outlive
    // both.
    changed_ = {};
    achievementDetails.clear();
}

void AchievementList::SetUp() {
    for (auto& row : achievementDetails) row->Refresh();
    // Refresh recomputes the sort keys, so sorting has to follow it.
    SortCells();
    achievements_.CountPlayTime(true);
}

void AchievementList::SortCells() {
    // Sorting moves the owning pointers, not the rows, so the addresses captured in their handlers
    // stay valid.
    std::stable_sort(achievementDetails.begin(), achievementDetails.end(),
                     [](const auto& a, const auto& b) {
                         if (a->priotyId != b->priotyId) return a->priotyId < b->priotyId;
                         return a->Key() < b->Key();
                     });
    for (std::size_t i = 0; i < achievementDetails.size(); ++i)
        achievementDetails[i]->row.PlaceAt(static_cast<int>(i), GridTop, 6.0f);
}

void AchievementList::CloseBTN() {
    if (PopupPage::Instance)
        PopupPage::Instance->ClosePopup(MainUI::Instance && MainUI::Instance->isPlaying);
}

void AchievementList::Update(float dt, std::uint64_t frames) {
    // Most of the time no reward waits, and no row has a step.
    if (pulsingRows_ == 0) return;
    for (auto& row : achievementDetails) row->row.Update(dt, frames);
}

}  // namespace tilerise
