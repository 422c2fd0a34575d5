#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "presentation/Language.h"

namespace tilerise {

// The operating system's preferred locale, kept behind one function so that tests and hosts
// can supply their own.
namespace SystemLocale {

// The locale name the desktop prefers: the first entry of LANGUAGE, else LC_ALL, LC_MESSAGES,
// LANG, the first one that is set and not empty. Empty when none is.
std::string DesktopLocaleName();

// The game's language for a locale name such as "uk_UA.UTF-8", "zh-Hant-TW" or "pt_BR". Only
// the languages the game detects from the device map to themselves (Ukrainian reads Russian,
// either Chinese script its own); every other locale, and an empty one, is English.
Language LanguageFromLocale(std::string_view locale);

using Source = std::function<std::string()>;
// Replaces where the locale name comes from; an empty source restores the desktop lookup.
void SetSource(Source source);
std::string CurrentLocaleName();

// Supplies the locale name for as long as it lives (a test, a host with a locale of its own).
class ScopedSource {
  public:
    explicit ScopedSource(Source source) { SetSource(std::move(source)); }
    ~ScopedSource() { SetSource({}); }
    ScopedSource(const ScopedSource&) = delete;
    ScopedSource& operator=(const ScopedSource&) = delete;
};

}  // namespace SystemLocale

}  // namespace tilerise
