#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/ui/Button.h"

namespace tilerise {

// The terms and privacy button: opens the page in the system's browser (through the game's
// URL opener, which passes on http and https addresses only).
class Clause {
  public:
    Clause(engine::ui::Button& button, std::string clauseAndPrivacy);

    void ClauseAndPrivacy();

    std::string clauseAndPrivacy;

  private:
    engine::Subscription click_;
};

}  // namespace tilerise
