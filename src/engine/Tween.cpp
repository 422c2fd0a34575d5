/*
 * Moves values over time by calling a setter with eased values. TweenRunner::Advance steps its
 * tweens, and each turns elapsed time into a fraction, eases it and passes the result on. Tweens
 * that finished or were killed are erased after the step.
 */
#include "engine/Tween.h"

#include <algorithm>

namespace engine {

float ApplyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) / 2;
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1;
            const float u = t - 1;
            // At t = 0, u is -1 and the terms cancel to 0; at t = 0.5 the result is about 1.09, so
            // the value overshoots its end before settling at 1.
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

Tween::Tween(float from, float to, float duration, Ease ease, Setter set)
    : from_(from), to_(to), duration_(duration), ease_(ease), set_(std::move(set)) {}

Tween Tween::Position(Vec2 from, Vec2 to, float duration, Ease ease,
                      std::function<void(Vec2)> set) {
    return Tween(0.0f, 1.0f, duration, ease,
                 [from, to, set = std::move(set)](float u) { set(from + (to - from) * u); });
}

bool Tween::Advance(float dt) {
    if (finished_) return false;
    elapsed_ += dt;
    if (elapsed_ < delay_) return true;
    // With a delay of 1 and a duration of 2, an elapsed time of 2 gives t = 0.5. A duration of
    // zero jumps to the end value without dividing.
    const float t = duration_ > 0.0f ? (elapsed_ - delay_) / duration_ : 1.0f;
    const float u = ApplyEase(ease_, t);
    if (set_) set_(from_ + (to_ - from_) * u);
    if (t >= 1.0f) {
        finished_ = true;
        if (onComplete_) onComplete_();
        return false;
    }
    return true;
}

// The tween lives on the heap, so the returned reference survives growth of the vector, but not
// the tween's removal.
Tween& TweenRunner::Add(Tween tween) {
    tweens_.push_back(std::make_unique<Tween>(std::move(tween)));
    return *tweens_.back();
}

void TweenRunner::Advance(float dt) {
    // Tweens added by a completion callback start advancing next frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) tweens_[i]->Advance(dt);
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->Finished(); });
}

}  // namespace engine
