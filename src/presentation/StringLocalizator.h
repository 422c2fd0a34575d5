#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "presentation/LocalizedString.h"

namespace tilerise {

// The translation table: the entries in file order and a dictionary from normalized key to
// entry.
class StringLocalizator {
  public:
    StringLocalizator() = default;
    explicit StringLocalizator(std::vector<LocalizedString> entries);

    std::vector<LocalizedString> list;

    // Rebuilds the dictionary from `list`. Of two entries with the same normalized key the
    // first one wins; the later one is never reachable.
    void UpdateDictionary();

    // The entry for a normalized key, or null. Builds the dictionary on first use, so a table
    // filled by hand needs no extra call.
    const LocalizedString* Find(const std::string& normalizedKey);

  private:
    std::unordered_map<std::string, std::size_t> dictionary_;
    bool built_ = false;
};

}  // namespace tilerise
