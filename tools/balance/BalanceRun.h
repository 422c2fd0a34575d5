#pragma once

#include <ostream>

#include "BalanceArgs.h"

namespace tilerise::balance {

// Plays every game the arguments ask for in worker processes, shows progress on a terminal,
// writes the report's JSON and HTML files and prints its headline table on `out`. Returns 0,
// or 2 after one line on `err` when an argument, a setting or a file is bad.
int RunBalance(const BalanceArgs& args, std::ostream& out, std::ostream& err);

}  // namespace tilerise::balance
