#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"

namespace tilerise {

// The board's tuning values, read from data/board.json.
struct BoardSettings {
    int gridWidth = 6;
    int gridHeight = 6;
    int maxJointCount = 6;
    float newRowDelta = 10.0f;
    float deltaToMergeHolding = 0.5f;
    float deltaToMergeReleasing = 0.05f;
    float deltaToMoveFree = 0.5f;
    float moveSpeed = 10.0f;
    // Games-service achievement ids for merged values 11 … 16.
    std::array<std::string, 6> achievementIds;
    // One colour per tile value 1 … 16.
    std::vector<engine::Color> tileColors;

    // Reads and validates the file; on failure `error` names the file and the field.
    static std::optional<BoardSettings> Load(const std::filesystem::path& file, std::string& error);
    // Overrides one numeric setting by its field name; false (with `error`) for an unknown
    // field or a value that is not a number of the field's kind.
    bool Set(const std::string& field, const std::string& value, std::string& error);
    // Checks every range; `error` names the first field out of range.
    bool Validate(std::string& error) const;
};

}  // namespace tilerise
