/*
 * Builds the standard nodes of a screen under a given parent and returns references, so the caller
 * can adjust them further. The larger parts are made from the smaller ones: a button is a node
 * with a panel and a caption inside, and a backdrop is a panel that covers the screen. The colour
 * passed in also decides the style name of an image or label, which ties it to the theme. Click
 * handlers and captions are stored in the object, so it has to stay alive while the screen is in
 * use.
 */
#include "screens/ScreenParts.h"

#include <algorithm>

namespace tilerise {

using engine::ui::Rect;

namespace {

// Nodes in the shared screen colours follow the colour theme; a screen that picks a colour of
// its own keeps it.
std::string ImageStyle(const engine::Color& color) {
    // The match is by colour value, first hit wins: if two shared colours were made equal, the
    // earlier name would be used for both.
    if (color == ScreenStyle::Panel) return "Panel";
    if (color == ScreenStyle::Backdrop) return "Backdrop";
    if (color == ScreenStyle::Button) return "Button";
    if (color == ScreenStyle::SecondaryButton) return "SecondaryButton";
    if (color == ScreenStyle::StartBackdrop) return "StartBackdrop";
    // The same colour gives an image the style "Icon" here but a label the style "Title" in
    // `TextStyle`.
    if (color == ScreenStyle::Text) return "Icon";
    return {};
}

std::string TextStyle(const engine::Color& color) {
    if (color == ScreenStyle::Text) return "Title";
    if (color == ScreenStyle::ButtonText) return "ButtonText";
    if (color == ScreenStyle::StartTitle) return "StartTitle";
    if (color == ScreenStyle::StartText) return "StartText";
    return {};
}

}  // namespace

engine::ui::FadeGroup& ScreenParts::Group(engine::ui::Node& parent, std::string name, Rect rect) {
    auto& group = parent.Add<engine::ui::FadeGroup>(std::move(name));
    group.rect = rect;
    return group;
}

engine::ui::Image& ScreenParts::Panel(engine::ui::Node& parent, std::string name, Rect rect,
                                      engine::Color color, float corner) {
    auto& image = parent.Add<engine::ui::Image>(std::move(name));
    image.rect = rect;
    image.color = color;
    image.cornerRadius = corner;
    image.style = ImageStyle(color);
    return image;
}

engine::ui::Label& ScreenParts::Caption(engine::ui::Node& parent, std::string name, Rect rect,
                                        std::string source, float size, engine::Color color) {
    auto& label = parent.Add<engine::ui::Label>(std::move(name), std::move(source), size);
    label.rect = rect;
    label.color = color;
    label.style = TextStyle(color);
    // The class is written with its namespace because inside this class plain `Caption` means the
    // method.
    captions_.push_back(std::make_unique<tilerise::Caption>(label));
    return label;
}

engine::ui::Label& ScreenParts::Text(engine::ui::Node& parent, std::string name, Rect rect,
                                     float size, engine::Color color) {
    auto& label = parent.Add<engine::ui::Label>(std::move(name), std::string{}, size);
    label.rect = rect;
    label.color = color;
    label.style = TextStyle(color);
    return label;
}

engine::ui::Button& ScreenParts::Button(engine::ui::Node& parent, std::string name, Rect rect,
                                        std::string caption, std::function<void()> onClick,
                                        engine::Color color, float captionSize) {
    // The name is copied, not moved, because the child nodes below build their names from it.
    auto& button = parent.Add<engine::ui::Button>(name);
    button.rect = rect;
    // The corner is half the height up to a limit of 48: a button 80 high gets 40 and fully round
    // ends, one 120 high gets 48.
    Panel(button, name + ".Image", {0, 0, rect.w, rect.h}, color, std::min(rect.h * 0.5f, 48.0f));
    // Without a caption no label node is made at all, which leaves the face free for something
    // else.
    if (!caption.empty()) {
        auto& label = Caption(button, name + ".Label", CaptionRect(rect.w, rect.h),
                              std::move(caption), captionSize, ScreenStyle::ButtonText);
        label.bold = true;
    }
    // The subscription is handed to `Keep`, which holds it for as long as this object lives; an
    // empty handler is not subscribed.
    if (onClick) Keep(button.OnClick.Subscribe(std::move(onClick)));
    // After the handler, so a click that turns the sounds or haptics on is heard and felt, and
    // one that turns them off is not.
    feedback_.Attach(button);
    return button;
}

engine::ui::Toggle& ScreenParts::Toggle(engine::ui::Node& parent, std::string name, Rect rect,
                                        bool on, std::function<void(bool)> onChange) {
    auto& toggle = parent.Add<engine::ui::Toggle>(name, on);
    toggle.rect = rect;
    // The box is a square with the height of the rect as its side, so the rest of the width stays
    // free beside it.
    Panel(toggle, name + ".Box", {0, 0, rect.h, rect.h}, ScreenStyle::SecondaryButton, 12.0f);
    if (onChange) Keep(toggle.OnValueChanged.Subscribe(std::move(onChange)));
    // Attached after the change handler for the same reason as in `Button`.
    feedback_.Attach(toggle);
    return toggle;
}

engine::ui::Image& ScreenParts::Backdrop(engine::ui::Node& parent, std::string name,
                                         engine::Color color) {
    // The size is the reference screen; `coversScreen` is what extends it to windows of another
    // shape. The corner is 0 so that no gaps show at the edges.
    auto& backdrop = Panel(parent, std::move(name), {0, 0, 1080, 1920}, color, 0.0f);
    backdrop.coversScreen = true;
    backdrop.raycastTarget = true;
    return backdrop;
}

// The fill colour is set without a style name, and no handler or feedback is attached; a caller
// that needs them adds them to the returned slider.
engine::ui::Slider& ScreenParts::Bar(engine::ui::Node& parent, std::string name, Rect rect,
                                     engine::Color fill) {
    auto& slider = parent.Add<engine::ui::Slider>(std::move(name));
    slider.rect = rect;
    slider.fillColor = fill;
    return slider;
}

}  // namespace tilerise
