#pragma once

#include <optional>

#include "board/Board.h"
#include "engine/Event.h"
#include "engine/ui/AnimationPlayer.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rect.h"
#include "screens/ScreenParts.h"

namespace tilerise {

// The idle hint over the board: when the board finds the player stuck it shows "use a
// booster to break the deadlock", which drifts up, fades and hides itself again.
class TipsMove {
  public:
    // Lives in the in-game interface (`parent`); listens to the board's hint.
    TipsMove(engine::ui::Node& parent, Board& board);
    ~TipsMove();
    TipsMove(const TipsMove&) = delete;
    TipsMove& operator=(const TipsMove&) = delete;

    // Shown (enabled) or hidden; showing sets the text and plays the animation.
    void SetEnabled(bool enabled);
    bool Enabled() const { return group_->active; }
    // The end of the animation: the hint hides.
    void OverEvent();

    // Lays it out over the board's top rows (interface units, `tile` units a tile).
    void Place(const engine::ui::Rect& board, float tile);
    void Update(float dt);

    static const char* const Text;
    static constexpr float AnimationSeconds = 2.6f;

    engine::ui::Label* label;

  private:
    Board& board_;
    engine::ui::FadeGroup* group_;
    engine::ui::Image* pill_;
    engine::ui::AnimationPlayer anim_;
    ScreenParts parts_;
    engine::Subscription tipSubscription_;
    float rise_ = 0.0f;
    engine::ui::Rect home_{};
    // What the pill and its text were last laid out for.
    struct LaidOut {
        float rise = 0.0f;
        engine::ui::Rect home;
    };
    std::optional<LaidOut> laidOut_;
};

}  // namespace tilerise
