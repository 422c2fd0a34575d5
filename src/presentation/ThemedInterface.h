#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/Node.h"
#include "presentation/ThemeData.h"

namespace tilerise {

// Dresses the interface nodes that carry a style in the theme lists of that name: images
// take the image (or timer-bar) list, labels the text list. The elements hold references to
// their nodes, so whoever removes a bound node binds again (or clears) before the next frame.
class ThemedInterface {
  public:
    ThemedInterface() = default;
    ThemedInterface(const ThemedInterface&) = delete;
    ThemedInterface& operator=(const ThemedInterface&) = delete;

    // Drops the earlier elements, then gives every styled node under `root` (itself included)
    // an element that follows theme changes and shows the current theme at once. A style
    // with no list in `data` leaves its node as it is.
    void Bind(engine::ui::Node& root, const ThemeData& data);
    void Clear();

    // The timer-bar element of the node of that name, or none.
    ThemedSliderBackground* SliderBackground(std::string_view nodeName) const;
    std::size_t Count() const { return elements_.size(); }

  private:
    void BindNode(engine::ui::Node& node, const ThemeData& data);

    std::vector<std::unique_ptr<ThemedElement>> elements_;
    std::vector<std::pair<const engine::ui::Node*, ThemedSliderBackground*>> sliderBackgrounds_;
};

}  // namespace tilerise
