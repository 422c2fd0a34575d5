#include "engine/ui/Appearance.h"

#include <cstring>

#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

namespace {

template <typename T>
void Put(std::string& out, const T& value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

void Put(std::string& out, const Color& c) {
    for (float v : {c.r, c.g, c.b, c.a}) Put(out, v);
}

void Put(std::string& out, const std::string& text) {
    Put(out, text.size());
    out += text;
}

}  // namespace

void AppendAppearance(const Node& node, std::string& out) {
    if (!node.active) return;
    // The node itself stands for its name and kind: a tree that swaps one node for another
    // reads differently.
    Put(out, &node);
    for (float v : {node.rect.x, node.rect.y, node.rect.w, node.rect.h, node.scale}) Put(out, v);
    switch (node.Kind()) {
        case NodeKind::Label: {
            const auto& label = static_cast<const Label&>(node);
            Put(out, label.text);
            Put(out, label.color);
            Put(out, label.fontSize);
            Put(out, label.bold);
            break;
        }
        case NodeKind::Image: {
            const auto& image = static_cast<const Image&>(node);
            Put(out, image.sprite);
            Put(out, image.color);
            Put(out, image.fillAmount);
            break;
        }
        case NodeKind::Slider: {
            const auto& slider = static_cast<const Slider&>(node);
            Put(out, slider.Normalized());
            Put(out, slider.fillColor);
            Put(out, slider.backgroundColor);
            break;
        }
        case NodeKind::Toggle:
            Put(out, static_cast<const Toggle&>(node).IsOn());
            break;
        case NodeKind::FadeGroup: {
            const float alpha = static_cast<const FadeGroup&>(node).alpha;
            Put(out, alpha);
            // Nothing under a group faded out shows.
            if (alpha <= 0.0f) return;
            break;
        }
        case NodeKind::Node:
        case NodeKind::Button:
            break;
    }
    for (const auto& child : node.Children()) AppendAppearance(*child, out);
    // Where a node's children end, so moving a node up or down the tree reads differently.
    Put(out, static_cast<const Node*>(nullptr));
}

}  // namespace engine::ui
