#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Camera.h"
#include "engine/ui/Node.h"
#include "presentation/CameraScaler.h"
#include "presentation/FontSizeAdapter.h"
#include "presentation/ImageAdapter.h"
#include "presentation/NotchResizer.h"
#include "presentation/RectHeightAdapter.h"
#include "presentation/RectOffsetAdapter.h"
#include "presentation/RectPositionAdapter.h"
#include "presentation/RectScaleAdapter.h"
#include "presentation/RectWidthAdapter.h"
#include "presentation/VerticalLayoutGroupAdapter.h"

namespace tilerise {

// The screen-fitting curves of data/screenfit.json: adapters for interface nodes by name, the
// game camera's scaler and the pretend notch. The window applies them once per layout, after
// it has placed the nodes for the window's shape.
struct ScreenFitData {
    using AnyAdapter =
        std::variant<RectWidthAdapter, RectHeightAdapter, RectOffsetAdapter, RectPositionAdapter,
                     RectScaleAdapter, FontSizeAdapter, ImageAdapter, VerticalLayoutGroupAdapter>;
    struct NodeAdapter {
        std::string node;
        AnyAdapter adapter;
    };

    std::vector<NodeAdapter> adapters;
    std::optional<CameraScaler> camera;
    NotchResizer notch;
    std::string notchNode;

    // Nullopt with `error` naming the file and the field when the file is missing or wrong.
    static std::optional<ScreenFitData> Load(const std::filesystem::path& file, std::string& error);
    static std::optional<ScreenFitData> Parse(std::string_view json, const std::string& fileName,
                                              std::string& error);

    // Every adapter on the node of its name under `root` (a missing node or one of the wrong
    // kind is logged and skipped), then the notch, then the camera when there is one.
    void Apply(engine::ui::Node& root, engine::Camera* gameCamera, float aspect) const;
};

}  // namespace tilerise
