#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/ThemedCamera.h"
#include "presentation/ThemedCell.h"
#include "presentation/ThemedImage.h"
#include "presentation/ThemedParticleSystem.h"
#include "presentation/ThemedSliderBackground.h"
#include "presentation/ThemedSpriteRenderer.h"
#include "presentation/ThemedText.h"

namespace tilerise {

// The per-theme lists of the game's themed elements, read from data/themes.json. Each list is
// named ("Tile", "Panel", "TimerBar") under the kind of element it dresses.
class ThemeData {
  public:
    // Reads the file. A file that cannot be read or is not a JSON object yields nullopt. An
    // element with a bad field is left out (its elements keep their look) and named in
    // `error` with the file and the field; the other elements still load.
    static std::optional<ThemeData> Parse(std::string_view text, std::string_view sourceName,
                                          std::string* error = nullptr);
    static std::optional<ThemeData> Load(const std::filesystem::path& path,
                                         std::string* error = nullptr);

    std::map<std::string, std::vector<ThemedCamera::CameraTheme>> cameras;
    std::map<std::string, std::vector<ThemedImage::ImageTheme>> images;
    std::map<std::string, std::vector<ThemedText::TextTheme>> texts;
    std::map<std::string, std::vector<ThemedSpriteRenderer::SpriteRendererTheme>> spriteRenderers;
    std::map<std::string, std::vector<ThemedSliderBackground::ImageTheme>> sliderBackgrounds;
    std::map<std::string, std::vector<ThemedParticleSystem::ParticleSystemTheme>> particleSystems;
    std::map<std::string, std::vector<ThemedCell::CellTheme>> cells;

    // The named list, or an empty one (an element with no entries keeps its look).
    template <typename Entry>
    static std::vector<Entry> Get(const std::map<std::string, std::vector<Entry>>& kind,
                                  const std::string& name) {
        const auto it = kind.find(name);
        return it == kind.end() ? std::vector<Entry>{} : it->second;
    }
};

}  // namespace tilerise
