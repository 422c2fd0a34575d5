#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/DailyPlay.h"
#include "app/GameContent.h"
#include "app/GameFlow.h"
#include "app/HostPlay.h"
#include "app/OutcomeRoutes.h"
#include "app/RewardPlay.h"
#include "app/TutorialPlay.h"
#include "board/Board.h"
#include "board/BoardSettings.h"
#include "board/InputBridge.h"
#include "boosters/BoosterSettings.h"
#include "boosters/UpgradeControl.h"
#include "bridges/AdsModify.h"
#include "bridges/UrlOpener.h"
#include "daily/AchievementRegion.h"
#include "daily/DailyMissionRegion.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/WallClock.h"
#include "engine/ui/UiTree.h"
#include "presentation/CellLooks.h"
#include "presentation/HapticBridge.h"
#include "presentation/Local.h"
#include "presentation/ParticleCamera.h"
#include "presentation/ResourceBucket.h"
#include "presentation/SoundControl.h"
#include "presentation/SpriteRenderer.h"
#include "presentation/ThemeData.h"
#include "presentation/ThemeManager.h"
#include "presentation/ThemedInterface.h"
#include "progress/LevelsControl.h"
#include "screens/BoosterBar.h"
#include "screens/Celebrations.h"
#include "screens/ConfettiCannon.h"
#include "screens/CountdownRegion.h"
#include "screens/GameUI.h"
#include "screens/MainUI.h"
#include "screens/PopupPage.h"
#include "screens/ScoresRegion.h"
#include "screens/SplashScreenUI.h"
#include "state/SaveRecords.h"
#include "state/SaveSession.h"

namespace tilerise {

struct GameOptions {
    // The persistent data folder (save file, preferences).
    std::filesystem::path dataFolder;
    // Where data/*.json lie (translations, links); empty leaves the texts untranslated and
    // the screens without links.
    std::filesystem::path contentFolder;
    // Begin at the consent page and the start screen, as a player does; otherwise both are
    // gone and the board is ready for a game at once (tests, tools, --mode).
    bool fromStart = false;
    // Plays in this language instead of the device's (a translator's check); missing
    // translations are then logged as warnings.
    std::optional<Local::Language> language;
    std::uint32_t seed = 1;
    // Keys A and L act on the board (tools and the game's --dev mode).
    bool developmentKeys = false;
    // Frames take the wall time since the previous one instead of the time they are given.
    bool realClock = false;
    // Where the game reads the date and time of day (not owned; its owner moves it). Null: the
    // device's clock with a real clock, otherwise one that starts at a fixed date and moves
    // with the game clock, so headless runs replay exactly.
    const engine::WallClock* wallClock = nullptr;
    // The boosters' tuning values (data/boosters.json).
    BoosterSettings boosters;
    // The host app's services and the event reports' settings; by default the desktop's
    // stand-ins, and reports that are built and sent nowhere.
    HostOptions host;
    // The level ladder's rungs instead of data/levels.json (tools try a ladder this way).
    std::optional<std::vector<LevelsControl::LevelRequirement>> levels;
    // Reads the themes (data/themes.json). A game nobody sees (a headless tool's) goes without
    // them: every element keeps the look it is built with, and nothing else changes.
    bool themes = true;
    // What `contentFolder` holds, read beforehand (a tool building game after game); null, or
    // read from another folder: the game reads the folder itself.
    std::shared_ptr<const GameContent> content;
};

// The composition root without a window: builds every component in a fixed order, wires
// them, runs frames, and destroys them in reverse. A window host fills the input before each
// frame, calls Update, draws, then calls EndOfFrame.
class Game {
  public:
    Game(const BoardSettings& settings, const GameOptions& options);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Reads data/board.json from the content folder; nullopt with `error` naming the file and
    // the field.
    static std::optional<BoardSettings> LoadBoardSettings(
        const std::filesystem::path& contentFolder, std::string& error);
    // Reads data/boosters.json from the content folder; nullopt with `error` naming the file
    // and the field.
    static std::optional<BoosterSettings> LoadBoosterSettings(
        const std::filesystem::path& contentFolder, std::string& error);

    // Update then EndOfFrame, for hosts that draw nothing.
    void Frame(double dt);
    // Advances the clock (by dt, or by the wall time with a real clock), dispatches a press
    // of this frame, runs the board's steps, the tiles and the frame routines.
    void Update(double dt);
    // End-of-frame routines and clean-up; the input's one-frame state is cleared for the next.
    void EndOfFrame();

    // A frame with no input, for headless tools (the window runs every frame in full). While
    // no tile, picture, screen or booster moves and no row or last-seconds tick is coming, it
    // runs only the steps that still change something (the clocks, the host's online time,
    // the row timer, the boosters', popup page's and start screen's steps, routines that are
    // due) and
    // passes over the rest, which would do nothing; otherwise it is Frame. Either way the
    // game comes out as Frame leaves it.
    void IdleFrame(double dt);
    // After an idle frame that passed over the steps at rest: up to `most` of the next idle
    // frames in one go, leaving the game as that many IdleFrame calls would, while they would
    // change nothing but the clocks and the counts (no routine wakes, no row rises, no
    // last-seconds tick sounds). Returns how many passed; 0 when the next must be an
    // IdleFrame. A wall clock the game was handed must read `wallBase` plus the game time at
    // each of those frames (its owner sets it after), or without one stay where it is; the
    // game's own follows by itself.
    std::uint64_t PassRestFrames(double dt, std::uint64_t most,
                                 std::optional<engine::WallClock::UtcTime> wallBase = {});
    // The idle frames so far that passed over the steps at rest.
    std::uint64_t ShortFrames() const { return shortFrames_; }

    // The app's pause notice (pause = true when it goes to the background).
    void OnApplicationPause(bool pause);
    // The app is about to end: the game in progress is written, the last play time counted and
    // the preferences written, all on the disk before the app ends.
    void OnApplicationQuit();
    // The back key left the game, or the host app asked to quit.
    bool QuitRequested() const { return flow_->QuitRequested() || host_->QuitRequested(); }

    // Gets the first claim on a press (the interface tree, later); returning true keeps it
    // from the tiles.
    std::function<bool(engine::Vec2 worldPoint)> pressHandler;

    const engine::Clock& GetClock() const { return *clock_; }
    const engine::WallClock& WallTime() const { return *wallClock_; }
    // Moves the wall clock the game keeps for itself `seconds` ahead (a scripted phone slept);
    // false when the game reads a clock it was handed, which it cannot move.
    bool JumpWallClock(double seconds);
    // The time controller, the daily bonus and the daily video boosters.
    DailyPlay& Daily() { return *daily_; }
    // The tutorial's scripts and overlay, and the idle hint.
    TutorialPlay& Tutorials() { return *tutorial_; }
    engine::Input& GetInput() { return input_; }
    engine::Camera& GetCamera() { return camera_; }
    // The camera that draws the confetti over the interface; it follows the game camera each
    // time the screen fit adjusts that one.
    const engine::Camera& GetParticleCamera() const { return particleCamera_; }
    engine::RoutineScheduler& Scheduler() { return *scheduler_; }
    engine::Random& RuleRandom() { return ruleRandom_; }
    engine::Random& LooksRandom() { return looksRandom_; }
    engine::PreferenceStore& Preferences() { return *preferences_; }
    Board& GetBoard() { return *board_; }
    const Board& GetBoard() const { return *board_; }
    PopupPage& Popups() { return *popupPage_; }
    MainUI& HUD() { return *mainUI_; }
    ScoresRegion& Scores() { return *scoresRegion_; }
    SoundControl& Sound() { return *soundControl_; }
    HapticBridge& Haptics() { return *hapticBridge_; }
    CountdownRegion& Countdown() { return *countdownRegion_; }
    UpgradeControl& Upgrades() { return *upgradeControl_; }
    LevelsControl& Levels() { return *levelsControl_; }
    // The ads facade: without a host, what the game asked for and how a video ends.
    AdsModify& Ads() { return host_->Ads(); }
    // The report client, the host's ads and channel, and the application object.
    HostPlay& Host() { return *host_; }
    // The web addresses the game asked to open (a window opens them in the browser instead).
    const RecordingUrlOpener& Links() const { return links_; }
    DailyMissionRegion& Missions() { return *missions_; }
    AchievementRegion& Achievements() { return *achievements_; }
    // How every tile looks, the phony tiles of the celebrations and the bursts.
    CellLooks& Looks() { return *cellLooks_; }
    const CellLooks& Looks() const { return *cellLooks_; }
    Celebrations& Celebration() { return *celebrations_; }
    ConfettiCannon& Confetti() { return *confettiCannon_; }
    // The interface tree, laid out on the 1080x1920 reference screen.
    engine::ui::UiTree& Ui() { return ui_; }
    BoosterBar& Boosters() { return *boosterBar_; }
    SplashScreenUI& Splash() { return *splashScreen_; }
    GameUI& GameInterface() { return *gameUI_; }
    Local& Localization() { return *local_; }
    // The themed elements' lists (data/themes.json; empty without a usable file).
    const ThemeData& Themes() const { return themeData_; }
    // The world pictures that follow the theme: the board's panel, its empty places and the
    // joints between tiles, and the confetti's colours.
    const SpriteRenderer& BoardLook() const { return boardLook_; }
    const SpriteRenderer& EmptyCellLook() const { return emptyCellLook_; }
    const SpriteRenderer& JointLook() const { return jointLook_; }
    const ParticleColorRange& ConfettiColours() const { return confettiColours_; }
    // A tile value's look in the current theme, for tile pictures outside the board.
    TileSprite TileLook(int value) const;
    // Screen pixels per interface unit and where the interface's origin lies, in pixels; a
    // window of another size sets them, headless one unit is one pixel.
    float uiPixelsPerUnit = 1.0f;
    engine::Vec2 uiOrigin;
    engine::Vec2 UiToScreen(engine::Vec2 units) const { return units * uiPixelsPerUnit + uiOrigin; }
    // A world position in interface units (one unit a pixel while presses skip the interface).
    engine::Vec2 WorldToUi(engine::Vec2 world) const {
        const float ppu = uiPixelsPerUnit > 0.0f ? uiPixelsPerUnit : 1.0f;
        return (camera_.WorldToScreen(world) - uiOrigin) / ppu;
    }
    // Counts the changes of what WorldToUi reads (the camera, the interface's scale and
    // origin), looking now: while it holds, every world position stays where it was.
    std::uint64_t ViewChanges();

  private:
    // Today's missions and the achievements from data/missions.json and
    // data/achievements.json (as `content` holds them, when given); a bad file leaves that
    // list empty.
    void BuildMissions(const std::filesystem::path& contentFolder, const GameContent* content);
    void Tick(double dt);
    // The game's own wall clock, when it follows the game clock, reads the clock's time.
    void FollowWallClock();
    // Nothing but the clocks and the row timer's count would change in a frame with no input.
    bool AtRest(double dt);
    void DispatchPress();
    // Moves and releases go to the interface after the booster steps, so a tap's click sees
    // what the release already did (a swap card started by a press and cancelled by its own
    // release is then started again by the click).
    void DispatchPointerToInterface();

    // In the order the constructor makes them; the destructor takes them down in reverse.
    std::unique_ptr<engine::Clock> clock_;
    engine::ManualClock* manualClock_ = nullptr;
    engine::RealClock* realClock_ = nullptr;
    std::unique_ptr<engine::WallClock> ownWallClock_;
    // Set when the game's own wall clock follows the game clock from `wallStart_`.
    engine::ManualWallClock* followingWallClock_ = nullptr;
    engine::WallClock::UtcTime wallStart_;
    engine::WallClock::Duration wallJumped_{0};
    const engine::WallClock* wallClock_ = nullptr;
    std::unique_ptr<engine::RoutineScheduler> scheduler_;
    // The data folder and the save record in it.
    std::unique_ptr<SaveSession> saveSession_;
    engine::Input input_;
    engine::Camera camera_;
    // What WorldToUi read at the last look, bit for bit (a zero's sign is a change too), and
    // how often that changed.
    struct View {
        std::uint32_t x = 0, y = 0, size = 0, ppu = 0, originX = 0, originY = 0;
        int width = 0, height = 0;
        bool operator==(const View&) const = default;
    };
    View view_;
    std::uint64_t viewChanges_ = 0;
    engine::Camera particleCamera_;
    ParticleCamera particleFollower_{particleCamera_, camera_};
    engine::Random ruleRandom_;
    engine::Random looksRandom_;
    std::unique_ptr<engine::PreferenceStore> preferences_;
    // The reports, the ads facade and the application object, made before the board loads its
    // save, as the application object is.
    std::unique_ptr<HostPlay> host_;
    RecordingUrlOpener links_;
    std::unique_ptr<ResourceBucket> resourceBucket_;
    // Made early so every themed element starts in White.
    std::unique_ptr<ThemeManager> themeManager_;
    ThemeData themeData_;
    // The looks without a theme file.
    SpriteRenderer boardLook_{engine::Color::FromRgb8(58, 61, 92), {}};
    SpriteRenderer emptyCellLook_{engine::Color::FromRgb8(70, 74, 108), {}};
    SpriteRenderer jointLook_{engine::Color::FromRgb8(255, 255, 255, 235), {}};
    ParticleColorRange confettiColours_;
    std::vector<std::unique_ptr<ThemedElement>> worldThemes_;
    std::unique_ptr<SoundControl> soundControl_;
    std::unique_ptr<HapticBridge> hapticBridge_;
    std::unique_ptr<ScoresRegion> scoresRegion_;
    std::unique_ptr<MainUI> mainUI_;
    std::unique_ptr<ConfettiCannon> confettiCannon_;
    std::unique_ptr<CountdownRegion> countdownRegion_;
    // Missions draw from a sequence of their own, so a day's draw never changes a game.
    engine::Random missionRandom_;
    std::unique_ptr<DailyMissionRegion> missions_;
    std::unique_ptr<AchievementRegion> achievements_;
    SaveRecords saveRecords_;
    std::unique_ptr<InputBridge> inputBridge_;
    std::unique_ptr<Board> board_;
    std::unique_ptr<UpgradeControl> upgradeControl_;
    std::unique_ptr<LevelsControl> levelsControl_;
    engine::ui::UiTree ui_;
    std::unique_ptr<BoosterBar> boosterBar_;
    std::unique_ptr<CellLooks> cellLooks_;
    // Built after everything else that lives in the interface tree, so they lie above it.
    std::unique_ptr<GameUI> gameUI_;
    std::unique_ptr<Local> local_;
    std::unique_ptr<SplashScreenUI> splashScreen_;
    std::unique_ptr<PopupPage> popupPage_;
    std::unique_ptr<Celebrations> celebrations_;
    std::unique_ptr<GameFlow> flow_;
    std::unique_ptr<OutcomeRoutes> routes_;
    std::unique_ptr<DailyPlay> daily_;
    std::unique_ptr<TutorialPlay> tutorial_;
    std::unique_ptr<RewardPlay> rewards_;
    // Last: it dresses the nodes of every screen above.
    ThemedInterface themedScreens_;
    // Set by an idle frame that found everything at rest; any full frame clears it.
    bool restKnown_ = false;
    std::uint64_t shortFrames_ = 0;
};

}  // namespace tilerise
