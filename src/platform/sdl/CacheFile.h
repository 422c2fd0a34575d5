#pragma once

#include <string>
#include <string_view>

namespace tilerise::sdl {

// Where the game keeps a file it can always make again: $XDG_CACHE_HOME/tilerise/NAME, or
// ~/.cache/tilerise/NAME; empty when neither variable says where.
std::string CacheFilePath(std::string_view name);

// Writes a cache file whole or not at all (a temporary file renamed over it), making the
// folders on the way. It does not wait for the disk: a cache lost to a crash is made again.
bool WriteCacheFile(const std::string& path, std::string_view bytes);

}  // namespace tilerise::sdl
