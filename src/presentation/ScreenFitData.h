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
#include "presentation/TextLineSpacingAdapter.h"
#include "presentation/TransformSizeAdapter.h"
#include "presentation/VerticalLayoutGroupAdapter.h"

namespace tilerise {

// The screen-fitting curves of data/screenfit.json: adapters for interface nodes and world
// objects by name, the game camera's scaler, the node the screen's insets push in and the
// pretend notch. ScreenFit applies them at every layout, after the nodes are placed.
struct ScreenFitData {
    using AnyAdapter =
        std::variant<RectWidthAdapter, RectHeightAdapter, RectOffsetAdapter, RectPositionAdapter,
                     RectScaleAdapter, FontSizeAdapter, TextLineSpacingAdapter, ImageAdapter,
                     VerticalLayoutGroupAdapter, TransformSizeAdapter>;
    struct NodeAdapter {
        std::string node;
        AnyAdapter adapter;
    };

    std::vector<NodeAdapter> adapters;
    std::optional<CameraScaler> camera;
    NotchResizer notch;
    std::string notchNode = "GameUI";

    // Nullopt with `error` naming the file and the field when the file is missing or wrong.
    static std::optional<ScreenFitData> Load(const std::filesystem::path& file, std::string& error);
    static std::optional<ScreenFitData> Parse(std::string_view json, const std::string& fileName,
                                              std::string& error);

    // Every interface adapter on the node of its name under `root` (a missing node or one of
    // the wrong kind is logged and skipped).
    void ApplyAdapters(engine::ui::Node& root, float aspect) const;
    // The scale its TransformSizeAdapter gives the world object of that name; 1 without one.
    float WorldScale(std::string_view object, float aspect) const;
};

}  // namespace tilerise
