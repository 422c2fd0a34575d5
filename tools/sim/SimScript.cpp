/*
 * Converts input scripts between text, with one JSON object per line, and a list of SimEvent.
 * Parsing checks each line in full, stops at the first bad one with its line number, and sorts the
 * events by time at the end, so lines may stand in any order. Writing puts out the events in the
 * order given, without checking or sorting them.
 */
#include "SimScript.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "SimAdsHost.h"

namespace tilerise::sim {

namespace {
// Reads [x, y] in grid units; fractions are allowed. `out` is written only after both numbers
// pass, so a refused point leaves it unchanged.
bool ReadPoint(const nlohmann::json& v, engine::Vec2& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    const double x = v[0].get<double>();
    const double y = v[1].get<double>();
    // The limits are tested on the doubles, before the narrowing to float. 10000 itself still
    // passes, on either side of zero.
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e4 || std::fabs(y) > 1e4)
        return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}
}  // namespace

std::optional<std::vector<SimEvent>> ParseSimScript(const std::string& text, std::string& error) {
    std::vector<SimEvent> events;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines are skipped, so the number in a message matches the line an
        // editor shows.
        ++number;
        // "\r" counts as blank, so an empty line of a file with Windows line ends is skipped too.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // Returns nullopt so that a check can report and leave in one statement; the events read
        // so far are dropped with it.
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        const auto json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_discarded() || !json.is_object()) return fail("not a JSON object");
        const auto t = json.find("t");
        // Only the kind of number is checked: a negative time is accepted and sorts before the
        // others.
        if (t == json.end() || !t->is_number() || !std::isfinite(t->get<double>()))
            return fail("needs a number \"t\"");
        SimEvent e;
        e.t = t->get<double>();
        // Two keys mean "t" and one event, so the order of the tests below cannot decide between
        // events. {"t":1,"down":[2,3],"up":true} has three keys and is refused here.
        if (json.size() != 2)
            return fail(
                "needs \"t\" and exactly one of down, move, up, key, background, button, "
                "button_down, advance_wall, host_ad");
        if (const auto v = json.find("down"); v != json.end()) {
            e.kind = SimEvent::Kind::Down;
            if (!ReadPoint(*v, e.grid)) return fail("\"down\" needs [x, y]");
        } else if (const auto v2 = json.find("move"); v2 != json.end()) {
            e.kind = SimEvent::Kind::Move;
            if (!ReadPoint(*v2, e.grid)) return fail("\"move\" needs [x, y]");
        } else if (const auto v3 = json.find("up"); v3 != json.end()) {
            // Only the JSON value true matches; 1 and "true" are of other types and compare
            // unequal.
            if (*v3 != true) return fail("\"up\" needs true");
            e.kind = SimEvent::Kind::Up;
        } else if (const auto v4 = json.find("key"); v4 != json.end()) {
            e.kind = SimEvent::Kind::Key;
            // A value that is not a string equals none of these names, so it ends in the same
            // message as an unknown key.
            if (*v4 == "Escape")
                e.key = engine::Key::Escape;
            else if (*v4 == "Back")
                e.key = engine::Key::Back;
            else if (*v4 == "A")
                e.key = engine::Key::A;
            else if (*v4 == "L")
                e.key = engine::Key::L;
            else
                return fail("\"key\" needs \"Escape\", \"Back\", \"A\" or \"L\"");
        } else if (const auto v5 = json.find("background"); v5 != json.end()) {
            if (*v5 != true) return fail("\"background\" needs true");
            e.kind = SimEvent::Kind::Background;
        } else if (const auto v6 = json.find("button"); v6 != json.end()) {
            e.kind = SimEvent::Kind::Button;
            if (!v6->is_string() || v6->get<std::string>().empty())
                return fail("\"button\" needs a node name");
            e.node = v6->get<std::string>();
        } else if (const auto v7 = json.find("button_down"); v7 != json.end()) {
            e.kind = SimEvent::Kind::ButtonDown;
            if (!v7->is_string() || v7->get<std::string>().empty())
                return fail("\"button_down\" needs a node name");
            e.node = v7->get<std::string>();
        } else if (const auto v8 = json.find("advance_wall"); v8 != json.end()) {
            e.kind = SimEvent::Kind::AdvanceWall;
            // Up to some thirty years at once.
            if (!v8->is_number() || !(v8->get<double>() >= 0.0 && v8->get<double>() <= 1e9))
                return fail("\"advance_wall\" needs a number of seconds from 0 to 1000000000");
            e.wallSeconds = v8->get<double>();
        } else if (const auto v9 = json.find("host_ad"); v9 != json.end()) {
            e.kind = SimEvent::Kind::HostAd;
            // "banner.onLoad" splits at its first dot into "banner" and "onLoad". A value that is
            // no string, or has no dot, leaves both parts as they were, and IsCall decides on
            // them.
            const std::string call = v9->is_string() ? v9->get<std::string>() : "";
            const std::size_t dot = call.find('.');
            if (dot != std::string::npos) {
                e.ad = call.substr(0, dot);
                e.method = call.substr(dot + 1);
            }
            if (!SimAdsHost::IsCall(e.ad, e.method))
                return fail(
                    "\"host_ad\" needs AD.METHOD: banner, imgInterstitial, videoInterstitial or "
                    "rewardVideo, then onLoad, onLoadFailed, onClicked, onClosed, onStart, "
                    "onReward or onSkipped");
        } else {
            return fail(
                "unknown event (expected down, move, up, key, background, button, button_down, "
                "advance_wall or host_ad)");
        }
        events.push_back(e);
    }
    // The sort must be stable: a down and an up with the same time have to keep the order of their
    // lines, or a press could end before it began.
    std::stable_sort(events.begin(), events.end(),
                     [](const SimEvent& a, const SimEvent& b) { return a.t < b.t; });
    return events;
}

std::string WriteSimScript(const std::vector<SimEvent>& events) {
    std::string text;
    for (const SimEvent& e : events) {
        nlohmann::ordered_json j;
        j["t"] = e.t;
        switch (e.kind) {
            case SimEvent::Kind::Down:
                // A list of two numbers becomes a JSON array. The floats are widened to double, so
                // a coordinate of 0.1 is written as 0.10000000149011612, which narrows to the same
                // float when read again.
                j["down"] = {e.grid.x, e.grid.y};
                break;
            case SimEvent::Kind::Move:
                j["move"] = {e.grid.x, e.grid.y};
                break;
            case SimEvent::Kind::Up:
                j["up"] = true;
                break;
            case SimEvent::Kind::Key:
                j["key"] = e.key == engine::Key::A ? "A" : e.key == engine::Key::L ? "L" : "Escape";
                break;
            case SimEvent::Kind::Background:
                j["background"] = true;
                break;
            case SimEvent::Kind::Button:
                j["button"] = e.node;
                break;
            case SimEvent::Kind::ButtonDown:
                j["button_down"] = e.node;
                break;
            case SimEvent::Kind::AdvanceWall:
                j["advance_wall"] = e.wallSeconds;
                break;
            case SimEvent::Kind::HostAd:
                // Joined with the dot at which the parser splits the call again.
                j["host_ad"] = e.ad + "." + e.method;
                break;
        }
        // dump() without an indent keeps an object on one line, which the parser needs because it
        // reads line by line.
        text += j.dump();
        text += '\n';
    }
    return text;
}

}  // namespace tilerise::sim
