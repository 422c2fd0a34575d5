/*
 * Names the game's cache files from the environment and replaces them by renaming a finished
 * temporary file from the same folder, so a reader finds either the old bytes or the new ones.
 */
#include "platform/sdl/CacheFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace tilerise::sdl {

std::string CacheFilePath(std::string_view name) {
    // A relative or empty value falls through to HOME.
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/')
        return std::string(cache) + "/tilerise/" + std::string(name);
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.cache/tilerise/" + std::string(name);
    return "";
}

bool WriteCacheFile(const std::string& path, std::string_view bytes) {
    if (path.empty()) return false;
    // Starts at 1 to skip the root slash. Results are ignored because mkdir also fails on a folder
    // that exists; a folder that is really missing shows when the file cannot be opened.
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        ::mkdir(path.substr(0, slash).c_str(), 0700);
    }
    // The process id keeps two running games from writing into one temporary file.
    const std::string temporary = path + "." + std::to_string(::getpid());
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) return false;
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file.flush()) {
            file.close();
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace tilerise::sdl
