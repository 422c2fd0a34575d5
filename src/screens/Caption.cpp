/*
 * Registers each living caption for the localization to bind, and translates its label at once
 * when a localization already exists.
 */
#include "screens/Caption.h"

#include <algorithm>

#include "presentation/Local.h"

namespace tilerise {

namespace {
std::vector<Caption*>& Registry() {
    static std::vector<Caption*> registry;
    return registry;
}
}  // namespace

Caption::Caption(engine::ui::Label& label) : label_(&label), source_(label.text) {
    Registry().push_back(this);
    if (Local::main) label_->text = Local::Localize(source_);
}

Caption::~Caption() {
    // Leaving the registry keeps All from handing out a dead pointer.
    std::erase(Registry(), this);
    Local::Unbind(this);
}

std::vector<LocalizableLabel*> Caption::All() {
    return {Registry().begin(), Registry().end()};
}

}  // namespace tilerise
