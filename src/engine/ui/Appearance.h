#pragma once

#include <string>

#include "engine/ui/Node.h"

namespace engine::ui {

// What the shown part of a tree looks like, written as bytes: two trees that give the same
// bytes draw the same picture. The window keeps the bytes of the last frame it drew, so a frame
// that would look the same need not be drawn.
void AppendAppearance(const Node& node, std::string& out);

}  // namespace engine::ui
