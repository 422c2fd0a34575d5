/*
 * Builds the whole game from its settings and options, runs it frame by frame and takes it down
 * again. The constructor creates the parts in order of need, handing references to earlier ones on
 * to later ones. A full frame is Update, which moves the clock, hands out input and runs the parts
 * and routines, followed by EndOfFrame, which cleans up, saves and resets the input. IdleFrame and
 * PassRestFrames are shorter ways through time under a manual clock while nothing but timers runs;
 * they rely on restKnown_, which IdleFrame sets and a full frame clears.
 */
#include "app/Game.h"

#include <algorithm>
#include <bit>

#include "engine/BackgroundWriter.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "screens/AboutUsRegion.h"
#include "screens/Caption.h"
#include "state/SaveManager.h"

namespace tilerise {

std::optional<BoardSettings> Game::LoadBoardSettings(const std::filesystem::path& contentFolder,
                                                     std::string& error) {
    return BoardSettings::Load(contentFolder / "board.json", error);
}

std::optional<BoosterSettings> Game::LoadBoosterSettings(const std::filesystem::path& contentFolder,
                                                         std::string& error) {
    return BoosterSettings::Load(contentFolder / "boosters.json", error);
}

// One seed starts three separate sequences, so the same seed repeats all of them and a draw from
// one never shifts another. The order of the body matters: most parts take references to objects
// made above them, so moving a line up can dereference an empty pointer.
Game::Game(const BoardSettings& settings, const GameOptions& options)
    : ruleRandom_(options.seed),
      // Effects draw from their own sequence, so they can never change an outcome.
      looksRandom_(options.seed ^ 0x9E3779B9u),
      missionRandom_(options.seed ^ 0x85EBCA6Bu) {
    local_ = std::make_unique<Local>();
    local_->sceneLabels = [] { return Caption::All(); };
    if (options.language) {
        local_->debug = true;
        local_->debugLang = *options.language;
    }
    // The start language's translations are read from the file when the first frame's texts
    // are translated (local_->Start below).
    // Content read beforehand serves only the folder it was read from.
    const GameContent* content = nullptr;
    // Paths are compared as written, so another spelling of the same folder does not match and the
    // files are read afresh. The pointer is borrowed from the options and used only during
    // construction.
    if (options.content && !options.contentFolder.empty() &&
        options.content->folder == options.contentFolder)
        content = options.content.get();
    // Each language's part of the file, as the build wrote it.
    if (!options.contentFolder.empty()) local_->languageFolder = TILERISE_LANGUAGE_DIR;
    if (content && content->translations)
        local_->UseReading((options.contentFolder / "translations.json").string(),
                           content->translations);
    else if (!options.contentFolder.empty())
        local_->LoadJsonData((options.contentFolder / "translations.json").string());
    // clock_ owns the clock, while realClock_ and manualClock_ are plain views of it. Just one of
    // them is set, and the rest of the code tests manualClock_ to learn whether time is stepped by
    // hand.
    if (options.realClock) {
        auto real = std::make_unique<engine::RealClock>();
        realClock_ = real.get();
        clock_ = std::move(real);
    } else {
        auto manual = std::make_unique<engine::ManualClock>();
        manualClock_ = manual.get();
        clock_ = std::move(manual);
    }
    // A wall clock given in the options wins and stays the caller's, who must keep it alive as
    // long as the game. Otherwise real time uses the system's clock, and a manual game clock gets
    // a wall clock that follows it from wallStart_. Only that last case sets followingWallClock_.
    if (options.wallClock) {
        wallClock_ = options.wallClock;
    } else if (options.realClock) {
        ownWallClock_ = std::make_unique<engine::SystemWallClock>();
    } else {
        auto following = std::make_unique<engine::ManualWallClock>();
        followingWallClock_ = following.get();
        wallStart_ = following->UtcNow();
        ownWallClock_ = std::move(following);
    }
    if (ownWallClock_) wallClock_ = ownWallClock_.get();
    scheduler_ = std::make_unique<engine::RoutineScheduler>(*clock_);
    // A new save record takes its creation moment from the wall clock.
    saveSession_ = std::make_unique<SaveSession>(options.dataFolder, wallClock_);
    preferences_ =
        std::make_unique<engine::PreferenceStore>(engine::DataFolder() / "preferences.json");
    host_ = std::make_unique<HostPlay>(options.host, options.contentFolder,
                                       HostPlay::Services{*wallClock_, *preferences_, input_});
    resourceBucket_ = std::make_unique<ResourceBucket>(settings.tileColors);
    themeManager_ = std::make_unique<ThemeManager>();
    if (!options.contentFolder.empty() && options.themes) {
        std::string error;
        std::optional<ThemeData> themes =
            ThemeData::Load(options.contentFolder / "themes.json", &error);
        // A bad element is left out and named; the others still follow the theme.
        if (!error.empty()) engine::Log::Error(error);
        if (themes) themeData_ = std::move(*themes);
    }
    camera_.backgroundColor = engine::Color::FromRgb8(43, 45, 66);
    particleFollower_.OnEnable();
    worldThemes_.push_back(
        std::make_unique<ThemedCamera>(camera_, ThemeData::Get(themeData_.cameras, "Background")));
    worldThemes_.push_back(std::make_unique<ThemedSpriteRenderer>(
        boardLook_, ThemeData::Get(themeData_.spriteRenderers, "Board")));
    worldThemes_.push_back(std::make_unique<ThemedSpriteRenderer>(
        emptyCellLook_, ThemeData::Get(themeData_.spriteRenderers, "EmptyCell")));
    worldThemes_.push_back(std::make_unique<ThemedSpriteRenderer>(
        jointLook_, ThemeData::Get(themeData_.spriteRenderers, "Joint")));
    worldThemes_.push_back(std::make_unique<ThemedParticleSystem>(
        std::vector<ParticleColorRange*>{&confettiColours_},
        ThemeData::Get(themeData_.particleSystems, "Confetti")));
    for (auto& element : worldThemes_) {
        // An element with no list keeps its look; one that has a list listens for changes.
        element->OnEnable();
        element->Start();
    }
    soundControl_ = std::make_unique<SoundControl>(*scheduler_);
    hapticBridge_ = std::make_unique<HapticBridge>(*clock_);
    scoresRegion_ = std::make_unique<ScoresRegion>(*scheduler_, preferences_.get());
    mainUI_ = std::make_unique<MainUI>();
    mainUI_->scoresRegion = scoresRegion_.get();
    confettiCannon_ = std::make_unique<ConfettiCannon>();
    countdownRegion_ = std::make_unique<CountdownRegion>(*scheduler_);
    // The save record has to be loaded before BuildMissions, which reads it to decide whether the
    // Challenge level is unlocked.
    SaveManager::LoadSave();
    // The start screen, the popup page, the routes and the rewards dereference missions_ or
    // achievements_ further down, so both must exist from here on, even when their files could not
    // be read.
    BuildMissions(options.contentFolder, content);
    inputBridge_ = std::make_unique<InputBridge>(input_, camera_, *clock_);
    board_ = std::make_unique<Board>(BoardServices{*clock_, *scheduler_, input_, camera_,
                                                   ruleRandom_, &saveRecords_, preferences_.get()},
                                     settings);
    board_->developmentKeys = options.developmentKeys;
    upgradeControl_ = std::make_unique<UpgradeControl>(*board_, *clock_, input_, options.boosters);
    levelsControl_ = std::make_unique<LevelsControl>(
        LevelsControl::Services{*board_, *upgradeControl_, *scheduler_});
    boosterBar_ = std::make_unique<BoosterBar>(ui_, BoosterBar::DefaultRect(ui_.Width()),
                                               *scheduler_, *upgradeControl_);
    cellLooks_ = std::make_unique<CellLooks>(*scheduler_, ThemeData::Get(themeData_.cells, "Tile"),
                                             board_->cellMoveSpeed);
    // The screens go on top of the interface in this order: the start screen with its consent
    // page, then the popup page, which must cover both.
    gameUI_ = std::make_unique<GameUI>(ui_.Root());
    mainUI_->BuildButtons(*gameUI_->cGroup);
    splashScreen_ =
        std::make_unique<SplashScreenUI>(*scheduler_, ui_.Root(), *missions_, *achievements_);
    popupPage_ = std::make_unique<PopupPage>(*clock_, *scheduler_, ui_.Root());
    popupPage_->BuildMissionLists(*missions_, *achievements_);
    countdownRegion_->Build(ui_.Root());
    celebrations_ = std::make_unique<Celebrations>(*board_, *cellLooks_, *popupPage_,
                                                   *scoresRegion_, *scheduler_);
    flow_ = std::make_unique<GameFlow>(*board_, *popupPage_, *mainUI_, *countdownRegion_,
                                       *upgradeControl_, splashScreen_.get());
    routes_ = std::make_unique<OutcomeRoutes>(
        *board_, *upgradeControl_,
        OutcomeRoutes::Listeners{*scoresRegion_, *mainUI_, *popupPage_, *soundControl_,
                                 *levelsControl_, *missions_, *achievements_});
    if (!options.contentFolder.empty()) {
        std::string error;
        // Load gives back links even when it reports an error, so the error is logged and whatever
        // was returned is still applied.
        const ScreenLinks links = ScreenLinks::Load(options.contentFolder / "links.json", error);
        if (!error.empty()) engine::Log::Error(error);
        splashScreen_->SetAgreementLinks(links.agreement);
        popupPage_->aboutUsRegion->SetLinks(links.aboutUs);
    }
    daily_ = std::make_unique<DailyPlay>(
        options.contentFolder,
        DailyPlay::Services{*wallClock_, *preferences_, *scheduler_, *upgradeControl_, *board_,
                            *popupPage_, *splashScreen_});
    tutorial_ = std::make_unique<TutorialPlay>(TutorialPlay::Services{
        ui_, *scheduler_, *board_, *upgradeControl_, *popupPage_, *gameUI_, *boosterBar_,
        *splashScreen_, [this](engine::Vec2 world) { return WorldToUi(world); },
        [this] { return ViewChanges(); }});
    rewards_ = std::make_unique<RewardPlay>(
        options.contentFolder, options.levels,
        RewardPlay::Services{*board_, *levelsControl_, *popupPage_, *mainUI_, *missions_});
    if (engine::ui::Node* startButtons = splashScreen_->cGroup->Find("SplashScreenUI.Buttons"))
        host_->BindScreens(*startButtons);
    // Binding is handed the root of the interface, so it runs after the screens above have been
    // added to it.
    themedScreens_.Bind(ui_.Root(), themeData_);
    tutorial_->UI().sliderThemes = themedScreens_.SliderBackground("TutorialUI.sliderThemes");
    board_->Start();
    host_->Start();
    // The first frame's starts: texts translated, the page hidden, the consent page waiting.
    if (!options.contentFolder.empty()) local_->Start();
    popupPage_->Start();
    tutorial_->Start();
    if (options.fromStart)
        splashScreen_->Start(local_.get());
    else
        splashScreen_->HideForDirectStart();
}

Game::~Game() {
    // Reverse of creation; the scheduler and clock go last, after everything that runs on them.
    rewards_.reset();
    daily_.reset();
    themedScreens_.Clear();
    tutorial_.reset();
    routes_.reset();
    flow_.reset();
    celebrations_.reset();
    popupPage_.reset();
    splashScreen_.reset();
    local_.reset();
    gameUI_.reset();
    cellLooks_.reset();
    boosterBar_.reset();
    levelsControl_.reset();
    upgradeControl_.reset();
    board_.reset();
    inputBridge_.reset();
    achievements_.reset();
    missions_.reset();
    countdownRegion_.reset();
    confettiCannon_.reset();
    mainUI_.reset();
    scoresRegion_.reset();
    hapticBridge_.reset();
    soundControl_.reset();
    worldThemes_.clear();
    themeManager_.reset();
    resourceBucket_.reset();
    host_.reset();
    // The parts that were given the store are gone by now, so nothing changes it after this save.
    // The flush has to follow it, or the last save could still be waiting when the game ends.
    if (preferences_) preferences_->SaveIfChanged();
    // Quitting is a hard flush point: everything handed over reaches the disk (bounded).
    engine::BackgroundWriter::FlushAll();
    preferences_.reset();
    saveSession_.reset();
}

// Gives the themed sprite only if the "Tile" element has a list, a theme is found in it, that
// theme uses sprites and it has one for this value. A miss at any of these steps falls through to
// the resource bucket's colour for the value, paired with white.
TileSprite Game::TileLook(int value) const {
    const auto themes = themeData_.cells.find("Tile");
    if (themes != themeData_.cells.end()) {
        const ThemedCell::CellTheme* theme =
            CustomExtensions::TargetOrAny(themes->second, ThemeManager::CurrentThemeType, true);
        if (theme && theme->useSprite) {
            if (const TileSprite* look = theme->GetSprite(value)) return *look;
        }
    }
    return {ResourceBucket::GetTileColor(value), engine::Color::White()};
}

// Jumps add up: two calls with 60 put the wall clock 120 seconds ahead of the game clock's course.
// The clock itself is set at the next FollowWallClock, not here. Returns false, changing nothing,
// when the wall clock does not follow the game's.
bool Game::JumpWallClock(double seconds) {
    if (!followingWallClock_) return false;
    wallJumped_ +=
        std::chrono::round<engine::WallClock::Duration>(std::chrono::duration<double>(seconds));
    return true;
}

void Game::Frame(double dt) {
    Update(dt);
    EndOfFrame();
}

// The game clock moves first because FollowWallClock reads its time. With a real clock dt is not
// used.
void Game::Tick(double dt) {
    if (manualClock_) manualClock_->Tick(dt);
    if (realClock_) realClock_->Tick();
    FollowWallClock();
}

// The time is worked out afresh from the start, the jumps and the game time, not added to frame by
// frame, so rounding does not pile up. With a jump of 3600 and a game time of 12.5, the clock
// reads 3612.5 seconds after wallStart_.
void Game::FollowWallClock() {
    if (!followingWallClock_) return;
    const std::chrono::duration<double> sinceStart(clock_->Time());
    followingWallClock_->SetUtc(wallStart_ + wallJumped_ +
                                std::chrono::round<engine::WallClock::Duration>(sinceStart));
}

// Returns a number that grows when the camera or the interface's placement differs from the last
// call, so a caller can compare numbers instead of positions. Changes are noticed only on a call:
// two between calls count as one, and a change that was undone counts as none. Comparing bits
// makes a NaN equal to itself, which a float comparison would report as a change every time.
std::uint64_t Game::ViewChanges() {
    const auto bits = [](float value) { return std::bit_cast<std::uint32_t>(value); };
    const View now{
        bits(camera_.position.x), bits(camera_.position.y), bits(camera_.orthographicSize),
        bits(uiPixelsPerUnit),    bits(uiOrigin.x),         bits(uiOrigin.y),
        camera_.pixelWidth,       camera_.pixelHeight};
    if (now != view_) {
        view_ = now;
        ++viewChanges_;
    }
    return viewChanges_;
}

// The later steps are given the clock's DeltaTime instead of dt, because dt means nothing to a
// real clock. A new press is handed out before the board updates, and the routines run last, after
// every part has moved on.
void Game::Update(double dt) {
    restKnown_ = false;
    engine::BackgroundWriter::BeginFrame();
    Tick(dt);
    DispatchPress();
    inputBridge_->DoubleClickUpdate();
    host_->Update(clock_->DeltaTime());
    board_->Update();
    upgradeControl_->Update();
    DispatchPointerToInterface();
    popupPage_->Update(clock_->DeltaTime());
    splashScreen_->Update(clock_->DeltaTime());
    tutorial_->Update(clock_->DeltaTime());
    board_->UpdateCells();
    cellLooks_->Update();
    scheduler_->Update();
}

// True when a frame of dt would change nothing but timers. One pressed or held button, touch or
// key is enough to say no, and so is a part that is still moving. A real clock never counts as at
// rest.
bool Game::AtRest(double dt) {
    if (!manualClock_) return false;
    const engine::InputSnapshot& in = input_.Current();
    if (in.mouseDown || in.mouseHeld || in.mouseUp || !in.touches.empty() || !in.keysDown.empty() ||
        ui_.Pressed())
        return false;
    return board_->AtRest() && board_->RowTimerOnlyCounts(static_cast<float>(dt)) &&
           upgradeControl_->AtRest() && popupPage_->AtRest() && splashScreen_->AtRest() &&
           tutorial_->AtRest() && cellLooks_->AtRest();
}

void Game::IdleFrame(double dt) {
    // What stays at rest stays so until a full frame runs; only the row timer counts on.
    if (restKnown_ ? !board_->RowTimerOnlyCounts(static_cast<float>(dt)) : !AtRest(dt)) {
        Frame(dt);
        return;
    }
    restKnown_ = true;
    ++shortFrames_;
    // Update's steps in its order, without those that would find nothing to do.
    Tick(dt);
    host_->Update(clock_->DeltaTime());
    board_->ControlRowTimer();
    upgradeControl_->Update();
    // At rest the page only counts on the pulse of a claimable mission's row.
    popupPage_->Update(clock_->DeltaTime());
    splashScreen_->Update(clock_->DeltaTime());
    // With no routine due the frame ends here without EndOfFrame, so a preference changed by the
    // steps above is saved at the next frame that ends in full.
    if (!scheduler_->AnyDue()) return;
    // A routine wakes: it may change anything, so the frame ends in full and the next looks
    // again.
    restKnown_ = false;
    scheduler_->Update();
    EndOfFrame();
}

// Passes up to most rest frames in one go and returns how many; 0 means the caller has to run the
// next frame itself. An IdleFrame must have found the game at rest first. wallBase is the wall
// time that belongs to game time zero, and a following wall clock replaces it with its own.
std::uint64_t Game::PassRestFrames(double dt, std::uint64_t most,
                                   std::optional<engine::WallClock::UtcTime> wallBase) {
    if (!restKnown_ || !manualClock_) return 0;
    const engine::RoutineWakes wakes = scheduler_->Wakes();
    // Without known wake times, or with a routine waiting on some other wall clock, it cannot be
    // told how many frames are free of wakes.
    if (!wakes.known || (wakes.wall && wakes.wall != wallClock_)) return 0;
    if (followingWallClock_) wallBase = wallStart_ + wallJumped_;
    // The frames before the first at which a routine wakes, with the clock's own sums.
    const double start = clock_->Time();
    std::uint64_t frames = 0;
    double last = start;
    // From time 10 with dt 0.25 and a wake at 11, the times 10.25, 10.5 and 10.75 pass and 11
    // breaks off, so frames is 3 and last is 10.75. The small margin makes a sum that falls just
    // short of the wake time through rounding count as reaching it.
    for (double t = start; frames < most; ++frames) {
        t += dt;
        if (t + 1e-9 >= wakes.time) break;
        last = t;
    }
    if (wakes.wall && frames > 0) {
        const auto wallAt = [&](double t) {
            return wallBase ? *wallBase + std::chrono::round<engine::WallClock::Duration>(
                                              std::chrono::duration<double>(t))
                            : wallClock_->UtcNow();
        };
        // The wall clock's reading only grows with the game clock's: when the first frame's and
        // the last one's lie in the span, so do all between. Otherwise the first frame out of
        // it is looked for one by one.
        if (wallAt(start + dt) < wakes.wallFrom || wallAt(last) >= wakes.wallUntil) {
            // The span includes wallFrom and excludes wallUntil. If it ends 2 seconds after the
            // start and dt is 0.5, the frames at 0.5, 1 and 1.5 are kept and the one at 2 is not.
            // A first frame already outside leaves frames at 0.
            const std::uint64_t upTo = frames;
            frames = 0;
            for (double t = start; frames < upTo; ++frames) {
                t += dt;
                const engine::WallClock::UtcTime wall = wallAt(t);
                if (wall < wakes.wallFrom || wall >= wakes.wallUntil) break;
            }
        }
    }
    // Of those, the ones in which the row timer only counts; IdleFrame's other steps repeat
    // what the first frame at rest did.
    const float step = static_cast<float>(dt);
    // The row timer may allow fewer frames than were asked for. Its answer replaces the count
    // before anything else moves, so the clocks, the host and the popup page all advance by the
    // same number.
    frames = board_->CountRowTimer(step, frames);
    if (frames == 0) return 0;
    shortFrames_ += frames;
    manualClock_->Tick(dt, frames);
    FollowWallClock();
    host_->CountFrames(step, frames);
    popupPage_->CountRestFrames(step, frames);
    return frames;
}

// Preferences are saved after the end-of-frame routines and the clean-up, so changes made by those
// are part of this frame's save. The input is reset last, which lets everything before it still
// see this frame's presses.
void Game::EndOfFrame() {
    scheduler_->UpdateEndOfFrame();
    board_->CollectDestroyedObjects();
    cellLooks_->EndOfFrame();
    preferences_->SaveIfChanged();
    engine::BackgroundWriter::EndFrame();
    // Failed writes are logged here, on the game's thread.
    engine::BackgroundWriter::ReportAll();
    input_.BeginFrame();
}

// Offers a new press to the interface, then to pressHandler, then to the tile drawn there; the
// first to take it ends the search. With an origin of (0, 100) and 2 pixels per unit, pixel (200,
// 500) is interface point (100, 200). While the scale is 0 the interface is passed over, which
// also avoids dividing by it.
void Game::DispatchPress() {
    const std::optional<engine::Vec2> pixel = input_.Current().PressedAt();
    if (!pixel) return;
    if (uiPixelsPerUnit > 0.0f && ui_.PointerDown((*pixel - uiOrigin) / uiPixelsPerUnit)) return;
    const engine::Vec2 world = camera_.ScreenToWorld(*pixel);
    if (pressHandler && pressHandler(world)) return;
    // The press goes to the tile's picture under the finger, not to the grid place beneath it.
    if (Cell* cell = board_->CellDrawnAt(world)) cell->OnPointerDown();
}

// Carries on a press the interface already holds. The mouse comes first, and the first touch is
// used only when no mouse button is active; further touches are ignored. What is neither an end
// nor a cancel is passed on as a move, even if the pointer stood still.
void Game::DispatchPointerToInterface() {
    if (!ui_.Pressed() || uiPixelsPerUnit <= 0.0f) return;
    const engine::InputSnapshot& s = input_.Current();
    engine::Vec2 pixel = s.mousePosition;
    bool up = s.mouseUp, cancel = false;
    if (!(s.mouseDown || s.mouseHeld || s.mouseUp) && !s.touches.empty()) {
        const engine::Touch& touch = s.touches.front();
        pixel = touch.position;
        up = touch.phase == engine::TouchPhase::Ended;
        cancel = touch.phase == engine::TouchPhase::Canceled;
    }
    const engine::Vec2 point = (pixel - uiOrigin) / uiPixelsPerUnit;
    if (cancel)
        ui_.PointerCancel();
    else if (up)
        ui_.PointerUp(point);
    else
        ui_.PointerMove(point);
}

void Game::OnApplicationPause(bool pause) {
    flow_->OnApplicationPause(pause);
    host_->OnApplicationPause(pause);
    // The app may never come back from the background: a hard flush point.
    if (!pause) return;
    // Play time is counted before the save and the save comes before the flush, so the time up to
    // this pause is included in what reaches the disk.
    achievements_->CountPlayTime(true);
    preferences_->SaveIfChanged();
    engine::BackgroundWriter::FlushAll();
}

// Keeps the same order as a pause: the flow reacts, play time is counted, preferences are saved,
// and the flush comes last to carry all of it to the disk.
void Game::OnApplicationQuit() {
    flow_->OnApplicationQuit();
    achievements_->CountPlayTime(false);
    preferences_->Save();
    engine::BackgroundWriter::FlushAll();
}

// Takes missions and achievements from content read beforehand, or else from their files. Content
// keeps the error text of its own reading, so a failure is logged the same way on both paths.
// Without a folder both stay empty and nothing is logged. The two regions are created in every
// case, with empty data if need be, because other parts hold references to them.
void Game::BuildMissions(const std::filesystem::path& contentFolder, const GameContent* content) {
    std::optional<DailyMissionData> missions;
    std::optional<AchievementData> achievements;
    if (!contentFolder.empty()) {
        std::string missionsError, achievementsError;
        if (content) {
            missions = content->missions;
            missionsError = content->missionsError;
            achievements = content->achievements;
            achievementsError = content->achievementsError;
        } else {
            missions = DailyMissionData::Load(contentFolder / "missions.json", missionsError);
            achievements =
                AchievementData::Load(contentFolder / "achievements.json", achievementsError);
        }
        if (!missions)
            engine::Log::Error(missionsError + "; the game goes on without daily missions");
        if (!achievements)
            engine::Log::Error(achievementsError + "; the game goes on without achievements");
    }
    missions_ = std::make_unique<DailyMissionRegion>(std::move(missions), *preferences_,
                                                     *wallClock_, missionRandom_);
    const GameSave& save = SaveManager::LoadedSave();
    missions_->Init(SplashScreenUI::IsUnlock(GameBoardLevel::Challenge, save.totalMaxCount,
                                             save.NormaltotalAds, save.HardtotalAds,
                                             save.ChallengetotalAds));
    achievements_ =
        std::make_unique<AchievementRegion>(std::move(achievements), *preferences_, *clock_);
    achievements_->Init();
}

}  // namespace tilerise
