/*
 * Plays one game frame by frame: Step gets the frame's inputs from Decide, hands them to the
 * driver and keeps a copy when asked to. Decide finishes a gesture under way first, then deals
 * with a popup, and asks the bot for a plan only over a settled board; the hand spreads that plan
 * over the frames that follow. Two times carry the state between frames, both negative when unset:
 * actAt_, before which the bot holds still, and stuckSince_, when a blockage began. Callbacks set
 * up in the constructor fill record_ meanwhile, and a non-empty end_ stops the game.
 */
#include "BotGame.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "board/GameBoardLevelData.h"
#include "state/SaveManager.h"

namespace tilerise::bots {

namespace {
// How long a screen may hold the game still with no way out the bot knows before it gives up.
constexpr double kStuckSeconds = 30.0;
// Words of the buttons that leave a popup the bot does not know, in the order it tries them.
constexpr std::array<const char*, 8> kLeaveWords = {"Close", "Claim", "Collect", "Cancel",
                                                    "Skip",  "OK",    "Ok",      "Back"};

// A node counts as within itself, and a null node is within nothing.
bool Within(const engine::ui::Node* node, const engine::ui::Node* ancestor) {
    for (; node; node = node->Parent())
        if (node == ancestor) return true;
    return false;
}

// Appends depth first, a parent before its children, so where several buttons match the same word
// LeavePopup takes the first in tree order.
void Buttons(const engine::ui::Node& node, std::vector<const engine::ui::Node*>& out) {
    if (node.Kind() == engine::ui::NodeKind::Button) out.push_back(&node);
    for (const auto& child : node.Children()) Buttons(*child, out);
}
}  // namespace

// random_ draws the reaction times to popups; the thinking times on the board come from bot_. The
// callbacks capture `this`, so the object has to stay where it was built.
BotGame::BotGame(sim::SimDriver& driver, Bot& bot, std::uint32_t seed, bool keepInputs)
    : driver_(driver),
      game_(driver.GetGame()),
      bot_(bot),
      random_(seed ^ 0x2545F491u),
      keepInputs_(keepInputs) {
    Board& board = game_.GetBoard();
    record_.bot = bot.Name();
    record_.mode = GameBoardLevelName(board.BoardLevel);
    record_.seed = seed;
    // The trace already installed is chained, not replaced: it still gets each event, after Count.
    // Two of these on one board must therefore be destroyed in reverse order of construction, or
    // the wrong trace is put back.
    previousTrace_ = board.trace;
    board.trace = [this](const BoardTraceEvent& e) {
        Count(e);
        if (previousTrace_) previousTrace_(e);
    };
    subscriptions_.push_back(game_.Upgrades().OnUpgradeUsed.Subscribe([this](UpgradeType type) {
        const auto i = static_cast<std::size_t>(type);
        // A type beyond the array goes uncounted; a negative one turns into a huge index and fails
        // the same test.
        if (i < record_.boostersUsed.size()) ++record_.boostersUsed[i];
    }));
    subscriptions_.push_back(GameSave::OnRewardScoreSaved.Subscribe(
        [this](int amount) { record_.rewardPoints += amount; }));
    subscriptions_.push_back(game_.Popups().OnGameOverShowing.Subscribe([this] {
        if (end_.empty()) end_ = "gameOver";
    }));
}

BotGame::~BotGame() {
    // The installed trace captures `this` and would be called on a dead object if it stayed.
    game_.GetBoard().trace = previousTrace_;
}

void BotGame::Count(const BoardTraceEvent& e) {
    switch (e.kind) {
        case BoardTraceEvent::Kind::Merge:
            ++record_.merges;
            break;
        case BoardTraceEvent::Kind::Row:
            ++record_.rows;
            break;
        case BoardTraceEvent::Kind::Penalty:
            ++record_.penalties;
            break;
        case BoardTraceEvent::Kind::MaxTile:
            ++record_.sixteens;
            break;
        // Each check overwrites the snapshot of the one before, so the last one stands. Record
        // relies on the time taken here for a game that ended in "gameOver".
        case BoardTraceEvent::Kind::GameOverCheck: {
            const Board& board = game_.GetBoard();
            record_.seconds = game_.GetClock().Time();
            record_.endRows = record_.rows;
            record_.endColumns.clear();
            // Notes the columns whose top row is filled: with gridHeight 8, those with a cell in
            // row 7.
            for (int x = 0; x < board.gridWidth; ++x)
                if (board.cells[board.gridHeight - 1][x]) record_.endColumns.push_back(x);
            break;
        }
        case BoardTraceEvent::Kind::DeleteRow:
            break;
    }
}

bool BotGame::Step(double endTime) {
    if (Over()) return false;
    // Thinking over a settled board: frames with no input, and nothing to decide, until the
    // one at which the bot acts.
    int settled = -1;
    // Settled comes last in the chain, so it is asked only when the cheaper tests pass. Its answer
    // stays in `settled` for Decide, and -1 means it was not asked.
    if (!hand_.Busy() && actAt_ >= 0.0 && driver_.NextFrameTime() + 1e-9 < actAt_ &&
        !game_.Popups().ShowingPopup() && (settled = Settled())) {
        stuckSince_ = -1.0;
        std::uint64_t frames = 1;
        const double dt = driver_.Dt();
        // Counts the frames that end before actAt_. With the clock at 10.0, dt 0.25 and actAt_
        // 11.0 it gives 3 frames, to 10.75, and the frame at 11.0 is left for the bot to act in.
        // An endTime of 10.5 cuts that to 2.
        for (double t = game_.GetClock().Time() + dt;
             t + sim::SimDriver::Epsilon < endTime && t + dt + 1e-9 < actAt_; t += dt)
            ++frames;
        driver_.StepIdle(frames);
        if (game_.QuitRequested() && end_.empty()) end_ = "quit";
        return true;
    }
    frameInputs_.clear();
    Decide(driver_.NextFrameTime(), settled, frameInputs_);
    if (frameInputs_.empty() && lastFrameEmpty_) {
        // No input, this frame or the last: the steps at rest are passed over, as while the
        // bot thinks.
        driver_.StepIdle();
    } else if (!driver_.Step(frameInputs_)) {
        // A button the bot presses is missing from this game's screens.
        end_ = "stuck";
        // Returning here leaves this frame's inputs out of inputs_.
        return false;
    }
    lastFrameEmpty_ = frameInputs_.empty();
    if (keepInputs_)
        inputs_.insert(inputs_.end(), std::make_move_iterator(frameInputs_.begin()),
                       std::make_move_iterator(frameInputs_.end()));
    // A reason set during the frame, such as "gameOver", wins over "quit".
    if (game_.QuitRequested() && end_.empty()) end_ = "quit";
    return true;
}

GameRecord BotGame::Record() const {
    GameRecord r = record_;
    const Board& board = game_.GetBoard();
    // Can be asked in mid-game: a game with no end yet reads as "timeLimit", with the clock's
    // present time.
    r.end = end_.empty() ? "timeLimit" : end_;
    if (r.end != "gameOver") r.seconds = game_.GetClock().Time();
    r.frames = driver_.Frames();
    r.score = board.CurrentScore;
    r.bestTile = board.currentBestTile;
    r.levelIndex = SaveManager::LoadedSave().CurrentLevelIndex;
    return r;
}

// Plans name places on the grid, so the bot may only look once input is accepted, nothing is held
// and the tiles are home.
bool BotGame::Settled() const {
    const Board& board = game_.GetBoard();
    if (board.IsPaused() || !board.AcceptInput() || board.draggedCell || board.cells.empty())
        return false;
    // A penalty tile is still to come (the list only drains in the modes that have them).
    if (GameBoardLevelData::MoveEmptyGeneratorNewCell(board.BoardLevel) &&
        !board.uselessMovedCells.empty())
        return false;
    // No drag: every picture the tiles' step found home stays so until the board moves one.
    if (!board.MayBeGliding()) return true;
    for (const auto& row : board.cells)
        for (const Cell* c : row)
            if (c && !(c->position == c->TargetPosition)) return false;
    return true;
}

// Refills the one view_, so the reference shows new contents after the next call.
const BotView& BotGame::View() {
    const Board& board = game_.GetBoard();
    const UpgradeControl& upgrades = game_.Upgrades();
    BotView& view = view_;
    view.board.Read(board);
    view.mode = board.BoardLevel;
    view.time = game_.GetClock().Time();
    view.timeUntilNewRow = board.timeUntilNewRow;
    view.rowDelta = board.CurrentNewRowDelta();
    view.penaltyTiles = GameBoardLevelData::MoveEmptyGeneratorNewCell(board.BoardLevel);
    view.boostersEnabled = upgrades.UpgradesEnabled();
    for (int i = 0; i < 4; ++i)
        view.stock[static_cast<std::size_t>(i)] = upgrades.UsesLeft(static_cast<UpgradeType>(i));
    view.timerFrozen = upgrades.TimeFrozen();
    // A count of 0 or less reads as cooling, 1 or more as ready.
    view.bombCooling = upgrades.deleteRowLeftUntilCooldown <= 0;
    return view_;
}

// Being active is not enough, as something may lie over the button: a hit at its centre must land
// on the button or on a node inside it.
bool BotGame::Pressable(const std::string& name) const {
    engine::ui::UiTree& ui = const_cast<Game&>(game_).Ui();
    const engine::ui::Node* node = ui.Find(name);
    if (!node || !node->ActiveInHierarchy()) return false;
    const engine::ui::HitResult hit = ui.HitTest(node->ScreenRect().Center());
    return hit.interactable && Within(hit.node, node);
}

// True means there is nothing to wait for, which for the game over screen comes without any input.
// False makes Decide start or continue the stuck clock.
bool BotGame::LeavePopup(const std::string& region, double t, std::vector<InputEvent>& out) {
    std::string button;
    if (region == "ContinueRegion")
        button = "ContinueRegion.ContinueCancelBTN_OnClick";
    else if (region == "PausedRegion")
        button = "PausedRegion.CloseBTN_OnClick";
    else if (region == "GameOverRegion")
        return true;  // the game is over; nothing more to press
    if (button.empty()) {
        // A screen of a feature the bot was not told about: a button that says it leaves.
        const engine::ui::Node* node = game_.Ui().Find(region);
        std::vector<const engine::ui::Node*> buttons;
        if (node) Buttons(*node, buttons);
        // The words are the outer loop, so their order outranks the buttons': a "Close" button is
        // taken before a "Claim" one that stands earlier in the tree. The match is case-sensitive
        // and may fall anywhere in the name.
        for (const char* word : kLeaveWords) {
            for (const engine::ui::Node* b : buttons) {
                if (b->Name().find(word) != std::string::npos && Pressable(b->Name())) {
                    button = b->Name();
                    break;
                }
            }
            if (!button.empty()) break;
        }
    }
    if (button.empty() || !Pressable(button)) return false;
    InputEvent tap;
    tap.t = t;
    tap.kind = InputEvent::Kind::Button;
    tap.node = button;
    out.push_back(tap);
    return true;
}

void BotGame::Decide(double t, int settled, std::vector<InputEvent>& out) {
    // A gesture runs to its end even if a popup opens meanwhile, so a press gets its release.
    if (hand_.Busy()) {
        hand_.Frame(t, out);
        return;
    }
    PopupPage& popups = game_.Popups();
    if (popups.ShowingPopup()) {
        const std::string region = popups.ShownRegionTypeName();
        if (region.empty()) return;  // still fading in
        // A person reads the popup before pressing.
        if (actAt_ < 0.0) actAt_ = t + random_.Range(0.5f, 1.0f);
        // After a failed try actAt_ stays in the past, so LeavePopup is tried again on each frame,
        // until more than kStuckSeconds have gone by: blocked since 50.0, the bot gives up on the
        // first frame after 80.0.
        if (t + 1e-9 < actAt_) return;
        if (LeavePopup(region, t, out)) {
            actAt_ = -1.0;
            stuckSince_ = -1.0;
        } else if (stuckSince_ < 0.0) {
            stuckSince_ = t;
        } else if (t - stuckSince_ > kStuckSeconds) {
            // This frame still runs; the next Step sees end_ and returns false.
            end_ = "stuck";
        }
        return;
    }
    if (!(settled >= 0 ? settled != 0 : Settled())) {
        // Any unrest drops the pending time, so a full thinking time starts once the board settles
        // again.
        actAt_ = -1.0;
        const Board& board = game_.GetBoard();
        // Only a pause with no countdown running counts as standing still; falling or gliding
        // tiles reset the stuck clock.
        const bool waiting = board.IsPaused() && !game_.Countdown().IsActive();
        if (!waiting) {
            stuckSince_ = -1.0;
        } else if (stuckSince_ < 0.0) {
            stuckSince_ = t;
        } else if (t - stuckSince_ > kStuckSeconds) {
            end_ = "stuck";
        }
        return;
    }
    stuckSince_ = -1.0;
    // Drawn once per wait, not once a frame. The retry after an empty plan sets actAt_ itself, so
    // no new thinking time is drawn for it.
    if (actAt_ < 0.0) actAt_ = t + bot_.ThinkTime();
    if (t + 1e-9 < actAt_) return;
    const std::optional<BotPlan> plan = bot_.Plan(View());
    if (!plan) {
        // Nothing worth doing: look again in a moment.
        actAt_ = t + 0.25;
        return;
    }
    hand_.Start(*plan, bot_.FingerSpeed(), driver_.Dt());
    // Counts drags as they start; boosters are counted through OnUpgradeUsed instead.
    if (plan->kind == BotPlan::Kind::Drag) ++record_.moves;
    actAt_ = -1.0;
    // The plan's first input belongs to this same frame, the one whose time reached actAt_.
    hand_.Frame(t, out);
}

}  // namespace tilerise::bots
