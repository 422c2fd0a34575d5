#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tilerise {

// A property value of an event: a string or a number. A float keeps its shortest decimal
// form in the body (0.1f is written 0.1, not 0.10000000149011612).
using EventValue = std::variant<std::string, std::int64_t, float, double>;

struct EventProperty {
    std::string name;
    EventValue value;
};

// In insertion order; a repeated name replaces the earlier value in its place.
using EventProperties = std::vector<EventProperty>;

// The body of one event report. Members are written in declaration order; identity values
// never set are written as null.
struct EventData {
    static constexpr std::string_view SYS_ACTIVATE = "sys.activate";
    static constexpr std::string_view SYS_STARTUP = "sys.startup";
    static constexpr std::string_view SYS_REGISTER = "sys.register";
    static constexpr std::string_view SYS_LOGIN = "sys.login";
    static constexpr std::string_view SYS_AD = "sys.ad";
    static constexpr std::string_view SYS_EXCEPTION = "sys.exception";
    static constexpr std::string_view SYS_ID_CARD = "sys.idcard";
    static constexpr std::string_view SYS_BIND_PHONE = "sys.bindphone";
    static constexpr std::string_view SYS_EXCHANGE = "sys.exchange";
    static constexpr std::string_view SYS_ONLINE_TIME = "sys.onlinetime";
    static constexpr std::string_view SYS_NEW_ROLE = "sys.newrole";
    static constexpr std::string_view SYS_USER_SET = "sys.userset";
    static constexpr std::string_view SYS_TASK = "sys.task";
    static constexpr std::string_view SYS_GAME = "sys.game";

    struct EventsBean {
        // Written as "event".
        std::string EventName;
        // Unix time in whole seconds (UTC) when the element was made.
        std::int64_t timestamp = 0;
        EventProperties properties;
    };

    std::optional<std::string> unique_id = "";
    std::optional<std::string> channel_id = "0";
    std::optional<std::string> device_id;
    std::optional<std::string> network_type;
    std::optional<std::string> app_ver;
    std::vector<EventsBean> events;

    // Compact JSON: no whitespace, non-ASCII characters written as themselves, and bytes that
    // are not UTF-8 replaced by U+FFFD rather than failing the report.
    std::string ToJson() const;
};

}  // namespace tilerise
