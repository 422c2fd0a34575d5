/*
 * Shows a short text on a pill over the board each time the board raises its hint event. The event
 * leads to SetEnabled, which starts one clip; the clip writes the opacity and the rise, and Update
 * turns the rise into rectangles. At its last step the clip calls OverEvent, which hides the group
 * and clears the board's flag.
 */
#include "screens/TipsMove.h"

#include <algorithm>

#include "presentation/Local.h"

namespace tilerise {

const char* const TipsMove::Text = "使用道具可以帮助您突破僵局！！";

namespace {
constexpr engine::Color PillColor = engine::Color::FromRgb8(20, 20, 30, 190);
constexpr engine::Color TextColor = engine::Color::FromRgb8(255, 226, 120);
constexpr float FadeSeconds = 0.35f;
}  // namespace

TipsMove::TipsMove(engine::ui::Node& parent, Board& board) : board_(board) {
    group_ = &parts_.Group(parent, "TipsMove", parent.rect);
    group_->blocksInput = false;
    group_->interactable = false;
    group_->active = false;
    pill_ = &parts_.Panel(*group_, "TipsMove.Pill", {}, PillColor, 40.0f);
    label = &parts_.Text(*group_, "TipsMove.label", {}, 44.0f, TextColor);
    label->wrap = true;
    label->bold = true;
    Place({90, 500, 900, 900}, 150.0f);
    // Fades in, drifts up a little while it is read, fades out, and hides at its end.
    anim_.AddClip("TipsMove", AnimationSeconds, [this](float t) {
        // The smaller ramp wins: the opacity is 0.5 at 0.175 s, 1 from 0.35 s to 2.25 s, and 0.5
        // again at 2.425 s.
        const float in = std::clamp(t / FadeSeconds, 0.0f, 1.0f);
        const float out = std::clamp((AnimationSeconds - t) / FadeSeconds, 0.0f, 1.0f);
        group_->alpha = std::min(in, out);
        rise_ = t / AnimationSeconds;
        if (t >= AnimationSeconds) OverEvent();
    });
    tipSubscription_ = board.OnTiping.Subscribe([this] { SetEnabled(true); });
}

TipsMove::~TipsMove() {
    // Unsubscribed first, so no hint can reach SetEnabled once the group has left the tree.
    tipSubscription_.Reset();
    if (engine::ui::Node* parent = group_->Parent()) parent->Remove(group_);
}

void TipsMove::SetEnabled(bool enabled) {
    group_->active = enabled;
    if (!enabled) {
        anim_.Stop();
        return;
    }
    label->text = Local::Localize(Text);
    // Back to the clip's first values, so a repeated hint does not flash at its old opacity or
    // height.
    group_->alpha = 0.0f;
    rise_ = 0.0f;
    anim_.Play("TipsMove");
}

void TipsMove::OverEvent() {
    group_->active = false;
    board_.tipsTextVisible = false;
}

void TipsMove::Place(const engine::ui::Rect& b, float tile) {
    group_->rect = group_->Parent()
                       ? engine::ui::Rect{0, 0, group_->Parent()->rect.w, group_->Parent()->rect.h}
                       : group_->rect;
    // A 900 by 900 board at y 500 with tiles of 150 gives a pill at y 1160, 810 wide and 135 high;
    // the full rise then lifts it by 54.
    home_ = {b.x + tile * 0.3f, b.y + b.h - tile * 1.6f, b.w - tile * 0.6f, tile * 0.9f};
    label->fontSize = tile * 0.22f;
}

void TipsMove::Update(float dt) {
    if (group_->active) anim_.Update(dt);
    // Nothing else moves the pill or its text: the same rise over the same place needs no new
    // layout.
    if (laidOut_ && laidOut_->rise == rise_ && laidOut_->home == home_) return;
    laidOut_ = LaidOut{rise_, home_};
    const float lift = rise_ * home_.h * 0.4f;
    pill_->rect = {home_.x, home_.y + lift, home_.w, home_.h};
    pill_->cornerRadius = home_.h * 0.3f;
    label->rect = {home_.x + home_.h * 0.2f, home_.y + lift, home_.w - home_.h * 0.4f, home_.h};
}

}  // namespace tilerise
