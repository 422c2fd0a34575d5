#pragma once

#include "engine/Event.h"
#include "engine/ui/Node.h"

namespace engine::ui {

// An on/off switch; a click flips it and then raises OnClick. Setting isOn through SetIsOn
// notifies only on change.
class Toggle : public Node {
  public:
    explicit Toggle(std::string name, bool on = false)
        : Node(std::move(name), NodeKind::Toggle), isOn_(on) {}

    Event<bool> OnValueChanged;
    Event<> OnClick;
    bool interactable = true;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) {
        if (on == isOn_) return;
        isOn_ = on;
        OnValueChanged.Raise(on);
    }

    bool IsControl() const override { return true; }
    bool Interactable() const override { return interactable; }
    void Click() override {
        SetIsOn(!isOn_);
        OnClick.Raise();
    }

  private:
    bool isOn_;
};

}  // namespace engine::ui
