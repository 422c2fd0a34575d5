/*
 * Condenses the records of all games into one JSON report and prints a short table from it.
 * MakeReport sorts the games into groups by mode and bot, runs each getter of Figures() over a
 * group and passes the values to SpreadOf. Figures() is the shared list of what is measured: its
 * keys become the JSON names that later readers look up. HeadlineTable works on the finished
 * report alone and relies on the groups standing in the order of the modes.
 */
#include "BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace tilerise::balance {

using Json = nlohmann::ordered_json;

// The values are taken by copy, so sorting them leaves the caller's list as it was.
Spread SpreadOf(std::vector<double> v) {
    Spread s;
    // Without this return, size() - 1 would wrap round to a huge number and front() would read
    // from an empty list.
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    auto at = [&](double p) {
        // The position between the sorted values may be fractional. For 10, 20, 30, 40 the median
        // sits at 1.5 and gives 20 + 10 * 0.5 = 25; p95 sits at 2.85 and gives 30 + 10 * 0.85 =
        // 38.5.
        const double pos = p * static_cast<double>(v.size() - 1);
        const auto lo = static_cast<std::size_t>(std::floor(pos));
        // With a single value there is no neighbour above, so both ends are that value and every
        // percentile equals it.
        const std::size_t hi = std::min(lo + 1, v.size() - 1);
        return v[lo] + (v[hi] - v[lo]) * (pos - static_cast<double>(lo));
    };
    s.p5 = at(0.05);
    s.q1 = at(0.25);
    s.median = at(0.5);
    s.q3 = at(0.75);
    s.p95 = at(0.95);
    s.min = v.front();
    s.max = v.back();
    double sum = 0;
    for (double x : v) sum += x;
    s.mean = sum / static_cast<double>(v.size());
    return s;
}

const std::vector<Figure>& Figures() {
    using R = bots::GameRecord;
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The getters capture nothing, which lets them convert to the plain function pointers in
    // Figure. HeadlineTable looks up seconds, score, bestTile and sixteens by name, so those keys
    // must stay in step with it.
    static const std::vector<Figure> figures = {
        {"seconds", "Game length (s)", [](const R& r) { return r.seconds; }},
        {"score", "Score", [](const R& r) { return double(r.score); }},
        {"bestTile", "Best tile", [](const R& r) { return double(r.bestTile); }},
        {"sixteens", "16s made", [](const R& r) { return double(r.sixteens); }},
        {"boostersUsed", "Boosters used", [](const R& r) { return double(r.BoostersUsed()); }},
        {"levelIndex", "Level reached", [](const R& r) { return double(r.levelIndex); }},
        {"rewardPoints", "Reward points earned", [](const R& r) { return double(r.rewardPoints); }},
        {"rows", "Rows risen", [](const R& r) { return double(r.rows); }},
        {"moves", "Moves", [](const R& r) { return double(r.moves); }},
    };
    return figures;
}

Json MakeReport(const std::vector<bots::GameRecord>& games, const Json& settings,
                const Speed& speed) {
    Json report;
    report["settings"] = settings;
    // Both rates fall back to 0 when no time was measured, which avoids a division by zero.
    report["speed"] = {
        {"games", speed.games},
        {"gameSeconds", speed.gameSeconds},
        {"cpuSeconds", speed.cpuSeconds},
        {"wallSeconds", speed.wallSeconds},
        {"gameSecondsPerCpuSecond",
         speed.cpuSeconds > 0 ? speed.gameSeconds / speed.cpuSeconds : 0},
        {"gamesPerWallSecond", speed.wallSeconds > 0 ? speed.games / speed.wallSeconds : 0}};
    // Groups in the order the settings list modes and bots.
    Json groups = Json::array();
    for (const auto& mode : settings["modes"]) {
        // The mode is the outer loop, so the groups of one bot appear in the order of the modes.
        // HeadlineTable needs this to compare a mode with the one before it.
        for (const auto& bot : settings["bots"]) {
            // Holds pointers into games, so no record is copied. A pair without any games still
            // gets a group, with 0 games and a spread of zeros.
            std::vector<const bots::GameRecord*> mine;
            for (const auto& g : games)
                if (g.mode == mode.get<std::string>() && g.bot == bot.get<std::string>())
                    mine.push_back(&g);
            Json group;
            group["mode"] = mode;
            group["bot"] = bot;
            group["games"] = mine.size();
            Json figures;
            for (const Figure& f : Figures()) {
                std::vector<double> values;
                for (const auto* g : mine) values.push_back(f.of(*g));
                const Spread s = SpreadOf(values);
                figures[f.key] = {{"p5", s.p5},   {"q1", s.q1},    {"median", s.median},
                                  {"q3", s.q3},   {"p95", s.p95},  {"min", s.min},
                                  {"max", s.max}, {"mean", s.mean}};
            }
            group["figures"] = std::move(figures);
            std::map<std::string, int> ends;
            std::vector<int> columns;
            std::map<int, int> afterRows;
            int errors = 0;
            for (const auto* g : mine) {
                ++ends[g->end];
                // Counts games that had at least one error, not the errors themselves.
                errors += g->errors ? 1 : 0;
                // The columns and row counts below describe only games that ended in game over;
                // other endings are counted in ends and nowhere else.
                if (g->end != "gameOver") continue;
                ++afterRows[g->endRows];
                for (int c : g->endColumns) {
                    // Grows the list just far enough: column 4 in an empty list makes five
                    // entries, with 0 to 3 holding zero. A later, lower column needs no growth.
                    if (c >= static_cast<int>(columns.size()))
                        columns.resize(static_cast<std::size_t>(c) + 1, 0);
                    ++columns[static_cast<std::size_t>(c)];
                }
            }
            group["ends"] = ends;
            // How many ended games had a tile in each column of the top row.
            group["endColumns"] = columns;
            Json rows = Json::array();
            // Each entry is a pair of rows and games, so 3 games that ended after 12 rows give
            // [12, 3]. The map keeps the pairs sorted by rows.
            for (const auto& [n, count] : afterRows) rows.push_back({n, count});
            group["endAfterRows"] = std::move(rows);
            group["gamesWithErrors"] = errors;
            groups.push_back(std::move(group));
        }
    }
    report["groups"] = std::move(groups);
    Json all = Json::array();
    // The records keep the order of the input and include games whose mode or bot matches no
    // group.
    for (const auto& g : games) all.push_back(bots::ToJson(g));
    report["games"] = std::move(all);
    return report;
}

std::string HeadlineTable(const Json& report) {
    std::string out;
    char line[256];
    std::snprintf(line, sizeof line, "%-10s %-14s %6s %10s %10s %9s %8s  %s\n", "bot", "mode",
                  "games", "median s", "median pts", "best tile", "mean 16s", "vs mode before");
    out += line;
    for (const auto& bot : report["settings"]["bots"]) {
        // Points to this bot's previous group inside the report and starts as null for each bot,
        // so its first mode has nothing to compare with and shows "-".
        const Json* before = nullptr;
        for (const auto& g : report["groups"]) {
            if (g["bot"] != bot) continue;
            const auto& f = g["figures"];
            std::string verdict = "-";
            if (before) {
                const bool shorter = f["seconds"]["median"].get<double>() <
                                     (*before)["figures"]["seconds"]["median"].get<double>();
                const bool lower = f["score"]["median"].get<double>() <
                                   (*before)["figures"]["score"]["median"].get<double>();
                // Only strictly smaller medians count, so a tie is not harder. Going from 150 s
                // and 2800 points to 120 s and 3000 points is shorter but not lower, which gives
                // "mixed".
                verdict = shorter && lower ? "harder" : shorter || lower ? "mixed" : "NOT harder";
            }
            std::snprintf(line, sizeof line, "%-10s %-14s %6d %10.0f %10.0f %9.1f %8.1f  %s\n",
                          bot.get<std::string>().c_str(), g["mode"].get<std::string>().c_str(),
                          g["games"].get<int>(), f["seconds"]["median"].get<double>(),
                          f["score"]["median"].get<double>(), f["bestTile"]["median"].get<double>(),
                          f["sixteens"]["mean"].get<double>(), verdict.c_str());
            out += line;
            before = &g;
        }
    }
    return out;
}

}  // namespace tilerise::balance
