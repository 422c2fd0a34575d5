#pragma once

#include <algorithm>

#include "engine/Color.h"
#include "engine/Event.h"
#include "engine/ui/Node.h"

namespace engine::ui {

// A horizontal bar from minValue to maxValue. Display sliders (timer, progress) are not
// interactable; an interactable one follows the pointer while it is held.
class Slider : public Node {
  public:
    explicit Slider(std::string name) : Node(std::move(name), NodeKind::Slider) {}

    Event<float> OnValueChanged;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool interactable = false;
    Color fillColor = Color::White();
    Color backgroundColor = Color::FromRgb8(0, 0, 0, 80);

    float Value() const { return value_; }
    void SetValue(float v) {
        v = std::clamp(v, minValue, maxValue);
        if (v == value_) return;
        value_ = v;
        OnValueChanged.Raise(v);
    }
    float Normalized() const {
        return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f;
    }

    bool IsControl() const override { return true; }
    bool Interactable() const override { return interactable; }
    void PointerDown(Vec2 point) override { PointerDrag(point); }
    void PointerDrag(Vec2 point) override {
        const Rect r = ScreenRect();
        if (r.w <= 0.0f) return;
        SetValue(minValue + (maxValue - minValue) * std::clamp((point.x - r.x) / r.w, 0.0f, 1.0f));
    }

  private:
    float value_ = 0.0f;
};

}  // namespace engine::ui
