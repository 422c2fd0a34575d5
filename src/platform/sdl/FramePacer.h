#pragma once

#include <cstdint>

namespace tilerise::sdl {

// Holds a frame to 60 per second when the renderer does not wait for vsync itself.
class FramePacer {
  public:
    explicit FramePacer(double framesPerSecond = 60.0) : period_(1.0 / framesPerSecond) {}
    // Call once per frame after presenting.
    void Wait(bool vsync);

  private:
    double period_;
    std::uint64_t last_ = 0;
};

}  // namespace tilerise::sdl
