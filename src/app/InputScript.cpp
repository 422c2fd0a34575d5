/*
 * Converts input scripts between JSON Lines text and a list of timed InputEvent values. Parsing
 * checks one line at a time, gives up at the first bad one with its line number, and finally sorts
 * the events by time. Writing goes the other way, one object a line with the same field names, so
 * both sides and the help text must change together when an event kind is added.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

namespace tilerise {

// The parser does not read this text; the field, key, ad and method names in it are repeated by
// hand in the checks and error messages below.
const char* const InputScriptHelp =
    "An input script is JSON Lines, one event a line, each with its game time \"t\" in seconds\n"
    "and one of:\n"
    "  {\"t\":0.1,\"down\":[X,Y]}       press at grid coordinates (fractions allowed; 0,0 is\n"
    "                                the bottom-left tile)\n"
    "  {\"t\":0.2,\"move\":[X,Y]}       move the held press there\n"
    "  {\"t\":0.3,\"up\":true}          release the press\n"
    "  {\"t\":0.4,\"button\":\"NAME\"}    tap the interface node NAME at its centre (press, then\n"
    "                                release on the next frame)\n"
    "  {\"t\":0.5,\"button_down\":\"NAME\"}  press NAME and hold (a booster dragged onto the "
    "board)\n"
    "  {\"t\":0.6,\"key\":\"Escape\"}     a key: Escape, Back (the phone's back key), A (add a\n"
    "                                row) or L (add points); A and L need development keys\n"
    "  {\"t\":0.7,\"background\":true}  the app goes to the background\n"
    "  {\"t\":0.8,\"advance_wall\":S}   the wall clock jumps S seconds ahead (the phone slept)\n"
    "  {\"t\":0.9,\"host_ad\":\"AD.METHOD\"}  the host app calls a listener method of one of its\n"
    "                                ads (tilerise-sim --ads-host): AD is banner,\n"
    "                                imgInterstitial, videoInterstitial or rewardVideo, METHOD\n"
    "                                onLoad, onLoadFailed, onClicked, onClosed, onStart,\n"
    "                                onReward or onSkipped\n"
    "Node names are \"Owner.Handler\", as SplashScreenUI.ClassicBTN_OnClick or\n"
    "MainUI.PauseBTN_OnClick; a script naming a node the game lacks is refused.\n";

namespace {
// Leaves `out` alone unless both numbers pass. Coordinates may be negative or fractional, up to
// 10000 either way, so the narrowing to float stays within range.
bool ReadPoint(const nlohmann::json& v, engine::Vec2& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    const double x = v[0].get<double>();
    const double y = v[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e4 || std::fabs(y) > 1e4)
        return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

// The host's ads and the listener methods it may call on them.
constexpr std::array<std::string_view, 4> kHostAds = {"banner", "imgInterstitial",
                                                      "videoInterstitial", "rewardVideo"};
constexpr std::array<std::string_view, 7> kHostAdMethods = {
    "onLoad", "onLoadFailed", "onClicked", "onClosed", "onStart", "onReward", "onSkipped"};

// The two names are checked separately, so every ad takes every method: "banner.onReward" passes
// although only the names are known to be valid.
bool IsHostAdCall(const std::string& ad, const std::string& method) {
    return std::find(kHostAds.begin(), kHostAds.end(), ad) != kHostAds.end() &&
           std::find(kHostAdMethods.begin(), kHostAdMethods.end(), method) != kHostAdMethods.end();
}

// The default covers Escape, and would also write any key without a case of its own as "Escape".
const char* KeyName(engine::Key key) {
    switch (key) {
        case engine::Key::Back:
            return "Back";
        case engine::Key::A:
            return "A";
        case engine::Key::L:
            return "L";
        default:
            return "Escape";
    }
}
}  // namespace

// Returns nullopt on the first bad line, dropping the events read so far. Text with no events
// gives an empty list, which is a success, and `error` is then left as it was.
std::optional<std::vector<InputEvent>> ParseInputScript(const std::string& text,
                                                        std::string& error) {
    std::vector<InputEvent> events;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Blank lines are skipped but still counted, so an error after one names the line an
        // editor shows. The \r lets empty lines with Windows line ends count as blank.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // Returning std::nullopt lets each check below set the message and leave the function in
        // one statement.
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        // With exceptions turned off, malformed text comes back as a discarded value, which the
        // next check turns into a line error.
        const auto json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_discarded() || !json.is_object()) return fail("not a JSON object");
        const auto t = json.find("t");
        // The sort at the end compares these times, so they must be finite numbers. A negative
        // time is accepted.
        if (t == json.end() || !t->is_number() || !std::isfinite(t->get<double>()))
            return fail("needs a number \"t\"");
        InputEvent e;
        e.t = t->get<double>();
        // With exactly one field besides "t", the order of the branches below cannot matter.
        // {"t":1,"down":[0,0],"up":true} has three fields and is refused here.
        if (json.size() != 2)
            return fail(
                "needs \"t\" and exactly one of down, move, up, key, background, button, "
                "button_down, advance_wall, host_ad");
        if (const auto v = json.find("down"); v != json.end()) {
            e.kind = InputEvent::Kind::Down;
            if (!ReadPoint(*v, e.grid)) return fail("\"down\" needs [x, y]");
        } else if (const auto v2 = json.find("move"); v2 != json.end()) {
            e.kind = InputEvent::Kind::Move;
            if (!ReadPoint(*v2, e.grid)) return fail("\"move\" needs [x, y]");
        } else if (const auto v3 = json.find("up"); v3 != json.end()) {
            // Only the JSON value true is accepted; false, 1 and "true" are refused.
            if (*v3 != true) return fail("\"up\" needs true");
            e.kind = InputEvent::Kind::Up;
        } else if (const auto v4 = json.find("key"); v4 != json.end()) {
            e.kind = InputEvent::Kind::Key;
            // Names are matched with their exact case, so "escape" is refused.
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
            e.kind = InputEvent::Kind::Background;
        } else if (const auto v6 = json.find("button"); v6 != json.end()) {
            e.kind = InputEvent::Kind::Button;
            // Only an empty or non-string name is caught here; whether the node exists is not
            // checked by the parser.
            if (!v6->is_string() || v6->get<std::string>().empty())
                return fail("\"button\" needs a node name");
            e.node = v6->get<std::string>();
        } else if (const auto v7 = json.find("button_down"); v7 != json.end()) {
            e.kind = InputEvent::Kind::ButtonDown;
            if (!v7->is_string() || v7->get<std::string>().empty())
                return fail("\"button_down\" needs a node name");
            e.node = v7->get<std::string>();
        } else if (const auto v8 = json.find("advance_wall"); v8 != json.end()) {
            e.kind = InputEvent::Kind::AdvanceWall;
            // Up to some thirty years at once.
            if (!v8->is_number() || !(v8->get<double>() >= 0.0 && v8->get<double>() <= 1e9))
                return fail("\"advance_wall\" needs a number of seconds from 0 to 1000000000");
            e.wallSeconds = v8->get<double>();
        } else if (const auto v9 = json.find("host_ad"); v9 != json.end()) {
            e.kind = InputEvent::Kind::HostAd;
            // A value that is no string becomes an empty call, finds no dot and leaves both names
            // empty, so the check below refuses it too.
            const std::string call = v9->is_string() ? v9->get<std::string>() : "";
            const std::size_t dot = call.find('.');
            // The split is at the first dot: "rewardVideo.onReward" gives rewardVideo and
            // onReward, while "banner.onLoad.x" gives the method "onLoad.x", which is refused.
            if (dot != std::string::npos) {
                e.ad = call.substr(0, dot);
                e.method = call.substr(dot + 1);
            }
            if (!IsHostAdCall(e.ad, e.method))
                return fail(
                    "\"host_ad\" needs AD.METHOD: banner, imgInterstitial, videoInterstitial or "
                    "rewardVideo, then onLoad, onLoadFailed, onClicked, onClosed, onStart, "
                    "onReward or onSkipped");
        } else {
            // A misspelt field such as {"t":1,"dwon":[0,0]} passes the count of two and ends here.
            return fail(
                "unknown event (expected down, move, up, key, background, button, button_down, "
                "advance_wall or host_ad)");
        }
        events.push_back(e);
    }
    // Lines may be in any time order. The stable sort keeps events with equal times in file order,
    // so a press and its release both at 0.1 stay in that order.
    std::stable_sort(events.begin(), events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.t < b.t; });
    return events;
}

// Writes the events in the order given, without sorting or checking them.
std::string WriteInputScript(const std::vector<InputEvent>& events) {
    std::string text;
    for (const InputEvent& e : events) {
        // The ordered type keeps "t" first; the plain json type would sort the fields by name and
        // put "down" before it.
        nlohmann::ordered_json j;
        j["t"] = e.t;
        switch (e.kind) {
            case InputEvent::Kind::Down:
                // Two numbers in braces become a JSON array. The floats are written as doubles, so
                // 0.1 may appear as 0.10000000149011612, which reads back as the same float.
                j["down"] = {e.grid.x, e.grid.y};
                break;
            case InputEvent::Kind::Move:
                j["move"] = {e.grid.x, e.grid.y};
                break;
            case InputEvent::Kind::Up:
                j["up"] = true;
                break;
            case InputEvent::Kind::Key:
                j["key"] = KeyName(e.key);
                break;
            case InputEvent::Kind::Background:
                j["background"] = true;
                break;
            case InputEvent::Kind::Button:
                j["button"] = e.node;
                break;
            case InputEvent::Kind::ButtonDown:
                j["button_down"] = e.node;
                break;
            case InputEvent::Kind::AdvanceWall:
                j["advance_wall"] = e.wallSeconds;
                break;
            case InputEvent::Kind::HostAd:
                // Joins the two parts with the dot at which the parser splits them.
                j["host_ad"] = e.ad + "." + e.method;
                break;
        }
        text += j.dump();
        text += '\n';
    }
    return text;
}

}  // namespace tilerise
