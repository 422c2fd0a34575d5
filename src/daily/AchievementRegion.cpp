/*
 * Moves the achievements through their ladders: Init restores them, SetAchievement adds to a
 * counter, and CompleteAchievement steps on after a claim. The last two save the entry and raise
 * OnAchievementChanged. Init must run before any report, since it overwrites the counters with the
 * stored ones.
 */
#include "daily/AchievementRegion.h"

#include <cmath>

namespace tilerise {

AchievementRegion::AchievementRegion(std::optional<AchievementData> data,
                                     engine::PreferenceStore& preferences,
                                     const engine::Clock& clock)
    : preferences_(preferences), clock_(clock) {
    if (data) achievementInfors = std::move(data->achievementInfors);
}

void AchievementRegion::Init() {
    for (AchievementInfor& infor : achievementInfors) {
        infor.LoadData(preferences_);
        // CompleteAchievement marks only a last tier as claimed, so this case arises when the
        // ladder has grown since the entry was written.
        if (infor.Current().isClaim && !infor.IsLastTier()) {
            ++infor.id;
            infor.Current().currValue = infor.GetCurrValue();
        }
        infor.Check();
    }
}

AchievementInfor* AchievementRegion::Find(const std::string& key) {
    for (AchievementInfor& infor : achievementInfors)
        if (infor.key == key) return &infor;
    return nullptr;
}

void AchievementRegion::SetAchievement(const std::string& key, int value) {
    AchievementInfor* infor = Find(key);
    if (!infor || infor->IsEnding()) return;
    infor->totalValue += value;
    infor->Check();
    OnAchievementChanged.Raise(key);
    // infor is used again after the handlers have run, so a handler must not resize
    // achievementInfors.
    infor->SaveData(preferences_);
}

// Does not test whether the tier is complete; call it once per claim, as each call moves up one
// tier.
void AchievementRegion::CompleteAchievement(const std::string& key) {
    AchievementInfor* infor = Find(key);
    if (!infor) return;
    if (!infor->IsLastTier()) {
        ++infor->id;
        infor->Current().currValue = infor->GetCurrValue();
        infor->Check();
    } else {
        infor->Current().isComplete = true;
        infor->Current().isClaim = true;
    }
    infor->SaveData(preferences_);
    OnAchievementChanged.Raise(key);
}

void AchievementRegion::CountPlayTime(bool restart) {
    const double now = clock_.Time();
    // 125.7 seconds since lastTime give 2 minutes.
    const int minutes = static_cast<int>(std::floor(std::floor(now - lastTime) / 60.0));
    if (minutes > 0) SetAchievement("0", minutes);
    if (restart) lastTime = now;
}

bool AchievementRegion::HasClaimable() const {
    for (const AchievementInfor& infor : achievementInfors) {
        const AchievementElement& tier = infor.Current();
        if (tier.isComplete && !tier.isClaim) return true;
    }
    return false;
}

}  // namespace tilerise
