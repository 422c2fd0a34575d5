/*
 * Makes a bot from its exact, case-sensitive name and lists the names on offer; a new bot needs an
 * entry in both functions.
 */
#include "Bot.h"
#include "GreedyBot.h"
#include "LookaheadBot.h"
#include "RandomBot.h"

namespace tilerise::bots {

std::unique_ptr<Bot> MakeBot(const std::string& name, std::uint32_t seed) {
    if (name == "random") return std::make_unique<RandomBot>(seed);
    if (name == "greedy") return std::make_unique<GreedyBot>(seed);
    if (name == "lookahead") return std::make_unique<LookaheadBot>(seed);
    // An unknown name gives null, so callers must check.
    return nullptr;
}

const std::vector<std::string>& BotNames() {
    static const std::vector<std::string> names = {"random", "greedy", "lookahead"};
    return names;
}

}  // namespace tilerise::bots
