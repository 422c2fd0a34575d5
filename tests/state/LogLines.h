#pragma once

#include <algorithm>
#include <string_view>

#include "engine/Log.h"

// Whether a captured line of that level contains `fragment` (for lines that carry paths).
inline int CountLinesContaining(const engine::LogCapture& log, engine::LogLevel level,
                                std::string_view fragment) {
    return static_cast<int>(
        std::count_if(log.Lines().begin(), log.Lines().end(), [&](const engine::LogLine& line) {
            return line.level == level && line.text.find(fragment) != std::string::npos;
        }));
}
