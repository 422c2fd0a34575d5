#include "SimRun.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <span>

#include "BotGame.h"
#include "SimAdsHost.h"
#include "SimDriver.h"
#include "app/Game.h"
#include "app/InputScriptPlayer.h"
#include "engine/BackgroundWriter.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "engine/ui/Label.h"
#include "progress/LevelsData.h"
#include "screens/DailyBonusRegion.h"
#include "screens/PopupPageRegion.h"
#include "screens/SplashScreenUI.h"
#include "state/GameSaveJson.h"
#include "state/SaveManager.h"

namespace tilerise::sim {

namespace {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Carries the text for the user up to RunSim. It does not derive from std::exception, so it needs
// its own catch clause there.
struct BadInput {
    std::string message;
};

// Removes the default data folder when the run ends. Its writes need not outlive a power cut
// meanwhile, and unless the run watches them they wait for a flush point.
struct TempFolder {
    fs::path path;
    bool durable = engine::DurableWrites();
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
        engine::SetDurableWrites(durable);
        engine::BackgroundWriter::HoldWritesUntilFlush(false);
    }
};

// The throwaway data folders go in memory where the system has a folder for that: their
// writes wait for the run's end, but making the folder, the last writes and taking it away
// again cost a disk's folder work for every run (a few tenths of a millisecond of CPU, and
// waiting on top, against a temporary folder on a disk).
fs::path ScratchFolder() {
    std::error_code ec;
    const fs::path shm = "/dev/shm";
    if (fs::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0) return shm;
    return fs::temp_directory_path();
}

fs::path MakeTempFolder(const fs::path& under) {
    std::random_device rd;
    const fs::path base = under.empty() ? ScratchFolder() : under;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path p = base / ("tilerise-sim-" + std::to_string(rd()));
        std::error_code ec;
        if (fs::create_directories(p, ec)) return p;
    }
    throw BadInput{"cannot create a temporary data folder"};
}

// `what` is the kind of file as the message names it, such as "state" or "input"; a file that
// cannot be read ends the run through BadInput.
std::string ReadWhole(const std::string& file, const char* what) {
    std::string why;
    const auto text = engine::ReadFile(file, &why);
    if (!text) throw BadInput{std::string(what) + " file '" + file + "' cannot be read: " + why};
    return *text;
}

// Only the fields that belong to the event's kind are written. The ordered JSON type keeps them as
// inserted, so "t" comes first on the line.
Json TraceLine(double t, const BoardTraceEvent& e) {
    Json j;
    j["t"] = t;
    switch (e.kind) {
        case BoardTraceEvent::Kind::Merge:
            j["event"] = "merge";
            j["x"] = e.x;
            j["y"] = e.y;
            j["value"] = e.value;
            j["points"] = e.points;
            break;
        case BoardTraceEvent::Kind::Row:
            j["event"] = "row";
            break;
        case BoardTraceEvent::Kind::Penalty:
            j["event"] = "penalty";
            j["x"] = e.x;
            j["y"] = e.y;
            j["value"] = e.value;
            break;
        case BoardTraceEvent::Kind::MaxTile:
            j["event"] = "maxTile";
            j["x"] = e.x;
            j["y"] = e.y;
            break;
        case BoardTraceEvent::Kind::GameOverCheck:
            j["event"] = "gameOverCheck";
            j["revive"] = e.revive;
            break;
        case BoardTraceEvent::Kind::DeleteRow:
            j["event"] = "deleteRow";
            j["index"] = e.index;
            break;
    }
    return j;
}

// "2026-12-24T16:00:00Z"
std::string UtcIso(engine::WallClock::UtcTime moment) {
    using namespace std::chrono;
    // floor rounds towards the past, which keeps the time of day positive before 1970 too: one
    // second before the epoch gives day 1969-12-31 and a rest of 86399 s, written 23:59:59.
    const sys_days day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{floor<seconds>(moment) - day};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

// The time controller's values by key, and the daily bonus as its popup would open now.
void DumpDaily(Game& game, Json& j) {
    TimeController& timers = game.Daily().Timers();
    // The keys come from the controller's data lists, while the values are read through its
    // lookups by key, as the controller reports them now.
    Json ints = Json::object(), countdowns = Json::object();
    for (const DailyRefreshInt& e : timers.Data().intDailyRefreshes)
        ints[e.key] = timers.GetIntDailyRefresh(e.key)->Value();
    for (const Countdown& c : timers.Data().countdowns)
        countdowns[c.key] = timers.GetCountdown(c.key)->Value();
    j["timers"] = Json{{"ints", std::move(ints)}, {"countdowns", std::move(countdowns)}};
    const DailyBonus* bonus = game.Daily().Bonus();
    if (!bonus) {
        // Without a daily bonus the function ends here, so "dailyBonus" is null and the dump has
        // no "freeBoosters" key.
        j["dailyBonus"] = nullptr;
        return;
    }
    // The day number the popup would offer, 1 to 7, and the buttons it would show.
    const DailyBonusRegion& region = *game.Popups().dailyBonusRegion;
    j["dailyBonus"] = Json{{"streak", bonus->Streak()},
                           {"availableAt", UtcIso(bonus->AvailableAt())},
                           {"dayToClaim", bonus->PeekDayToClaimIndex() + 1},
                           {"buttons", Json{{"claim", region.ClaimButtonWouldShow()},
                                            {"double", region.DoubleButtonWouldShow()}}}};
    // The free-booster buttons of the pause popup: whether each can be pressed.
    Json free = Json::object();
    for (const auto& booster : game.Daily().VideoBoosters())
        if (booster) free[booster->GetKind().name] = booster->interactable.Value();
    j["freeBoosters"] = std::move(free);
}

// The tutorial: whether one runs and which, the row of its step table, the board's step counter,
// and the texts it shows (null while hidden).
void DumpTutorial(Game& game, Json& j) {
    const Tutorial& script = game.Tutorials().Script();
    const TutorialUI& ui = game.Tutorials().UI();
    // A text counts as shown only while both the whole tutorial UI and its own group are showing;
    // what a hidden label still holds comes out as null.
    auto shown = [&ui](const FadeableCGroup& group, const std::string& text) {
        return ui.IsShowing() && group.IsShowing() ? Json(text) : Json(nullptr);
    };
    j["tutorial"] =
        Json{{"running", script.Running()},
             {"kind", script.Running() ? Json(TutorialKindName(script.kind)) : Json(nullptr)},
             {"step", script.step},
             {"firsttutorialId", game.GetBoard().firsttutorialId},
             {"explanation", shown(*ui.explanationLabelGroup, ui.explanationlabel->text)},
             {"header", shown(*ui.headerLabelGroup, ui.headerLabel->text)},
             {"next", shown(*ui.nextBTNGroup, ui.nextBTNLabel->text)}};
}

// Today's missions by slot and the achievements by key, as the lists would show them.
void DumpMissions(Game& game, Json& j) {
    const DailyMissionRegion& missions = game.Missions();
    Json slots = Json::array();
    for (const DailyMissionInfor& m : missions.today.Infors)
        slots.push_back(Json{{"id", m.id},
                             {"desc", m.desc},
                             {"currValue", m.currValue},
                             {"targetValue", m.targetValue},
                             {"isComplete", m.isComplete},
                             {"isClaim", m.isClaim}});
    j["missions"] = std::move(slots);
    j["dailyType"] =
        missions.dailyType ? Json(UpgradeTypeName(*missions.dailyType)) : Json(nullptr);
    j["dailyMode"] = missions.dailyMode;
    Json achievements = Json::object();
    for (const AchievementInfor& a : game.Achievements().achievementInfors)
        achievements[a.key] = Json{{"tier", a.id},
                                   {"totalValue", a.totalValue},
                                   {"isComplete", a.Current().isComplete},
                                   {"isClaim", a.Current().isClaim}};
    j["achievements"] = std::move(achievements);
}

// Every label in sight under `node`, by node name: what the player reads on a popup.
void ShownLabels(const engine::ui::Node& node, Json& out) {
    // An inactive node hides its whole branch, so its children are not visited even when they are
    // active themselves.
    if (!node.active) return;
    // Labels are keyed by node name, so of two visible labels sharing a name the one visited later
    // replaces the earlier.
    if (const auto* label = dynamic_cast<const engine::ui::Label*>(&node);
        label && !label->text.empty())
        out[label->Name()] = label->text;
    for (const auto& child : node.Children()) ShownLabels(*child, out);
}

// The level ladder as the HUD shows it, the shop button's badge and the texts of the popup in
// view.
void DumpRewards(Game& game, Json& j) {
    const GameSave& save = SaveManager::LoadedSave();
    const MainUI& hud = game.HUD();
    // Index and score are taken from the loaded save, progress and label from the HUD, so a reader
    // of the dump can compare the two.
    j["levels"] = Json{{"index", save.CurrentLevelIndex},
                       {"score", save.CurrentLevelScore},
                       {"progress", hud.levelProgressBar},
                       {"label", hud.levelNumberLabel}};
    j["shopBadge"] = game.Splash().ShopBadgeShown();
    // With no popup in view the object stays empty, and "popupLabels" is written as {} and not as
    // null.
    Json labels = Json::object();
    if (const PopupPageRegion* region = game.Popups().ShownRegion())
        ShownLabels(*region->cGroup, labels);
    j["popupLabels"] = std::move(labels);
}

Json Dump(Game& game, std::uint64_t frames, const engine::LogCapture& log) {
    Board& board = game.GetBoard();
    // Room for every member below: an object that grows copies the members it holds (the
    // snapshot and the save record among them).
    Json j = Json::object();
    j.get_ref<Json::object_t&>().reserve(32);
    j["time"] = game.GetClock().Time();
    j["frames"] = frames;
    j["mode"] = GameBoardLevelName(board.BoardLevel);
    j["isPaused"] = board.IsPaused();
    j["score"] = board.CurrentScore;
    j["currentBestTile"] = board.currentBestTile;
    j["currentMaxCount"] = board.currentMaxCount;
    j["timeUntilNewRow"] = board.timeUntilNewRow;
    j["reviveCount"] = board.ReviveCount;
    const std::string popup = game.Popups().ShownRegionTypeName();
    j["popup"] = popup.empty() ? Json(nullptr) : Json(popup);
    DumpRewards(game, j);
    j["splash"] = game.Splash().Showing();
    Json rows = Json::array();
    for (int y = 0; y < board.gridHeight; ++y) {
        Json row = Json::array();
        for (int x = 0; x < board.gridWidth; ++x) {
            const Cell* c = board.cells[y][x];
            row.push_back(c ? c->Value : 0);
        }
        rows.push_back(std::move(row));
    }
    j["board"] = std::move(rows);
    // The grid place of the tile a held press is dragging.
    j["dragged"] =
        board.draggedCell
            ? Json::array({board.draggedCell->ArrayCoors.x, board.draggedCell->ArrayCoors.y})
            : Json(nullptr);
    j["state"] = GameSaveJson::ToJson(board.CreateStateFromCurrent());
    j["save"] = GameSaveJson::ToJson(SaveManager::LoadedSave());
    const UpgradeControl& boosters = game.Upgrades();
    j["boosters"] = Json{{"timeFrozen", boosters.TimeFrozen()},
                         {"timerFrozenFor", boosters.timerFrozenFor},
                         {"timerGoing", board.timerGoing},
                         {"changeCardStep", boosters.isChange2   ? 2
                                            : boosters.isChange1 ? 1
                                                                 : 0},
                         {"deleteRowLeftUntilCooldown", boosters.deleteRowLeftUntilCooldown}};
    DumpDaily(game, j);
    DumpTutorial(game, j);
    DumpMissions(game, j);
    // What the player heard and felt: sounds played (the switches respected) and haptic
    // moments given, by moment.
    const SoundControl& sound = game.Sound();
    j["sounds"] = Json{{"tileTaps", sound.tapCount - sound.clickCount},
                       {"buttonClicks", sound.clickCount},
                       {"merges", sound.combineCount}};
    Json haptics = Json::object();
    for (int m = 0; m < static_cast<int>(HapticMoment::Count); ++m)
        haptics[HapticMomentName(static_cast<HapticMoment>(m))] =
            game.Haptics().Count(static_cast<HapticMoment>(m));
    j["haptics"] = std::move(haptics);
    Json lines = Json::array();
    for (const auto& line : log.Lines())
        lines.push_back(Json{{"level", engine::LogLevelName(line.level)}, {"text", line.text}});
    j["log"] = std::move(lines);
    return j;
}

// With an endpoint set, the reports still queued get what one request may take to go out;
// what is left then is dropped when the game ends.
void DrainReports(Game& game, std::chrono::milliseconds bound) {
    ReportQueue* queue = game.Host().Queue();
    if (!queue) return;
    // The bound covers the wait for the whole queue, not for one report. The report log is flushed
    // afterwards whether or not the queue ran empty.
    if (!queue->WaitIdle(bound))
        engine::Log::Warning("Reports still pending after " + std::to_string(bound.count()) +
                             " ms are dropped");
    game.Host().Reports().FlushLog();
}

int Run(const SimArgs& args, std::ostream& out, const SimHooks* hooks) {
    engine::LogCapture log;

    std::string error;
    auto settings = Game::LoadBoardSettings(ContentFolder(), error);
    if (!settings) throw BadInput{error};
    // The ladder's rungs are set here, the board's tuning values on the board's settings.
    std::optional<std::vector<LevelsControl::LevelRequirement>> levels;
    for (const auto& [field, value] : args.sets) {
        if (field == "levels") {
            levels = LevelsData::ParseList(value, error);
            if (!levels) throw BadInput{"--set: " + error};
        } else if (!settings->Set(field, value, error)) {
            throw BadInput{"--set: " + error};
        }
    }
    if (!settings->Validate(error)) throw BadInput{"--set: " + error};

    std::optional<GameState> state;
    if (!args.stateFile.empty()) {
        const auto json = nlohmann::json::parse(ReadWhole(args.stateFile, "state"), nullptr, false);
        if (json.is_discarded() || !json.is_object())
            throw BadInput{"state file '" + args.stateFile + "' does not hold a JSON object"};
        state = GameSaveJson::StateFromJson(json);
    }
    std::vector<InputEvent> events;
    if (!args.inputFile.empty()) {
        auto parsed = ParseInputScript(ReadWhole(args.inputFile, "input"), error);
        if (!parsed) throw BadInput{"input file '" + args.inputFile + "' " + error};
        events = std::move(*parsed);
    }
    if (InputScriptPlayer::WallJumps(events) > 1e9)
        throw BadInput{"input file '" + args.inputFile +
                       "' advances the wall clock by more than 1000000000 seconds in all"};
    std::ofstream traceOut;
    if (!args.traceFile.empty()) {
        traceOut.open(args.traceFile, std::ios::binary | std::ios::trunc);
        if (!traceOut) throw BadInput{"trace file '" + args.traceFile + "' cannot be written"};
    }
    std::ofstream reportsOut;
    if (!args.reportsFile.empty()) {
        reportsOut.open(args.reportsFile, std::ios::binary | std::ios::trunc);
        if (!reportsOut)
            throw BadInput{"reports file '" + args.reportsFile + "' cannot be written"};
    }
    std::ofstream dumpFile;
    if (!args.dumpFile.empty() && args.dumpFile != "-") {
        dumpFile.open(args.dumpFile, std::ios::binary | std::ios::trunc);
        if (!dumpFile) throw BadInput{"dump file '" + args.dumpFile + "' cannot be written"};
    }

    TempFolder temp;
    fs::path dataFolder = args.dataDir;
    if (dataFolder.empty()) {
        temp.path = MakeTempFolder(hooks ? hooks->scratchFolder : fs::path());
        dataFolder = temp.path;
        engine::SetDurableWrites(false);
        engine::BackgroundWriter::HoldWritesUntilFlush(!(hooks && hooks->watchesWrites));
    } else {
        std::error_code ec;
        fs::create_directories(dataFolder, ec);
        if (!fs::is_directory(dataFolder))
            throw BadInput{"data folder '" + args.dataDir + "' cannot be created"};
    }

    // The wall clock moves with the game clock, plus every jump of the script.
    engine::ManualWallClock wallClock(args.now, args.utcOffset);
    GameOptions options;
    options.wallClock = &wallClock;
    options.dataFolder = dataFolder;
    auto boosterSettings = Game::LoadBoosterSettings(ContentFolder(), error);
    if (!boosterSettings) throw BadInput{error};
    options.boosters = *boosterSettings;
    options.seed = args.seed;
    options.developmentKeys = true;
    options.contentFolder = ContentFolder();
    options.fromStart = args.fromStart;
    options.levels = levels;
    // Nothing a run gives (dump, trace, record, checks) looks at the themes.
    options.themes = false;
    if (hooks) options.content = hooks->content;
    // Reports as the desktop game makes them: from the environment or the data folder's
    // settings; sent only when an endpoint is set.
    options.host.reports = ReportSettings::Load(dataFolder);
    if (reportsOut.is_open()) {
        options.host.onReportQueued = [&reportsOut](const PendingReport& report) {
            reportsOut << Json{{"event", report.event},
                               {"body", report.body},
                               {"authorization", report.authorization}}
                              .dump()
                       << '\n';
        };
    }
    SimAdsHost adsHost;
    if (args.adsHost) options.host.ads = &adsHost;
    auto owned = std::make_unique<Game>(*settings, options);
    Game& game = *owned;
    Board& board = game.GetBoard();
    board.trace = [&](const BoardTraceEvent& e) {
        if (traceOut.is_open()) traceOut << TraceLine(game.GetClock().Time(), e).dump() << '\n';
    };
    if (args.stock >= 0) {
        UpgradeControl& upgrades = game.Upgrades();
        upgrades.SetPauseTimeLeft(args.stock);
        upgrades.SetWildCardLeft(args.stock);
        upgrades.SetDeleteRowLeft(args.stock);
        upgrades.SetChangeCardLeft(args.stock);
        upgrades.RefreshButtons();
    }
    if (!args.fromStart) {
        board.CreateNewGame(args.mode, false, state ? &*state : nullptr);
        board.UnPauseGame();
    }
    if (hooks && hooks->started) hooks->started(game);

    SimDriver driver(game, wallClock, args.dt, &adsHost);
    driver.everyFrame = args.everyFrame;
    // The notice is a hard flush point; the trace line says whether the records it names were
    // on the disk when it ended, and reaches the file at once.
    driver.onBackground = [&] {
        if (!traceOut.is_open()) return;
        traceOut << Json{{"t", game.GetClock().Time()},
                         {"event", "background"},
                         {"flushed", engine::BackgroundWriter::FlushAll()},
                         {"save", GameSaveJson::ToJson(SaveManager::LoadedSave())}}
                        .dump()
                 << '\n';
        traceOut.flush();
    };
    // A script naming no such node is refused before anything runs.
    if (const std::string missing = InputScriptPlayer::MissingNode(game, events); !missing.empty())
        throw BadInput{"input file '" + args.inputFile + "' names no interface node '" + missing +
                       "'"};
    auto keepGoing = [&] {
        return game.GetClock().Time() + SimDriver::Epsilon < args.seconds && !game.QuitRequested();
    };
    auto watched = [&] { return !hooks || !hooks->afterFrame || hooks->afterFrame(game); };
    std::vector<InputEvent> played;
    if (!args.bot.empty()) {
        // The bot's own choices follow the game's seed, so a seed replays the whole game.
        auto bot = bots::MakeBot(args.bot, args.seed * 2654435761u + 1u);
        bots::BotGame play(driver, *bot, args.seed,
                           (hooks && hooks->inputs) || !args.recordFile.empty());
        while (keepGoing() && play.Step(args.seconds) && watched()) {
        }
        if (hooks && hooks->record) {
            *hooks->record = play.Record();
            for (const auto& line : log.Lines()) {
                if (line.level != engine::LogLevel::Error) continue;
                if (hooks->record->errors++ == 0) hooks->record->firstError = line.text;
                hooks->record->errorLines.push_back(line.text);
            }
        }
        played = play.TakeInputs();
    } else {
        std::size_t next = 0;
        while (keepGoing()) {
            const std::size_t first = next;
            while (next < events.size() && driver.DueNextFrame(events[next].t)) ++next;
            std::string missing;
            if (!driver.Step(std::span(events).subspan(first, next - first), &missing))
                throw BadInput{"input file '" + args.inputFile + "' names no interface node '" +
                               missing + "'"};
            if (!watched()) break;
        }
        played.assign(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(next));
    }
    // The run ends as the app quits: the last play time is counted.
    game.OnApplicationQuit();
    if (hooks && hooks->inputs) *hooks->inputs = played;
    if (!args.recordFile.empty() &&
        !engine::WriteFileAtomic(args.recordFile, WriteInputScript(played)))
        throw BadInput{"record file '" + args.recordFile + "' cannot be written"};
    const std::uint64_t frames = driver.Frames();
    DrainReports(game, options.host.timeouts.totalTimeout);

    if (!args.dumpFile.empty()) {
        const std::string text = Dump(game, frames, log).dump(2) + "\n";
        if (args.dumpFile == "-")
            out << text;
        else
            dumpFile << text;
    }
    if (reportsOut.is_open() && !reportsOut.flush())
        throw BadInput{"reports file '" + args.reportsFile + "' could not be written"};
    if (traceOut.is_open() && !traceOut.flush())
        throw BadInput{"trace file '" + args.traceFile + "' could not be written"};
    if (dumpFile.is_open() && !dumpFile.flush())
        throw BadInput{"dump file '" + args.dumpFile + "' could not be written"};
    // Quitting put the game's records on the disk; the folder goes with the run.
    if (hooks && hooks->processEnds && !temp.path.empty()) static_cast<void>(owned.release());
    return 0;
}
}  // namespace

fs::path ContentFolder() {
    // The environment wins over the path built in at compile time; a variable set to an empty
    // string counts as not set.
    if (const char* env = std::getenv("TILERISE_CONTENT_DIR"); env && *env) return env;
    return TILERISE_CONTENT_DIR;
}

// By the time a message is printed, the exception has unwound Run, so the game and its temporary
// folder are already gone.
int RunSim(const SimArgs& args, std::ostream& out, std::ostream& err, const SimHooks* hooks) {
    try {
        return Run(args, out, hooks);
    } catch (const BadInput& bad) {
        err << "tilerise-sim: " << bad.message << '\n';
    } catch (const std::exception& e) {
        err << "tilerise-sim: " << e.what() << '\n';
    }
    return 2;
}

}  // namespace tilerise::sim
