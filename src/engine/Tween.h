#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Vec2.h"

namespace engine {

enum class Ease { Linear, InOutQuad, OutBack };

float ApplyEase(Ease ease, float t);

// Animates a float, a 2D position or a scale from a start to an end value over a duration.
// The owner advances every tween once per frame; a finished tween calls onComplete once.
class Tween {
  public:
    using Setter = std::function<void(float)>;

    Tween(float from, float to, float duration, Ease ease, Setter set);
    static Tween Position(Vec2 from, Vec2 to, float duration, Ease ease,
                          std::function<void(Vec2)> set);

    Tween& Delay(float seconds) {
        delay_ = seconds;
        return *this;
    }
    Tween& OnComplete(std::function<void()> done) {
        onComplete_ = std::move(done);
        return *this;
    }

    // Advances by dt seconds; returns false once finished.
    bool Advance(float dt);
    bool Finished() const { return finished_; }
    void Kill() { finished_ = true; }

  private:
    float from_, to_, duration_;
    Ease ease_;
    Setter set_;
    float delay_ = 0.0f;
    float elapsed_ = 0.0f;
    bool finished_ = false;
    std::function<void()> onComplete_;
};

// Runs a set of tweens; advance it once per frame.
class TweenRunner {
  public:
    Tween& Add(Tween tween);
    void Advance(float dt);
    void KillAll() { tweens_.clear(); }
    std::size_t Count() const { return tweens_.size(); }

  private:
    std::vector<std::unique_ptr<Tween>> tweens_;
};

}  // namespace engine
