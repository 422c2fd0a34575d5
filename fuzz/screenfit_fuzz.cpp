// Feeds arbitrary bytes to the screen-fit file reader and fits a small interface with whatever
// loads: nothing may crash.
#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "presentation/ScreenFit.h"

// Parses the input once, then applies the resulting fit to one node tree at three screen sizes in
// turn, so later sizes work on nodes the earlier ones may have changed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A static's initialiser runs once per process, so later inputs skip this call.
    static const bool quiet = [] {
        engine::Log::SetEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    std::string error;
    auto fit = tilerise::ScreenFitData::Parse(
        std::string(reinterpret_cast<const char*>(data), size), "fuzz", error);
    // Rejected bytes are an ordinary outcome, not a failure.
    if (!fit) return 0;
    engine::ui::Node root("Root");
    root.Add<engine::ui::Node>("GameUI");
    root.Add<engine::ui::Label>("ScoresRegion");
    root.Add<engine::ui::Image>("Image");
    root.Add<engine::ui::VerticalLayoutGroup>("List");
    // Width over height is 0.5625, 0.75 and 1.875: two portrait shapes and one landscape.
    for (auto [w, h] : {std::pair{540, 960}, std::pair{720, 960}, std::pair{1200, 640}}) {
        const tilerise::ScreenLayout layout =
            tilerise::ScreenFit(*fit).Compute(w, h, 6, 6, {40.0f, 20.0f});
        root.rect = {0, 0, layout.width, layout.height};
        layout.ApplyNotch(root);
        layout.ApplyAdapters(root);
        engine::Camera camera;
        layout.ApplyTo(camera);
    }
    return 0;
}
