#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "boosters/Reward.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "screens/ScreenParts.h"

namespace tilerise {

// The nodes of one row of the mission and achievement lists: the whole row is the claim
// button, with its background, the description, the progress text (which pulses while the
// reward waits), the claim-me dot and the reward icons.
class MissionRow {
  public:
    static constexpr float Width = 940.0f;

    // `name` is the row's own ("DailyMissionDetail[2]"); the button is `name` + ".Claim".
    MissionRow(engine::ui::Node& parent, const std::string& name, float height,
               std::function<void()> onClaim);
    ~MissionRow();
    MissionRow(const MissionRow&) = delete;
    MissionRow& operator=(const MissionRow&) = delete;

    // Where the row sits in its list: `index` rows below `top`, `gap` apart.
    void PlaceAt(int index, float top, float gap);
    void SetDesc(const std::string& text) { desc->text = text; }
    void SetProgress(const std::string& text) { progress->text = text; }
    // Claimed rows are grey, without background or reward icons.
    void SetClaimLook(bool claimed);
    // The pulse of the progress text and the dot, while a reward waits.
    void SetPulse(bool on);
    void StopPulse();
    void SetRewards(const std::vector<Reward>& rewards);
    // The pulse's step over `frames` frames of `dt` each.
    void Update(float dt, std::uint64_t frames = 1) {
        if (pulsing_) Pulse(dt, frames);
    }
    // From now on `pulsing` counts this row while its pulse runs: a list with no pulsing row
    // has no step to take.
    void CountPulseIn(int& pulsing);

    engine::ui::Button* button;
    engine::ui::Image* bg;
    engine::ui::Label* desc;
    engine::ui::Label* progress;
    engine::ui::Image* notify;
    engine::ui::Node* rewardGrid;

  private:
    void Pulse(float dt, std::uint64_t frames);

    ScreenParts parts_;
    bool pulsing_ = false;
    int* pulsingRows_ = nullptr;
    float pulseTime_ = 0.0f;
};

}  // namespace tilerise
