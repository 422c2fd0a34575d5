// Cost of a bot's move: the lookahead bot weighing every drag of a board and the best one after
// each of its six best, on boards of the kind its games see.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "Bot.h"

namespace {

using tilerise::bots::BotBoard;

// Settled boards with columns of one to five tiles of values 1 to 9, a few side by side
// joined.
std::vector<BotBoard> Boards(int count) {
    std::mt19937 random(11);
    auto roll = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    std::vector<BotBoard> boards;
    for (int i = 0; i < count; ++i) {
        BotBoard b(6, 6);
        for (int x = 0; x < 6; ++x) {
            const int height = roll(1, 5);
            for (int y = 0; y < height; ++y) b.Set(x, y, roll(1, 9));
        }
        for (int y = 0; y < 3; ++y) {
            const int x = roll(0, 4);
            if (roll(0, 2) == 0 && b.Value(x, y) && b.Value(x + 1, y)) b.Link({x, y}, {x + 1, y});
        }
        boards.push_back(b);
    }
    return boards;
}

void BM_LookaheadPlan(benchmark::State& state) {
    const std::vector<BotBoard> boards = Boards(64);
    const auto bot = tilerise::bots::MakeBot("lookahead", 1);
    tilerise::bots::BotView view;
    view.mode = tilerise::GameBoardLevel::Normal;
    view.timeUntilNewRow = 5.0f;
    std::size_t next = 0;
    for (auto _ : state) {
        view.board = boards[next++ % boards.size()];
        benchmark::DoNotOptimize(bot->Plan(view));
    }
}
BENCHMARK(BM_LookaheadPlan);

}  // namespace
