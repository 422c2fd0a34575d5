#pragma once

#include <string>

namespace tilerise {

// A text label whose text the localization can read and replace. The UI tree's labels
// implement it; tests use a plain one.
class LocalizableLabel {
  public:
    virtual ~LocalizableLabel() = default;
    virtual std::string GetText() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

}  // namespace tilerise
