#pragma once

#include "engine/Color.h"
#include "engine/Vec2.h"

namespace engine {

// An orthographic camera: orthographicSize is half the visible height in world units.
// Screen pixels have their origin at the bottom-left corner.
class Camera {
  public:
    float orthographicSize = 5.0f;
    Vec2 position;
    Color backgroundColor = Color::Black();
    int pixelWidth = 1080;
    int pixelHeight = 1920;

    float Aspect() const {
        return pixelHeight > 0 ? static_cast<float>(pixelWidth) / pixelHeight : 1.0f;
    }
    float PixelsPerUnit() const {
        return orthographicSize > 0 ? pixelHeight / (2.0f * orthographicSize) : 1.0f;
    }
    Vec2 ScreenToWorld(Vec2 pixel) const {
        const float ppu = PixelsPerUnit();
        return {position.x + (pixel.x - pixelWidth * 0.5f) / ppu,
                position.y + (pixel.y - pixelHeight * 0.5f) / ppu};
    }
    Vec2 WorldToScreen(Vec2 world) const {
        const float ppu = PixelsPerUnit();
        return {(world.x - position.x) * ppu + pixelWidth * 0.5f,
                (world.y - position.y) * ppu + pixelHeight * 0.5f};
    }
};

}  // namespace engine
