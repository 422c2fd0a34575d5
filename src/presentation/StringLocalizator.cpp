/*
 * Finds translations by normalized key through a dictionary of positions in the public entry list.
 */
#include "presentation/StringLocalizator.h"

#include "presentation/TextCase.h"

namespace tilerise {

StringLocalizator::StringLocalizator(std::vector<LocalizedString> entries)
    : list(std::move(entries)) {
    UpdateDictionary();
}

void StringLocalizator::UpdateDictionary() {
    dictionary_.clear();
    dictionary_.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        dictionary_.try_emplace(TextCase::NormalizedKey(list[i].original), i);
    built_ = true;
}

const LocalizedString* StringLocalizator::Find(const std::string& normalizedKey) {
    if (!built_) UpdateDictionary();
    const auto it = dictionary_.find(normalizedKey);
    // The size test covers a list shortened since the last build. Other changes to its entries
    // need UpdateDictionary before the next lookup.
    if (it == dictionary_.end() || it->second >= list.size()) return nullptr;
    return &list[it->second];
}

}  // namespace tilerise
