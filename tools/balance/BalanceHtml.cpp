/*
 * Turns the report object built by MakeReport into a single string of HTML. ReportHtml writes the
 * head, the summary, the colour key and the table of medians, then appends one BoxChart for each
 * entry of Figures() and one EndChart. The helpers share no state: each returns a string that its
 * caller joins on. The report is read through const lookups, so the keys settings, speed and
 * groups, and under each group a figure for every key in Figures(), must already be there. Rows
 * follow the order of the report's groups.
 */
#include "BalanceHtml.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "BalanceReport.h"

namespace tilerise::balance {

namespace {
using Json = nlohmann::ordered_json;

// A bot takes its colour by its place in the settings' list, so the order here decides which
// colour each bot gets.
constexpr const char* kBotColours[] = {"#8e9aaf", "#3a86ff", "#ff006e", "#fb5607", "#8338ec"};
// Pixels. The labels take the left 190, the plot of a box chart the next 560, and each group gets
// a band 22 high.
constexpr int kLabelWidth = 190;
constexpr int kPlotWidth = 560;
constexpr int kRowHeight = 22;

// Works byte by byte, so multi-byte UTF-8 characters pass through unchanged. The results are
// placed in element text, between tags.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Whole numbers and values from 100 up in size lose their decimals, the rest keep two: 3 gives
// "3", 0.5 gives "0.50" and 123.4 gives "123".
std::string Num(double v) {
    char text[32];
    if (std::fabs(v) >= 100 || v == std::floor(v))
        std::snprintf(text, sizeof text, "%.0f", v);
    else
        std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// A round top for the axis: 1, 2 or 5 times a power of ten.
double NiceTop(double v) {
    // The logarithm below needs a positive value. When every p95 is zero, the top of 1 also keeps
    // BoxChart from dividing by zero.
    if (v <= 0) return 1;
    // The power of ten at or below v. For 730 it is 100, so 100, 200 and 500 are too small and the
    // top becomes 1000; for 0.3 it is 0.1 and the top becomes 0.5.
    const double p = std::pow(10.0, std::floor(std::log10(v)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * p >= v) return m * p;
    // Reached only if rounding in the logarithm leaves even ten times the power just below v.
    return 10 * p;
}

// The place in settings["bots"] picks the colour, so a bot looks the same in the key and in both
// kinds of chart. A sixth bot wraps round to the first colour, and a name that is not in the list
// gets the first one too.
std::string Colour(const Json& report, const Json& bot) {
    const auto& bots = report["settings"]["bots"];
    for (std::size_t i = 0; i < bots.size(); ++i)
        if (bots[i] == bot) return kBotColours[i % std::size(kBotColours)];
    return kBotColours[0];
}

std::string BoxChart(const Json& report, const Figure& figure) {
    const auto& groups = report["groups"];
    // The scale is shared by all rows of the chart. Whiskers end at p95, so the largest p95 is the
    // furthest point that must fit; the maximum of a group is not drawn.
    double top = 0;
    for (const auto& g : groups) top = std::max(top, g["figures"][figure.key]["p95"].get<double>());
    top = NiceTop(top);
    // The extra 40 holds the margin above the rows and the axis values below them. Three groups
    // give 106: the last box ends at 72, the grid lines at 81, and the values stand at 96.
    const int height = static_cast<int>(groups.size()) * kRowHeight + 40;
    const int width = kLabelWidth + kPlotWidth + 20;
    // Maps a value to a pixel column: 0 lands at 190 and the top at 750, which leaves 20 of the
    // width as a right margin.
    auto x = [&](double v) { return kLabelWidth + v / top * kPlotWidth; };
    std::string s = "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(width) +
                    "' height='" + std::to_string(height) + "' role='img'>";
    // Grid lines and their values.
    for (int i = 0; i <= 5; ++i) {
        // Six lines cut the axis into five equal steps, so a top of 500 is marked 0, 100, 200,
        // 300, 400 and 500.
        const double v = top * i / 5.0;
        char line[256];
        std::snprintf(line, sizeof line,
                      "<line x1='%.1f' y1='10' x2='%.1f' y2='%d' stroke='#ddd'/>"
                      "<text x='%.1f' y='%d' font-size='11' text-anchor='middle' "
                      "fill='#555'>%s</text>",
                      x(v), x(v), height - 25, x(v), height - 10, Num(v).c_str());
        s += line;
    }
    int row = 0;
    for (const auto& g : groups) {
        const auto& f = g["figures"][figure.key];
        const double y = 14 + row * kRowHeight;
        const std::string colour = Colour(report, g["bot"]);
        char part[1024];
        // The box is at least one pixel wide, so a group whose quartiles coincide still shows. The
        // median line is drawn after the box and lies on top of it, reaching one pixel beyond it
        // at both ends.
        std::snprintf(
            part, sizeof part,
            "<text x='%d' y='%.1f' font-size='12' text-anchor='end'>%s · %s</text>"
            "<line x1='%.1f' y1='%.1f' x2='%.1f' y2='%.1f' stroke='%s' stroke-width='1.5'/>"
            "<rect x='%.1f' y='%.1f' width='%.1f' height='14' fill='%s' fill-opacity='0.45' "
            "stroke='%s'/>"
            "<line x1='%.1f' y1='%.1f' x2='%.1f' y2='%.1f' stroke='#000' stroke-width='2'/>"
            "<title>%s %s: p5 %s, q1 %s, median %s, q3 %s, p95 %s</title>",
            kLabelWidth - 8, y + 11, Escape(g["mode"].get<std::string>()).c_str(),
            Escape(g["bot"].get<std::string>()).c_str(), x(f["p5"].get<double>()), y + 7,
            x(f["p95"].get<double>()), y + 7, colour.c_str(), x(f["q1"].get<double>()), y,
            std::max(1.0, x(f["q3"].get<double>()) - x(f["q1"].get<double>())), colour.c_str(),
            colour.c_str(), x(f["median"].get<double>()), y - 1, x(f["median"].get<double>()),
            y + 15, Escape(g["mode"].get<std::string>()).c_str(),
            Escape(g["bot"].get<std::string>()).c_str(), Num(f["p5"].get<double>()).c_str(),
            Num(f["q1"].get<double>()).c_str(), Num(f["median"].get<double>()).c_str(),
            Num(f["q3"].get<double>()).c_str(), Num(f["p95"].get<double>()).c_str());
        s += part;
        ++row;
    }
    return s + "</svg>";
}

// Per group, the share of ended games with a tile in each column of the top row.
std::string EndChart(const Json& report) {
    const auto& groups = report["groups"];
    // Fixed at six columns of 40 pixels, independent of the report; counts for columns past the
    // sixth would not be drawn.
    const int columns = 6;
    const int cell = 40;
    const int height = static_cast<int>(groups.size()) * kRowHeight + 40;
    const int width = kLabelWidth + columns * cell + 20;
    std::string s = "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(width) +
                    "' height='" + std::to_string(height) + "' role='img'>";
    for (int c = 0; c < columns; ++c) {
        char t[160];
        std::snprintf(t, sizeof t,
                      "<text x='%d' y='%d' font-size='11' text-anchor='middle' fill='#555'>col "
                      "%d</text>",
                      kLabelWidth + c * cell + cell / 2, height - 10, c);
        s += t;
    }
    int row = 0;
    for (const auto& g : groups) {
        const double y = 14 + row * kRowHeight;
        // The key is absent when no game of the group ended this way, and the count is then 0.
        const int ended = g["ends"].value("gameOver", 0);
        char part[512];
        std::snprintf(part, sizeof part,
                      "<text x='%d' y='%.1f' font-size='12' text-anchor='end'>%s · %s</text>",
                      kLabelWidth - 8, y + 11, Escape(g["mode"].get<std::string>()).c_str(),
                      Escape(g["bot"].get<std::string>()).c_str());
        s += part;
        const auto& counts = g["endColumns"];
        for (int c = 0; c < columns; ++c) {
            // MakeReport grows this list only as far as the highest column it met, so columns past
            // its end count as 0.
            const int n = c < static_cast<int>(counts.size()) ? counts[c].get<int>() : 0;
            // The share is taken of the games that ended in game over, not of all games played.
            // One game can fill several columns, so the shares in a row need not add up to 1.
            const double share = ended ? static_cast<double>(n) / ended : 0.0;
            // The opacity starts at 0.05, so a cell with no games keeps a faint tint. With 3 of 5
            // games the share is 0.6 and the opacity 0.05 + 0.57 = 0.62.
            std::snprintf(part, sizeof part,
                          "<rect x='%d' y='%.1f' width='%d' height='16' fill='%s' "
                          "fill-opacity='%.2f' stroke='#ccc'><title>%d of %d games</title></rect>",
                          kLabelWidth + c * cell, y, cell - 2, Colour(report, g["bot"]).c_str(),
                          0.05 + 0.95 * share, n, ended);
            s += part;
        }
        ++row;
    }
    return s + "</svg>";
}
}  // namespace

std::string ReportHtml(const Json& report) {
    std::string h =
        "<!DOCTYPE html><html lang='en'><head><meta charset='utf-8'><title>Balance "
        "report</title><style>body{font-family:sans-serif;margin:24px;color:#222}"
        "table{border-collapse:collapse;font-size:13px}td,th{border:1px solid #ccc;padding:3px "
        "8px;text-align:right}th{background:#f3f3f3}td:first-child,td:nth-child(2){text-align:"
        "left}h2{margin-top:28px;font-size:17px}.key span{display:inline-block;width:12px;"
        "height:12px;margin:0 4px 0 14px}</style></head><body><h1>Balance report</h1>";
    const auto& st = report["settings"];
    const auto& sp = report["speed"];
    // The first count covers the whole run, the second a single group: 3 modes and 2 bots at 50
    // games each read as 300 games, 50 per mode and bot.
    h += "<p>" + std::to_string(sp["games"].get<int>()) + " games, " +
         std::to_string(st["games"].get<int>()) + " per mode and bot, seeds from " +
         std::to_string(st["seed"].get<std::uint32_t>()) + "; " +
         Num(sp["gameSecondsPerCpuSecond"].get<double>()) + " game seconds per CPU second.";
    // The changed settings are shown as JSON text, whose quotes Escape turns into entities.
    if (!st["sets"].empty()) h += " Settings changed: " + Escape(st["sets"].dump()) + ".";
    h += "</p><p class='key'>";
    for (const auto& bot : st["bots"])
        h += "<span style='background:" + Colour(report, bot) + "'></span>" +
             Escape(bot.get<std::string>());
    h += "</p><h2>Medians</h2><table><tr><th>mode</th><th>bot</th><th>games</th>";
    for (const Figure& f : Figures()) h += std::string("<th>") + f.label + "</th>";
    h += "<th>ended</th></tr>";
    for (const auto& g : report["groups"]) {
        h += "<tr><td>" + Escape(g["mode"].get<std::string>()) + "</td><td>" +
             Escape(g["bot"].get<std::string>()) + "</td><td>" +
             std::to_string(g["games"].get<int>()) + "</td>";
        // The header cells above come from the same list in the same order, which keeps each
        // median under its own label.
        for (const Figure& f : Figures())
            h += "<td>" + Num(g["figures"][f.key]["median"].get<double>()) + "</td>";
        std::string ends;
        // Joins the ways of ending with their counts, for example "gameOver 12" followed by a
        // comma and the next kind.
        for (const auto& [kind, n] : g["ends"].items())
            ends += (ends.empty() ? "" : ", ") + kind + " " + std::to_string(n.get<int>());
        h += "<td>" + Escape(ends) + "</td></tr>";
    }
    h += "</table>";
    for (const Figure& f : Figures())
        h += std::string("<h2>") + f.label + "</h2>" + BoxChart(report, f);
    h += "<h2>Where games end: top-row columns filled when the game was over</h2>" +
         EndChart(report);
    h += "<p style='font-size:12px;color:#666'>Boxes run from the first to the third quartile "
         "with the median across; whiskers from the 5th to the 95th percentile.</p>";
    return h + "</body></html>\n";
}

}  // namespace tilerise::balance
