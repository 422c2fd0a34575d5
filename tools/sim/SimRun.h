#pragma once

#include <ostream>

#include "SimArgs.h"

namespace tilerise::sim {

// Runs one scenario; returns the exit status (0, or 2 after one line on `err` when an
// argument or a file is bad).
int RunSim(const SimArgs& args, std::ostream& out, std::ostream& err);

}  // namespace tilerise::sim
