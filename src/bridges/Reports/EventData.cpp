/*
 * Writes an event report as compact JSON. ToJson builds ordered objects, so keys come out in the
 * order they are inserted, and passes property values through ToJsonValue, which picks the
 * conversion by the type held.
 */
#include "bridges/Reports/EventData.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace tilerise {

namespace {

using Json = nlohmann::ordered_json;

// The float's shortest decimal form read back as a double, so the body shows what the game
// counted rather than the float's binary expansion.
double ShortestDouble(float value) {
    // The shortest form of a float fits easily in 32 characters, so the error code is not read.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    // from_chars leaves its target untouched when it cannot parse, so the plain widened value
    // remains as the fallback.
    double wide = value;
    std::from_chars(text, end, wide);
    return wide;
}

Json ToJsonValue(const EventValue& value) {
    return std::visit(
        [](const auto& v) -> Json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, float>) {
                return ShortestDouble(v);
            } else {
                return v;
            }
        },
        value);
}

Json Identity(const std::optional<std::string>& value) {
    // An unset value and an empty string stay distinct: the first gives null, the second "".
    return value ? Json(*value) : Json(nullptr);
}

}  // namespace

std::string EventData::ToJson() const {
    Json body = Json::object();
    body["unique_id"] = Identity(unique_id);
    body["channel_id"] = Identity(channel_id);
    body["device_id"] = Identity(device_id);
    body["network_type"] = Identity(network_type);
    body["app_ver"] = Identity(app_ver);
    Json list = Json::array();
    for (const EventsBean& e : events) {
        Json properties = Json::object();
        for (const EventProperty& p : e.properties) properties[p.name] = ToJsonValue(p.value);
        Json element = Json::object();
        element["event"] = e.EventName;
        element["timestamp"] = e.timestamp;
        element["properties"] = std::move(properties);
        list.push_back(std::move(element));
    }
    body["events"] = std::move(list);
    // An indent of -1 puts everything on one line. The default error handler would throw on
    // invalid UTF-8.
    return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace tilerise
