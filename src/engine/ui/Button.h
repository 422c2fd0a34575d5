#pragma once

#include "engine/Event.h"
#include "engine/ui/Node.h"

namespace engine::ui {

// Pressable: OnPointerDown fires when a press lands on it, OnClick when the press is
// released over it again.
class Button : public Node {
  public:
    explicit Button(std::string name) : Node(std::move(name), NodeKind::Button) {}

    Event<> OnClick;
    Event<> OnPointerDown;
    bool interactable = true;

    bool IsControl() const override { return true; }
    bool Interactable() const override { return interactable; }
    void PointerDown(Vec2) override { OnPointerDown.Raise(); }
    void Click() override { OnClick.Raise(); }
};

}  // namespace engine::ui
