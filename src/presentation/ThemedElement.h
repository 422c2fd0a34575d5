#pragma once

#include "engine/Event.h"
#include "presentation/ThemeType.h"

namespace tilerise {

// Base of every element whose look follows the colour theme. Its owner calls the hooks as the
// element's object lives: OnEnable when it becomes active, Start on its first frame, OnDisable
// when it goes inactive. A disabled element misses theme changes and catches up only at the
// next change, since Start runs once.
class ThemedElement {
  public:
    virtual ~ThemedElement() = default;

    virtual void Start();
    virtual void OnEnable();
    virtual void OnDisable();
    virtual void SetTheme(ThemeType themeType);

    bool Listening() const { return subscription_.Active(); }

  private:
    engine::Subscription subscription_;
    bool started_ = false;
};

}  // namespace tilerise
