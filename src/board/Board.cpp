/*
 * Builds the board, starts and resets games, makes and removes tiles, answers questions about the
 * grid and draws random tile values. Tiles live in two places: `objects_` owns them, while `cells`
 * holds bare pointers to those in play. A removed tile leaves `cells` at once, but its object
 * stays until CollectDestroyedObjects drops it. Tiles report back through pointers to the board's
 * own flags, which let the per-frame steps return early when nothing happened. The grid must be
 * set up before tiles are created, which Start does and CreateNewGame makes sure of.
 */
#include "board/Board.h"

#include <algorithm>

#include "engine/Log.h"

namespace tilerise {

Board* Board::Instance = nullptr;
engine::Event<> Board::OnNewGame;
engine::Event<int> Board::OnScoreChanged;
std::vector<Board::SequenceCombination> Board::sequenceCombinations;
bool Board::isDont = false;

Board::Board(const BoardServices& services, const BoardSettings& settings)
    : gridWidth(settings.gridWidth),
      gridHeight(settings.gridHeight),
      maxJointCount(settings.maxJointCount),
      newRowDelta(settings.newRowDelta),
      deltaToMergeHolding(settings.deltaToMergeHolding),
      deltaToMergeReleasing(settings.deltaToMergeReleasing),
      deltaToMoveFree(settings.deltaToMoveFree),
      cellMoveSpeed(settings.moveSpeed),
      achievementIds(settings.achievementIds),
      clock_(services.clock),
      scheduler_(services.scheduler),
      input_(services.input),
      camera_(services.camera),
      random_(services.random),
      records_(services.records ? services.records : &ownRecords_),
      preferences_(services.preferences) {
    // A second board leaves before it subscribes and with `active_` still false, so its Start does
    // nothing and the first board's static state stays untouched.
    if (Instance) {
        engine::Log::Error("There should only be one object of this type!");
        return;
    }
    Instance = this;
    active_ = true;
    sequenceCombinations.clear();
    isDont = false;
    combinedSubscription_ = Cell::OnCellCombined.Subscribe([this](Cell* c) { OnCellCombined(c); });
    pointerDownSubscription_ =
        Cell::OnCellPointerDown.Subscribe([this](Cell* c) { OnCellPointerDown(c); });
}

Board::~Board() {
    // Both handlers capture `this`, so they are cut off before anything they use is torn down.
    combinedSubscription_.Reset();
    pointerDownSubscription_.Reset();
    // Tiles point at each other through joints; drop the links before the objects go.
    for (auto& object : objects_) {
        object->CellJoints().RemoveAllJoints();
        // The marks point at fields of this board. A tile that someone else still shares outlives
        // it and would otherwise write through dangling pointers.
        object->destroyedMark = nullptr;
        object->maxedMark = nullptr;
        object->changeMark = nullptr;
        object->glideMark = nullptr;
    }
    objects_.clear();
    // An inert second board must not clear the pointer to the real one.
    if (Instance == this) Instance = nullptr;
}

void Board::Start() {
    if (!active_) return;
    SetUpEnvironment();
    EnsurePaused(false);
    // Held in a local because CreateNewGame replaces the stored game and afterwards still reads
    // the level of the state it was given.
    const GameState saved = records_->StoredGame();
    CreateNewGame(GameBoardLevel::Easy, false, &saved);
}

// Overwrites the grid's pointers without destroying any tile, so tiles in play must be removed
// first. Rows come first, as `cells[y][x]`, and y grows upward: falling goes to y - 1.
void Board::SetUpEnvironment() {
    cellContainer = true;
    GridChanged();
    cells.assign(static_cast<std::size_t>(gridHeight),
                 std::vector<Cell*>(static_cast<std::size_t>(gridWidth), nullptr));
}

void Board::CreateNewGame(GameBoardLevel boardLevel, bool startCountdown,
                          const GameState* startState) {
    if (cells.empty()) SetUpEnvironment();
    isDoubleDont = false;
    ReviveCount = 1;
    BoardLevel = boardLevel;
    // Entries left by an earlier game would each drop a penalty tile for a move never made.
    uselessMovedCells.clear();
    EnsurePaused(false);

    if (startState) {
        ApplyGameStateValues(*startState);
        // A restored game without tiles gets a first row. Otherwise the best tile is raised to the
        // highest one present: a best of 5 with a 7 on the grid becomes 7.
        const int h = CurrentHeighestValue();
        if (h == 0)
            AddRow();
        else if (currentBestTile < h)
            currentBestTile = h;
    } else {
        currentMaxCount = 0;
        CurrentScore = 0;
        timeUntilNewRow = newRowDelta;
        DestroyAllCells(false);
        AddRow();
        currentBestTile = CurrentHeighestValue();
    }

    records_->SetStoredGame(CreateStateFromCurrent());
    // A snapshot from another mode (the launch rebuilds any stored game under Easy) holds tiles
    // this mode never reached; crediting them would forge its record.
    const bool sameMode = !startState || startState->level == BoardLevel;
    if (sameMode && records_->BestTile(BoardLevel) < currentBestTile)
        records_->SetBestTile(BoardLevel, currentBestTile);
    // Beating the best score celebrates once a game, and never in a mode's first game.
    isBestScore = records_->BestScore(BoardLevel) == 0;
    PublishTimeBar();
    // The score panel, the mode label and the boosters set themselves up from here.
    OnNewGame.Raise();
    if (startCountdown) CountdownAndUnPause(0.0f);
    IsGeneratorJoint = GameBoardLevelData::NewRowGeneratorJoint(BoardLevel);
    adsGroupVisible = boardLevel != GameBoardLevel::Challenge;
}

// Leaves the grid empty: unlike CreateNewGame, it adds no row and raises no OnNewGame.
void Board::ClearCurrentGame() {
    currentMaxCount = 0;
    CurrentScore = 0;
    timeUntilNewRow = newRowDelta;
    DestroyAllCells(false);
}

void Board::DestroyAllCells(bool visual) {
    for (int y = 0; y < gridHeight; ++y) {
        for (int x = 0; x < gridWidth; ++x) {
            if (!cells[y][x]) continue;
            if (visual)
                DestroyCellAtVisual({x, y}, 0.0f);
            else
                DestroyCellAt({x, y});
        }
    }
}

// --- tiles -----------------------------------------------------------------------------

std::shared_ptr<Cell> Board::MakeCellObject() {
    // The marks are set before the tile is handed out, so changes made from CreatedNew onwards can
    // already reach the board.
    auto cell = std::make_shared<Cell>(scheduler_, cellMoveSpeed);
    cell->tutorial = {&firstTutorialing, &firsttutorialId};
    cell->destroyedMark = &anyDestroyed_;
    cell->maxedMark = &anyMaxed_;
    cell->changeMark = &gridChanges_;
    cell->glideMark = &anyGliding_;
    objects_.push_back(cell);
    return cell;
}

// Compares addresses only and never reads through `cell`; a tile that is no longer in `objects_`
// gives null.
std::shared_ptr<Cell> Board::Owning(Cell* cell) const {
    for (const auto& object : objects_)
        if (object.get() == cell) return object;
    return nullptr;
}

// `coors` must be inside the grid and free: a tile already there would lose its place but stay in
// `objects_`.
Cell* Board::CreateTileAt(engine::Vec2i coors, int value) {
    auto cell = MakeCellObject();
    // Positions are centred on the origin: on a grid 5 wide, column 0 lands at 0 - (2.5 - 0.5) =
    // -2 and column 2 at 0.
    cell->position = CoordinatesToPosition(coors);
    cells[coors.y][coors.x] = cell.get();
    GridChanged();
    cell->CreatedNew(value, coors);
    return cell.get();
}

Cell* Board::CreateRandomTileAt(engine::Vec2i coors) {
    return CreateTileAt(coors, GenerateRandomTileValue());
}

void Board::CreateRandomTile() {
    const auto free = GetUnoccupiedCells();
    if (free.empty()) {
        engine::Log::Error("All cells are occupied!");
        return;
    }
    CreateRandomTileAt(
        free[static_cast<std::size_t>(random_.Range(0, static_cast<int>(free.size())))]);
}

// Relies on `ArrayCoors` matching the tile's place in `cells`; otherwise another place would be
// emptied. The drag is ended first, while the tile still stands on the grid.
void Board::RemoveFromGrid(Cell* cell) {
    if (cell == draggedCell) DeselectDragged();
    cell->CellJoints().RemoveAllJointsCascade();
    cells[cell->ArrayCoors.y][cell->ArrayCoors.x] = nullptr;
    GridChanged();
}

void Board::DestroyCellAt(engine::Vec2i coors) {
    Cell* cell = CellInCoordinates(coors);
    if (!cell) {
        engine::Log::Error("There is no such cell!");
        return;
    }
    RemoveFromGrid(cell);
    cell->DestroyNow();
}

void Board::DestroyCellAtVisual(engine::Vec2i coors, float visualDelay) {
    Cell* cell = CellInCoordinates(coors);
    if (!cell) {
        engine::Log::Error("There is no such cell!");
        return;
    }
    RemoveFromGrid(cell);
    // The place is already free here, so other tiles can take it while this one is still dying.
    cell->DestroyAfter(visualDelay);
}

void Board::CollectDestroyedObjects() {
    if (!anyDestroyed_) return;
    anyDestroyed_ = false;
    std::erase_if(objects_, [](const std::shared_ptr<Cell>& c) {
        if (!c->destroyed) return false;
        // Whoever still holds it (a test, a look) may destroy it again after the board is gone.
        c->destroyedMark = nullptr;
        c->maxedMark = nullptr;
        c->changeMark = nullptr;
        c->glideMark = nullptr;
        return true;
    });
}

void Board::UpdateCells() {
    // Until a tile is let go or sent elsewhere, the pictures that were all home or held still are.
    if (!anyGliding_) return;
    // Gathered in a local so that each living tile gets its step, even after another has reported
    // gliding. One that still glides keeps the next frame's loop running.
    bool gliding = false;
    // A tile's step only moves its picture: the list stays as it is meanwhile.
    for (const auto& object : objects_)
        if (!object->destroyed && object->Update()) gliding = true;
    anyGliding_ = gliding;
}

// --- queries ---------------------------------------------------------------------------

Cell* Board::CellInCoordinates(engine::Vec2i c) const {
    // Null stands for a place outside the grid, a grid not set up yet and a free place alike.
    if (!ValidCoordinates(c) || cells.empty()) return nullptr;
    return cells[c.y][c.x];
}

std::vector<engine::Vec2i> Board::GetUnoccupiedCells() const {
    std::vector<engine::Vec2i> free;
    for (int y = 0; y < gridHeight; ++y)
        for (int x = 0; x < gridWidth; ++x)
            if (!cells[y][x]) free.push_back({x, y});
    return free;
}

int Board::TotalOccupiedCells() const {
    int n = 0;
    for (int y = 0; y < gridHeight; ++y) n += TotalOccupiedInRow(y);
    return n;
}

int Board::TotalOccupiedInRow(int rowIndex) const {
    if (rowIndex < 0 || rowIndex >= gridHeight) return 0;
    return static_cast<int>(std::count_if(cells[rowIndex].begin(), cells[rowIndex].end(),
                                          [](const Cell* c) { return c != nullptr; }));
}

int Board::AmountOfValues(int value) const {
    int n = 0;
    for (const auto& row : cells)
        for (const Cell* c : row)
            if (c && c->Value == value) ++n;
    return n;
}

// Returns 0 for an empty grid, which CreateNewGame takes as the sign to add a row.
int Board::CurrentHeighestValue() const {
    int h = 0;
    for (const auto& row : cells)
        for (const Cell* c : row)
            if (c && c->Value > h) h = c->Value;
    return h;
}

// Highest means the topmost row, not the largest value. The strict comparison keeps the leftmost
// tile of that row, and a grid with nothing above row 0 gives {0, 0}.
engine::Vec2i Board::HeighestTileCoordinates() const {
    engine::Vec2i result{0, 0};
    for (int y = 0; y < gridHeight; ++y)
        for (int x = 0; x < gridWidth; ++x)
            if (cells[y][x] && y > result.y) result = {x, y};
    return result;
}

// Entry x belongs to column x. A column filled up to row 3 gives 3; an empty one gives 0, just
// like one with a single tile at the bottom.
std::vector<engine::Vec2i> Board::HeighestColumnsY() const {
    std::vector<engine::Vec2i> out;
    for (int x = 0; x < gridWidth; ++x) {
        int top = 0;
        for (int y = 0; y < gridHeight; ++y)
            if (cells[y][x]) top = y;
        out.push_back({x, top});
    }
    return out;
}

// Range leaves out its upper bound, as the index drawn in CreateRandomTile requires. So a highest
// tile of 3 gives 1 or 2, and one of 14 gives Range(5, 9), that is 5 to 8.
int Board::GenerateRandomTileValue() {
    const int h = CurrentHeighestValue();
    // Tested before the highest tile, so once the best tile is at the top value the draw is 4 to
    // 9, even on a nearly empty grid.
    if (currentBestTile == Cell::MaxTileValue) return random_.Range(4, 10);
    if (h < 4) return random_.Range(1, 3);
    if (h < 8) return random_.Range(1, 5);
    if (h < 11) return random_.Range(2, 6);
    if (h <= 13) return random_.Range(4, 8);
    return random_.Range(5, h - 5);
}

// Draws from lower ranges than GenerateRandomTileValue once the board has grown: with a highest
// tile of 12 it gives 1 to 4, where the other gives 4 to 7.
int Board::GenerateNoConnectionTileValue() {
    const int h = CurrentHeighestValue();
    if (h <= 3) return random_.Range(1, 3);
    if (h <= 10) return random_.Range(1, 4);
    return random_.Range(1, 5);
}

}  // namespace tilerise
