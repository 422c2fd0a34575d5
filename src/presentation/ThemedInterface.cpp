/*
 * Walks a node tree and gives each image or label whose style names a theme list an element that
 * restyles it. The elements are owned here and refer to the nodes, so Clear or a new Bind must
 * come before the tree is destroyed.
 */
#include "presentation/ThemedInterface.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace tilerise {

void ThemedInterface::Clear() {
    // These are raw pointers into elements_, so they go before their owners.
    sliderBackgrounds_.clear();
    // The newest first: each leaves the end of the theme event's list.
    while (!elements_.empty()) elements_.pop_back();
}

void ThemedInterface::Bind(engine::ui::Node& root, const ThemeData& data) {
    // Runs before the early return, so binding with empty data still drops the old elements.
    Clear();
    // Without themes (a headless run reads none) no node of the tree has one to follow.
    if (data.sliderBackgrounds.empty() && data.images.empty() && data.texts.empty()) return;
    BindNode(root, data);
}

void ThemedInterface::BindNode(engine::ui::Node& node, const ThemeData& data) {
    std::unique_ptr<ThemedElement> element;
    if (!node.style.empty()) {
        if (auto* image = dynamic_cast<engine::ui::Image*>(&node)) {
            // A style listed under both kinds becomes a slider background, not a plain image.
            if (auto it = data.sliderBackgrounds.find(node.style);
                it != data.sliderBackgrounds.end()) {
                auto background = std::make_unique<ThemedSliderBackground>(*image, it->second);
                // The pointer stays valid after the move below, which hands over ownership without
                // relocating the object.
                sliderBackgrounds_.emplace_back(&node, background.get());
                element = std::move(background);
            } else if (auto list = data.images.find(node.style); list != data.images.end()) {
                element = std::make_unique<ThemedImage>(*image, list->second);
            }
        } else if (auto* label = dynamic_cast<engine::ui::Label*>(&node)) {
            if (auto list = data.texts.find(node.style); list != data.texts.end())
                element = std::make_unique<ThemedText>(*label, list->second);
        }
    }
    if (element) {
        element->OnEnable();
        element->Start();
        elements_.push_back(std::move(element));
    }
    for (const auto& child : node.Children()) BindNode(*child, data);
}

// With duplicate names the first in parent-before-child order wins; null when none matches.
ThemedSliderBackground* ThemedInterface::SliderBackground(std::string_view nodeName) const {
    for (const auto& [node, element] : sliderBackgrounds_)
        if (node->Name() == nodeName) return element;
    return nullptr;
}

}  // namespace tilerise
