#pragma once

#include <string>
#include <string_view>

#include "presentation/Language.h"

namespace tilerise {

// Text rules of the translation lookup. Texts are UTF-8; malformed bytes become U+FFFD
// rather than failing, because a label must always show something.
namespace TextCase {

// Lower case (locale independent) with every white-space character removed, so that keys
// differing only in case, spacing or line breaks meet.
std::string NormalizedKey(std::string_view text);

// Every run of white space (line breaks included) becomes one space.
std::string CollapseWhitespace(std::string_view text);

// Upper case with the language's own rules (Turkish dotted i, German sharp s).
std::string UpperCase(std::string_view text, Language lang);

}  // namespace TextCase

}  // namespace tilerise
