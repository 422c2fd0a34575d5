// Feeds arbitrary bytes to the theme file reader and applies whatever loads: nothing may crash.
#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "presentation/ThemeData.h"

namespace {

// The smallest target a ThemedCell can drive: it reports one fixed value, 7, and drops each sprite
// it is given, so theme lookups run without any drawing.
class Tile : public tilerise::CellSpriteTarget {
  public:
    int TileValue() const override { return 7; }
    void SetSprite(const tilerise::TileSprite&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The initialiser of a static runs once per process, so the echo is off before the first input
    // is parsed.
    static const bool quiet = [] {
        engine::Log::SetEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    std::string error;
    auto themes = tilerise::ThemeData::Parse(std::string(reinterpret_cast<const char*>(data), size),
                                             "fuzz", &error);
    // Refused input is an ordinary result, so the run ends here without a failure.
    if (!themes) return 0;
    Tile tile;
    for (const auto& [name, entries] : themes->cells) {
        tilerise::ThemedCell cell(tile, entries);
        for (int t = 0; t < 5; ++t) cell.SetTheme(static_cast<tilerise::ThemeType>(t));
    }
    return 0;
}
