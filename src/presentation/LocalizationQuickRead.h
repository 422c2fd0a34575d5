#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "presentation/LocalizedString.h"

namespace tilerise {

// The translation file read straight from its bytes, in the one shape the game writes it: a
// root with only "list", entries with only "original" (a string), "translations" (an array)
// and "showTranslations" (true or false), translations with only "text" and "lang" (strings),
// no member twice, no \u escape. Anything else, a fault of any kind included, gives nullopt and
// the file is read by the general reader instead, which names what is wrong; what this gives
// is what the general reader gives. A translation into another language than `language` (when
// one is given) is checked and passed over without being copied.
std::optional<std::vector<LocalizedString>> QuickReadLocalization(std::string_view text,
                                                                  std::string_view language);

}  // namespace tilerise
