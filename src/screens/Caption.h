#pragma once

#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "presentation/LocalizableLabel.h"

namespace tilerise {

// A fixed text of a screen (a button caption, a title): the localization binds it by its
// source text and rewrites it whenever the language changes. Texts that code sets each time
// a screen opens are plain labels and go through `Local::Localize` instead.
class Caption : public LocalizableLabel {
  public:
    // The label's text as it stands is the source text.
    explicit Caption(engine::ui::Label& label);
    ~Caption() override;
    Caption(const Caption&) = delete;
    Caption& operator=(const Caption&) = delete;

    // Reads back the source text, not the shown one, so binding again after a translation
    // still finds the key.
    std::string GetText() const override { return source_; }
    void SetText(const std::string& text) override { label_->text = text; }
    engine::ui::Label& Label() { return *label_; }

    // Every caption alive, in creation order: what the localization binds to.
    static std::vector<LocalizableLabel*> All();

  private:
    engine::ui::Label* label_;
    std::string source_;
};

}  // namespace tilerise
