#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// Game-clock seconds since start, the current frame time and the frame count. The game
// advances it once at the start of every frame.
class Clock {
  public:
    virtual ~Clock() = default;

    double Time() const { return time_; }
    float DeltaTime() const { return deltaTime_; }
    std::uint64_t FrameCount() const { return frameCount_; }

  protected:
    void Advance(double dt) {
        deltaTime_ = static_cast<float>(dt);
        time_ += dt;
        ++frameCount_;
    }

  private:
    double time_ = 0.0;
    float deltaTime_ = 0.0f;
    std::uint64_t frameCount_ = 0;
};

// Tests and tools step it by hand.
class ManualClock : public Clock {
  public:
    void Tick(double dt) { Advance(dt); }
    // `frames` ticks of `dt`, summed as that many calls of Tick sum them.
    void Tick(double dt, std::uint64_t frames) {
        for (std::uint64_t i = 0; i < frames; ++i) Advance(dt);
    }
};

// The app's clock: the frame time is the wall time since the previous tick, clamped so a
// stalled window does not teleport tiles.
class RealClock : public Clock {
  public:
    explicit RealClock(double maxFrameTime = 1.0 / 3.0) : maxFrameTime_(maxFrameTime) {}
    void Tick();

  private:
    double maxFrameTime_;
    bool started_ = false;
    std::chrono::steady_clock::time_point last_{};
};

}  // namespace engine
