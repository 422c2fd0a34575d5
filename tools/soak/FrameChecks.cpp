/*
 * Watches a running game for states that must not occur. AfterFrame looks at the board's tiles and
 * joints, at tiles left hanging, at the score and at the save file, comparing the last three with
 * what earlier frames left in the members. The first fault found is kept, and from then on
 * AfterFrame returns false.
 */
#include "FrameChecks.h"

#include <sys/stat.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "engine/Files.h"
#include "state/GameSaveJson.h"
#include "state/SaveManager.h"

namespace tilerise::soak {

namespace {
// A tile may hang over an empty place for a moment (the fall starts on a later frame); this
// long with the board running is a tile that will never fall.
constexpr double kFloatingSeconds = 0.5;

std::string Place(int x, int y) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

// The order must match kRecordNames entry by entry, since CheckSaveFile pairs the two by index; a
// record added here needs its name at the same place there.
std::vector<int> Records(const GameSave& s) {
    return {s.EasyBestTile(),          s.NormalBestTile(),
            s.HardBestTile(),          s.ChallengeBestTile(),
            s.PureChallengeBestTile(), s.EasyMaxCount,
            s.NormalMaxCount,          s.HardMaxCount,
            s.ChallengeMaxCount,       s.PureChallengeMaxCount,
            s.EasyBestScore,           s.NormalBestScore,
            s.HardBestScore,           s.ChallengeBestScore,
            s.PureChallengeBestScore,  s.totalMaxCount};
}
constexpr const char* kRecordNames[] = {
    "EasyBestTile",          "NormalBestTile",        "HardBestTile",           "ChallengeBestTile",
    "PureChallengeBestTile", "EasyMaxCount",          "NormalMaxCount",         "HardMaxCount",
    "ChallengeMaxCount",     "PureChallengeMaxCount", "EasyBestScore",          "NormalBestScore",
    "HardBestScore",         "ChallengeBestScore",    "PureChallengeBestScore", "totalMaxCount"};
}  // namespace

FrameChecks::FrameChecks(Game& game) : game_(game) {
    // A new game may lower the score, so the event sets a flag that CheckScore reads and clears on
    // the next frame.
    subscriptions_.push_back(Board::OnNewGame.Subscribe([this] { newGame_ = true; }));
    lastScore_ = game_.GetBoard().CurrentScore;
    struct stat st {};
    // A save left from before is read now as the baseline, so the first write of this run is
    // already compared with it.
    if (::stat(SaveManager::GameSavePath().c_str(), &st) == 0) CheckSaveFile();
}

FrameChecks::~FrameChecks() = default;

void FrameChecks::Fail(std::string what) {
    // Later faults are often consequences of the first, so only the first text is kept.
    if (fault_.empty()) fault_ = std::move(what);
}

bool FrameChecks::AfterFrame() {
    if (!fault_.empty()) return false;
    CheckTiles();
    CheckFloating();
    CheckScore();
    CheckSaveFile();
    return fault_.empty();
}

void FrameChecks::CheckTiles() {
    const Board& board = game_.GetBoard();
    if (board.cells.empty()) return;
    std::vector<const Cell*> seen;
    for (int y = 0; y < board.gridHeight; ++y) {
        for (int x = 0; x < board.gridWidth; ++x) {
            const Cell* c = board.cells[y][x];
            if (!c) continue;
            const std::string at = Place(x, y);
            if (c->Value < 0 || c->Value > Cell::MaxTileValue)
                Fail("the tile at " + at + " holds " + std::to_string(c->Value));
            if (c->destroyed || c->dying) Fail("the tile at " + at + " is gone but still placed");
            if (!(c->ArrayCoors == engine::Vec2i{x, y}))
                Fail("the tile at " + at + " thinks it is at " +
                     Place(c->ArrayCoors.x, c->ArrayCoors.y));
            if (std::find(seen.begin(), seen.end(), c) != seen.end())
                Fail("the tile at " + at + " is in two places");
            seen.push_back(c);
            const Cell::Joints& j = c->CellJoints();
            // For each side: the joined tile, the step to where it must lie (up is y + 1), and the
            // tile its opposite joint points back to.
            const struct {
                const Cell* other;
                int dx, dy;
                const Cell* back;
            } sides[] = {
                {j.rightConnection, 1, 0,
                 j.rightConnection ? j.rightConnection->CellJoints().leftConnection : nullptr},
                {j.leftConnection, -1, 0,
                 j.leftConnection ? j.leftConnection->CellJoints().rightConnection : nullptr},
                {j.upConnection, 0, 1,
                 j.upConnection ? j.upConnection->CellJoints().downConnection : nullptr},
                {j.downConnection, 0, -1,
                 j.downConnection ? j.downConnection->CellJoints().upConnection : nullptr},
            };
            for (const auto& s : sides) {
                if (!s.other) continue;
                const int nx = x + s.dx, ny = y + s.dy;
                const bool inside =
                    nx >= 0 && nx < board.gridWidth && ny >= 0 && ny < board.gridHeight;
                // `inside` is tested first because it guards the index into cells. A right joint
                // of the tile at (2,3) must lead to the tile at (3,3), and that tile's left joint
                // must lead back.
                if (!inside || board.cells[ny][nx] != s.other)
                    Fail("the tile at " + at + " is joined to a tile that is not its neighbour");
                else if (s.back != c)
                    Fail("the joint between " + at + " and " + Place(nx, ny) +
                         " is on one tile only");
            }
        }
    }
}

void FrameChecks::CheckFloating() {
    Board& board = game_.GetBoard();
    // A paused board lets nothing fall, so the pause restarts the measurement instead of counting
    // towards the limit.
    if (board.cells.empty() || board.IsPaused()) {
        floatingSince_ = -1.0;
        return;
    }
    std::vector<Cell*> held, piece;
    // The dragged tile and all tiles joined to it may hang in the air while they are held.
    if (board.draggedCell) board.draggedCell->GetAllInChain(held);
    std::string found;
    // Starts at 1 because row 0 lies on the floor. The search ends at the first hanging tile, as
    // one is enough.
    for (int y = 1; y < board.gridHeight && found.empty(); ++y) {
        for (int x = 0; x < board.gridWidth && found.empty(); ++x) {
            Cell* c = board.cells[y][x];
            if (!c || board.cells[y - 1][x] || c->IsMoving()) continue;
            if (std::find(held.begin(), held.end(), c) != held.end()) continue;
            // A joined piece rests when any of its tiles stands on something outside it.
            c->GetAllInChain(piece);
            // With (1,1) and (2,1) joined and a tile at (2,0), the piece rests although (1,1) has
            // nothing below. In an upright pair the lower tile does not count as support for the
            // upper, as both belong to the piece.
            const bool resting = std::any_of(piece.begin(), piece.end(), [&](const Cell* m) {
                const engine::Vec2i p = m->ArrayCoors;
                if (p.y == 0) return true;
                const Cell* under = board.cells[p.y - 1][p.x];
                return under && std::find(piece.begin(), piece.end(), under) == piece.end();
            });
            if (!resting) found = Place(x, y);
        }
    }
    // -1 means nothing hangs. The time runs while some tile hangs, not necessarily the same one:
    // first seen at t=2.0, it fails on the first frame later than 2.5, naming the tile found then.
    const double now = game_.GetClock().Time();
    if (found.empty()) {
        floatingSince_ = -1.0;
    } else if (floatingSince_ < 0.0) {
        floatingSince_ = now;
    } else if (now - floatingSince_ > kFloatingSeconds) {
        Fail("the tile at " + found +
             " has rested over an empty place since t=" + std::to_string(floatingSince_));
    }
}

void FrameChecks::CheckScore() {
    const int score = game_.GetBoard().CurrentScore;
    if (score < lastScore_ && !newGame_)
        Fail("the score went down from " + std::to_string(lastScore_) + " to " +
             std::to_string(score));
    lastScore_ = score;
    // Cleared on each frame, so a new game excuses one drop and not a later one.
    newGame_ = false;
}

void FrameChecks::CheckSaveFile() {
    const std::string path = SaveManager::GameSavePath();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return;
    // The time of change is compared along with the inode because a file system may give the
    // number of a deleted file to a new one.
    const std::int64_t changed =
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    // Every write renames a new file into place, so a write shows as a new inode.
    if (static_cast<std::uint64_t>(st.st_ino) == saveInode_ && changed == saveChanged_) return;
    saveInode_ = static_cast<std::uint64_t>(st.st_ino);
    saveChanged_ = changed;
    const auto text = engine::ReadFile(path);
    if (!text) return Fail("the save file cannot be read after a write");
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return Fail("the save file does not load after a write");
    // Compares what reached the disk, not the save in memory. The first file read has nothing to
    // compare with and just becomes the baseline; after that each record must stay equal or grow.
    const std::vector<int> records = Records(GameSaveJson::SaveFromJson(json));
    if (!records_.empty()) {
        for (std::size_t i = 0; i < records.size(); ++i)
            if (records[i] < records_[i])
                Fail(std::string("the save file's ") + kRecordNames[i] + " went down from " +
                     std::to_string(records_[i]) + " to " + std::to_string(records[i]));
    }
    records_ = records;
}

}  // namespace tilerise::soak
