/*
 * Turns the JSON text of a screen-fit file into curves and settings, then uses those curves to
 * adjust interface nodes for a given aspect ratio. Load hands the file's text to Parse, which
 * walks the root's fields and fills one data object through the small readers; the first bad field
 * throws, and Parse turns that into an error text and no data. The result is read later in two
 * ways: ApplyAdapters changes the nodes the file names, while WorldScale answers for objects
 * outside the interface.
 */
#include "presentation/ScreenFitData.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <set>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace tilerise {

namespace {

using nlohmann::json;

// Carries a fault from the readers below up to Parse, which catches it; `field` is the path to the
// bad value, lengthened at each level, and the file's name is put in front only at the catch.
struct ParseError {
    std::string field;
    std::string what;
};

engine::Curve ReadCurve(const json& value, const std::string& field) {
    if (!value.is_array()) throw ParseError{field, "a curve is a list of [aspect, value] keys"};
    std::vector<engine::Curve::Key> keys;
    for (size_t i = 0; i < value.size(); ++i) {
        const json& key = value[i];
        const std::string at = field + "[" + std::to_string(i) + "]";
        if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number()) {
            throw ParseError{at, "a key is [aspect, value]"};
        }
        float time = key[0].get<float>(), v = key[1].get<float>();
        // JSON cannot write infinity, yet a number such as 1e39 becomes one when narrowed to
        // float, so the test is made on the floats.
        if (!std::isfinite(time) || !std::isfinite(v)) throw ParseError{at, "not a finite number"};
        // Equal aspects are refused too: after a key at 0.5, another at 0.5 fails and one at 0.6
        // passes.
        if (!keys.empty() && time <= keys.back().time) {
            throw ParseError{at, "keys must go up in aspect"};
        }
        keys.push_back({time, v});
    }
    return engine::Curve(std::move(keys));
}

// Reads the listed curve fields of one adapter; any other field is an error so a typo in a
// curve's name cannot pass for a curve without keys.
void ReadCurves(const json& entry, const std::string& at,
                const std::map<std::string, engine::Curve*>& curves,
                const std::set<std::string>& otherFields) {
    // The map's pointers lead into the caller's own adapter, which is filled in place; a curve the
    // entry leaves out keeps its default state.
    for (const auto& [name, value] : entry.items()) {
        auto found = curves.find(name);
        if (found != curves.end()) {
            *found->second = ReadCurve(value, at + "." + name);
        } else if (!otherFields.count(name)) {
            throw ParseError{at + "." + name, "not a field of this adapter"};
        }
    }
}

// Picks the adapter by exact type name and returns it inside the variant. A new type needs a
// branch here, and one in ApplyAdapters too if its Apply takes something other than a plain node.
ScreenFitData::AnyAdapter ReadAdapter(const json& entry, const std::string& at,
                                      const std::string& type) {
    const std::set<std::string> common{"node", "type"};
    if (type == "RectWidthAdapter") {
        RectWidthAdapter a;
        ReadCurves(entry, at, {{"widthCurve", &a.widthCurve}}, common);
        return a;
    }
    if (type == "RectHeightAdapter") {
        RectHeightAdapter a;
        ReadCurves(entry, at, {{"heightCurve", &a.heightCurve}}, common);
        return a;
    }
    if (type == "RectOffsetAdapter") {
        RectOffsetAdapter a;
        ReadCurves(entry, at,
                   {{"offsetLeftCurve", &a.offsetLeftCurve},
                    {"offsetBotCurve", &a.offsetBotCurve},
                    {"offsetRightCurve", &a.offsetRightCurve},
                    {"offsetTopCurve", &a.offsetTopCurve}},
                   common);
        return a;
    }
    if (type == "RectPositionAdapter") {
        RectPositionAdapter a;
        ReadCurves(entry, at, {{"posXCurve", &a.posXCurve}, {"posYCurve", &a.posYCurve}}, common);
        return a;
    }
    if (type == "RectScaleAdapter") {
        RectScaleAdapter a;
        ReadCurves(entry, at, {{"scaleCurve", &a.scaleCurve}}, common);
        return a;
    }
    if (type == "FontSizeAdapter") {
        FontSizeAdapter a;
        ReadCurves(entry, at, {{"fontSizeCurve", &a.fontSizeCurve}}, common);
        return a;
    }
    if (type == "TextLineSpacingAdapter") {
        TextLineSpacingAdapter a;
        ReadCurves(entry, at, {{"spacingCurve", &a.spacingCurve}}, common);
        return a;
    }
    if (type == "TransformSizeAdapter") {
        TransformSizeAdapter a;
        ReadCurves(entry, at, {{"scaleCurve", &a.scaleCurve}}, common);
        return a;
    }
    if (type == "ImageAdapter") {
        ImageAdapter a;
        ReadCurves(entry, at, {{"spriteIndexCurve", &a.spriteIndexCurve}},
                   {"node", "type", "sprites"});
        // Looked up only when present, since indexing a const json object with a missing key is
        // undefined. The conditional yields a json of its own, and binding it to a const reference
        // keeps it alive for the loop.
        const json& sprites = entry.contains("sprites") ? entry["sprites"] : json::array();
        if (!sprites.is_array()) throw ParseError{at + ".sprites", "a list of sprite names"};
        for (const json& sprite : sprites) {
            if (!sprite.is_string()) throw ParseError{at + ".sprites", "a list of sprite names"};
            a.sprites.push_back(sprite.get<std::string>());
        }
        return a;
    }
    if (type == "VerticalLayoutGroupAdapter") {
        VerticalLayoutGroupAdapter a;
        ReadCurves(entry, at,
                   {{"topCurve", &a.topCurve},
                    {"botCurve", &a.botCurve},
                    {"leftCurve", &a.leftCurve},
                    {"rightCurve", &a.rightCurve}},
                   common);
        return a;
    }
    throw ParseError{at + ".type", "unknown adapter \"" + type + "\""};
}

// The node as the kind an adapter needs; a node of another kind is logged and skipped.
template <typename T>
T* NodeAs(engine::ui::Node& node, const char* kind) {
    T* typed = dynamic_cast<T*>(&node);
    if (!typed) engine::Log::Warning("Screen fit: \"" + node.Name() + "\" is not " + kind);
    return typed;
}

// Names match by exact case, so "ipad" is refused; a value that is not a string ends at the same
// throw.
PretendDeviceType ReadDevice(const json& value) {
    static const std::map<std::string, PretendDeviceType> names{
        {"Off", PretendDeviceType::Off},
        {"IphoneX", PretendDeviceType::IphoneX},
        {"Iphone8", PretendDeviceType::Iphone8},
        {"Ipad", PretendDeviceType::Ipad}};
    if (value.is_string()) {
        auto found = names.find(value.get<std::string>());
        if (found != names.end()) return found->second;
    }
    throw ParseError{"pretendDevice", "one of Off, IphoneX, Iphone8, Ipad"};
}

}  // namespace

std::optional<ScreenFitData> ScreenFitData::Load(const std::filesystem::path& file,
                                                 std::string& error) {
    auto text = engine::ReadFile(file);
    if (!text) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    return Parse(*text, file.string(), error);
}

std::optional<ScreenFitData> ScreenFitData::Parse(std::string_view text,
                                                  const std::string& fileName, std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value. The object test
    // also turns away a valid root of another kind, such as a list; an empty object passes and
    // leaves the defaults.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = fileName + ": not a JSON object";
        return std::nullopt;
    }
    ScreenFitData data;
    try {
        // The json object yields its fields sorted by name, whatever their order in the file, so
        // of several faulty fields the one reported is the first by name.
        for (const auto& [name, value] : root.items()) {
            if (name == "adapters") {
                if (!value.is_array()) throw ParseError{"adapters", "a list of adapters"};
                for (size_t i = 0; i < value.size(); ++i) {
                    const json& entry = value[i];
                    const std::string at = "adapters[" + std::to_string(i) + "]";
                    if (!entry.is_object()) throw ParseError{at, "an object"};
                    // Kinds are tested before each get because the catch below takes only
                    // ParseError; the json library's own type exception would go past it and out
                    // of Parse.
                    if (!entry.contains("node") || !entry["node"].is_string()) {
                        throw ParseError{at + ".node", "the name of an interface node"};
                    }
                    if (!entry.contains("type") || !entry["type"].is_string()) {
                        throw ParseError{at + ".type", "the adapter's type"};
                    }
                    data.adapters.push_back(
                        {entry["node"].get<std::string>(),
                         ReadAdapter(entry, at, entry["type"].get<std::string>())});
                }
            } else if (name == "camera") {
                if (!value.is_object()) throw ParseError{"camera", "an object"};
                CameraScaler scaler;
                ReadCurves(
                    value, "camera",
                    {{"camSizeCurve", &scaler.camSizeCurve}, {"posYCurve", &scaler.posYCurve}}, {});
                data.camera = scaler;
            } else if (name == "pretendDevice") {
                data.notch.pretendDevice = ReadDevice(value);
            } else if (name == "notchNode") {
                if (!value.is_string()) throw ParseError{"notchNode", "a node name"};
                data.notchNode = value.get<std::string>();
            } else {
                throw ParseError{name, "not a field of the screen-fit file"};
            }
        }
    } catch (const ParseError& e) {
        // When the third adapter's width curve has a second key that does not rise, the text after
        // the file name reads "adapters[2].widthCurve[1]: keys must go up in aspect".
        error = fileName + ": " + e.field + ": " + e.what;
        return std::nullopt;
    }
    return data;
}

// Adapters run in the file's order, and each sees the changes of those before it.
// RectOffsetAdapter reads its parent's rectangle, so an entry that resizes the parent has to stand
// earlier in the list.
void ScreenFitData::ApplyAdapters(engine::ui::Node& root, float aspect) const {
    for (const NodeAdapter& entry : adapters) {
        // World objects are not interface nodes: their scale is read where they are placed.
        if (std::holds_alternative<TransformSizeAdapter>(entry.adapter)) continue;
        engine::ui::Node* node = root.Find(entry.node);
        if (!node) {
            engine::Log::Warning("Screen fit: no interface node \"" + entry.node + "\"");
            continue;
        }
        std::visit(
            [&](const auto& adapter) {
                using A = std::decay_t<decltype(adapter)>;
                if constexpr (std::is_same_v<A, FontSizeAdapter> ||
                              std::is_same_v<A, TextLineSpacingAdapter>) {
                    if (auto* label = NodeAs<engine::ui::Label>(*node, "a label"))
                        adapter.Apply(*label, aspect);
                } else if constexpr (std::is_same_v<A, ImageAdapter>) {
                    if (auto* image = NodeAs<engine::ui::Image>(*node, "an image"))
                        adapter.Apply(*image, aspect);
                } else if constexpr (std::is_same_v<A, VerticalLayoutGroupAdapter>) {
                    if (auto* group = NodeAs<engine::ui::VerticalLayoutGroup>(
                            *node, "a vertical layout group"))
                        adapter.Apply(*group, aspect);
                } else if constexpr (!std::is_same_v<A, TransformSizeAdapter>) {
                    // TransformSizeAdapter was skipped above, yet visit instantiates the lambda
                    // for it as well; the test keeps this call, which passes a node where that
                    // Apply takes a float, from being compiled.
                    adapter.Apply(*node, aspect);
                }
            },
            entry.adapter);
    }
}

// Matching entries are applied in list order to one running scale that starts at 1. With no match
// the answer is 1, and ScreenLayout::ApplyTo then divides the camera's size by 1 and leaves it as
// it was.
float ScreenFitData::WorldScale(std::string_view object, float aspect) const {
    float scale = 1.0f;
    for (const NodeAdapter& entry : adapters)
        if (const auto* size = std::get_if<TransformSizeAdapter>(&entry.adapter);
            size && entry.node == object)
            size->Apply(scale, aspect);
    return scale;
}

}  // namespace tilerise
