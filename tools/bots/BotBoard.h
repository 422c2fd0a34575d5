#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Vec2.h"

namespace tilerise {
class Board;
}

namespace tilerise::bots {

// The board as a bot sees it (values and joints), and a quick model of the rules that it plans
// with: drags, gravity, merges with their points, 16s taken off. The model only guides a bot's
// choice; the game itself decides what a drag does. A bot plans on many copies of a board:
// one of up to 64 places copies without allocating.
class BotBoard {
  public:
    // Joint sides of a place, as bits.
    enum Side : std::uint8_t { Right = 1, Left = 2, Up = 4, Down = 8 };

    BotBoard() = default;
    BotBoard(int width, int height);
    // Takes the tiles where the board's grid has them (and its size), in place of these.
    void Read(const Board& board);

    int Width() const { return w_; }
    int Height() const { return h_; }
    bool Inside(int x, int y) const { return x >= 0 && x < w_ && y >= 0 && y < h_; }
    int Value(int x, int y) const { return value_[Index(x, y)]; }
    std::uint8_t Links(int x, int y) const { return links_[Index(x, y)]; }
    bool Joined(int x, int y) const { return links_[Index(x, y)] != 0; }
    void Set(int x, int y, int value, std::uint8_t links = 0) {
        value_[Index(x, y)] = static_cast<std::int8_t>(value);
        links_[Index(x, y)] = value ? links : 0;
    }
    void Link(engine::Vec2i a, engine::Vec2i b);
    // Every place's value and joints in reading order, for a pass over them all.
    const std::int8_t* Values() const { return value_.begin(); }
    const std::uint8_t* AllLinks() const { return links_.begin(); }

    // The places of the piece that holds (x, y): the tile and every tile joined to it.
    void Chain(int x, int y, std::vector<engine::Vec2i>& out) const;
    // The tile is joined to a tile under it or left of it: its piece has a member before it
    // in reading order (rows from the bottom, each from the left), as Chain would find.
    bool JoinedToEarlier(int x, int y) const {
        const std::uint8_t links = links_[Index(x, y)];
        return ((links & Down) && y > 0 && value_[Index(x, y - 1)]) ||
               ((links & Left) && x > 0 && value_[Index(x - 1, y)]);
    }
    // Every tile of the piece can step by (dx, dy): onto an empty place, a place of the piece
    // itself, or an equal tile below 16.
    bool CanShift(const std::vector<engine::Vec2i>& piece, int dx, int dy) const;

    // What a step, a drop or a settling did.
    struct Outcome {
        int merges = 0;
        int points = 0;
        int sixteens = 0;
        int topValue = 0;  // the highest value a merge made
    };
    // Steps the piece by (dx, dy), merging members that step onto equal tiles; the piece's
    // places move with it (a merged member keeps its place in the list).
    void Shift(std::vector<engine::Vec2i>& piece, int dx, int dy, Outcome& outcome);
    // Lets everything fall, merging equal tiles that meet and taking 16s off, until nothing
    // moves. Merges in the same column during one settling count as a streak.
    void Settle(Outcome& outcome);
    // Settle, done at once where a merge leaves little to fall: on a board that was at rest
    // until the tile at `lifted`, that no joint reached, was lifted off it and merged into
    // `merged`, a tile in another column that no joint reached either. When the tiles over
    // the lifted one, none of them joined, fall one place onto a tile of another value and
    // the merged tile meets no equal one over or under it, that is all that moves: they fall
    // and true comes back. Otherwise false, the board as it was: it needs the full settling.
    bool SettleMerge(engine::Vec2i lifted, engine::Vec2i merged);
    // Some column holds two tiles of one value below 16 with nothing but empty places between
    // them, or a 16 waits to come off. Tiles only fall, none past another: without either,
    // settling merges nothing.
    bool MayMerge() const;
    // Starts the streak count of a new move.
    void ResetStreaks() { std::fill(streak_.begin(), streak_.end(), 0); }
    // Settle would leave the board as it is: nothing falls or merges, no 16 waits to come off.
    bool AtRest() const;
    // A neighbour's joint points at (x, y): without one the place belongs to no other piece.
    bool Reached(int x, int y) const {
        const int i = Index(x, y);
        return (x + 1 < w_ && (links_[i + 1] & Left)) || (x > 0 && (links_[i - 1] & Right)) ||
               (y + 1 < h_ && (links_[i + w_] & Down)) || (y > 0 && (links_[i - w_] & Up));
    }

    // --- what a bot weighs -----------------------------------------------------------
    int Occupied() const;
    // The top of each column: one above its highest tile (0 for an empty column).
    int ColumnHeight(int x) const {
        for (int i = Index(x, h_ - 1); i >= 0; i -= w_)
            if (value_[i]) return i / w_ + 1;
        return 0;
    }
    int MaxHeight() const;
    int OccupiedInRow(int y) const;
    int HighestValue() const;
    // Side-by-side and stacked equal tiles below 16.
    int AdjacentPairs() const;
    // Values present at least twice with one of them unjoined, as the stuck-board test sees it.
    bool AnyPairLeft() const;
    // Occupied, AdjacentPairs, AnyPairLeft and each column's height in one pass over the
    // board.
    struct Look {
        int occupied = 0;
        int adjacentPairs = 0;
        bool anyPairLeft = false;
        std::array<std::int8_t, 64> heights{};
    };
    Look LookOver() const;
    // The look of this board, where the lone tile at `to` came from `from` and nothing else
    // moved, from `look`, the look of the board before.
    Look LookAfterMove(const Look& look, engine::Vec2i from, engine::Vec2i to) const;
    // AdjacentPairs, MaxHeight and OccupiedInRow(row) in one pass over the board.
    struct Weights {
        int adjacentPairs = 0;
        int maxHeight = 0;
        int occupiedInRow = 0;
    };
    Weights Weigh(int row) const;

    bool operator==(const BotBoard&) const = default;

  private:
    // One byte per place (or per column): held in the board itself up to kInline of them, on
    // the heap beyond (a board made larger through the settings).
    template <class T>
    class Places {
      public:
        static constexpr int kInline = 64;
        Places() = default;
        explicit Places(int size) : size_(size) {
            if (size > kInline) large_.assign(static_cast<std::size_t>(size), T{});
        }
        Places(const Places&) = default;
        // A copy between places held in the boards themselves leaves the lists alone.
        Places& operator=(const Places& other) {
            size_ = other.size_;
            small_ = other.small_;
            if (!large_.empty() || !other.large_.empty()) large_ = other.large_;
            return *this;
        }
        T& operator[](int i) { return Data()[i]; }
        T operator[](int i) const { return Data()[i]; }
        T* begin() { return Data(); }
        T* end() { return Data() + size_; }
        const T* begin() const { return Data(); }
        const T* end() const { return Data() + size_; }
        int Size() const { return size_; }
        bool operator==(const Places&) const = default;

      private:
        T* Data() { return large_.empty() ? small_.data() : large_.data(); }
        const T* Data() const { return large_.empty() ? small_.data() : large_.data(); }
        int size_ = 0;
        std::array<T, kInline> small_{};
        std::vector<T> large_;
    };

    int Index(int x, int y) const { return y * w_ + x; }
    // On a board of up to 64 places and 16 columns, the places of its tiles as bits (bit i
    // for place i) and its AdjacentPairs, eight places at a time; false on a larger one.
    bool TileBits(std::uint64_t& tiles, int& pairs) const;
    void ClearLinks(int x, int y);
    void MergePoints(int column, int value, Outcome& outcome);
    void TakeOffSixteens(Outcome& outcome);
    // Shift's step for one member, which moves with it.
    void StepMember(engine::Vec2i& member, int dx, int dy, Outcome& outcome);
    // The lowest row with a tile that has an empty place or an equal tile under it, or -1:
    // a pass of Settle moves nothing below it, and nothing at all without one.
    int LowestFall() const;

    int w_ = 0;
    int h_ = 0;
    Places<std::int8_t> value_;
    Places<std::uint8_t> links_;
    // Streaks of the settling in progress, per column.
    Places<std::int8_t> streak_;
};

}  // namespace tilerise::bots
