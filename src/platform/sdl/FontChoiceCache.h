#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/FontChoice.h"

namespace tilerise::sdl {

// The font choice of an earlier run, kept in a small file in the user's cache folder so that
// starting the game need not wait for fontconfig to read its whole configuration. The file
// names everything the choice depends on: fontconfig's configuration files and font folders
// with their modification times, the environment fontconfig reads (its own variables, the home
// and the language) and each chosen font file's size and time. When any of them differs, or the
// file is missing, cut short or not one of ours, it is not used and fontconfig is asked again.
namespace FontChoiceCache {

// $XDG_CACHE_HOME/tilerise/fonts, else ~/.cache/tilerise/fonts; empty when neither is known.
std::string DefaultPath();

// The choice the file holds while all it depends on is as it was; nullopt otherwise.
std::optional<FontChoice> Read(const std::string& path);

// Keeps `choice`, to be trusted while the files and folders in `watched` keep their times.
// Written beside its place and renamed over it, so a reader never sees half a file; false
// when it could not be written.
bool Write(const std::string& path, const FontChoice& choice,
           const std::vector<std::string>& watched);

}  // namespace FontChoiceCache

}  // namespace tilerise::sdl
