#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "screens/ButtonFeedback.h"
#include "screens/Caption.h"

namespace tilerise {

// The look shared by every screen.
namespace ScreenStyle {
inline constexpr engine::Color Panel = engine::Color::FromRgb8(250, 246, 238);
inline constexpr engine::Color Backdrop = engine::Color::FromRgb8(20, 20, 30, 170);
inline constexpr engine::Color Text = engine::Color::FromRgb8(52, 48, 60);
inline constexpr engine::Color Button = engine::Color::FromRgb8(242, 142, 56);
inline constexpr engine::Color SecondaryButton = engine::Color::FromRgb8(120, 132, 150);
inline constexpr engine::Color ButtonText = engine::Color::White();
// The start screen's own backdrop, title and line of text.
inline constexpr engine::Color StartBackdrop = engine::Color::FromRgb8(38, 36, 52);
inline constexpr engine::Color StartTitle = engine::Color::FromRgb8(250, 220, 120);
inline constexpr engine::Color StartText = engine::Color::FromRgb8(220, 216, 230);
inline constexpr float Corner = 36.0f;
// The clear space a button keeps on each side of its caption.
inline constexpr float CaptionInset = 24.0f;
// The card a popup stands on, on the reference screen: every popup region and the lock panel
// share it, so the screens under them keep their controls wholly inside it or clear of it.
inline constexpr engine::ui::Rect PopupCard{90, 470, 900, 1040};
}  // namespace ScreenStyle

// Builds the nodes of one screen and keeps what must live as long as the screen: the click
// subscriptions, the click sound and haptic of every button and switch, and the captions the
// localization rewrites. Every button is named "Owner.Handler" after the component and the
// handler it is bound to.
class ScreenParts {
  public:
    engine::ui::FadeGroup& Group(engine::ui::Node& parent, std::string name, engine::ui::Rect rect);
    engine::ui::Image& Panel(engine::ui::Node& parent, std::string name, engine::ui::Rect rect,
                             engine::Color color = ScreenStyle::Panel,
                             float corner = ScreenStyle::Corner);
    // A fixed text: bound to the localization by its source text.
    engine::ui::Label& Caption(engine::ui::Node& parent, std::string name, engine::ui::Rect rect,
                               std::string source, float size = 56.0f,
                               engine::Color color = ScreenStyle::Text);
    // A text that code sets.
    engine::ui::Label& Text(engine::ui::Node& parent, std::string name, engine::ui::Rect rect,
                            float size = 56.0f, engine::Color color = ScreenStyle::Text);
    // Where a caption sits on a button of that size: clear of its rounded ends.
    static engine::ui::Rect CaptionRect(float width, float height) {
        return {ScreenStyle::CaptionInset, 0.0f, width - 2.0f * ScreenStyle::CaptionInset, height};
    }
    // A rounded button with an optional caption centred on it.
    engine::ui::Button& Button(engine::ui::Node& parent, std::string name, engine::ui::Rect rect,
                               std::string caption, std::function<void()> onClick,
                               engine::Color color = ScreenStyle::Button,
                               float captionSize = 56.0f);
    engine::ui::Toggle& Toggle(engine::ui::Node& parent, std::string name, engine::ui::Rect rect,
                               bool on, std::function<void(bool)> onChange);
    engine::ui::Slider& Bar(engine::ui::Node& parent, std::string name, engine::ui::Rect rect,
                            engine::Color fill);
    // A panel over the whole window, whatever the shape, that stops presses reaching what lies
    // beneath: a screen's background, or the dimmed layer under a popup.
    engine::ui::Image& Backdrop(engine::ui::Node& parent, std::string name,
                                engine::Color color = ScreenStyle::Backdrop);

    // The click sound and haptic for a button made by hand; attach after its own handlers.
    void Feedback(engine::ui::Button& button) { feedback_.Attach(button); }

    void Keep(engine::Subscription subscription) {
        subscriptions_.push_back(std::move(subscription));
    }

  private:
    std::vector<engine::Subscription> subscriptions_;
    ButtonFeedback feedback_;
    std::vector<std::unique_ptr<tilerise::Caption>> captions_;
};

}  // namespace tilerise
