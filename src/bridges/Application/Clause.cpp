/*
 * Subscribes to a button's click and, on each one, opens the address that clauseAndPrivacy holds
 * at that moment.
 */
#include "bridges/Application/Clause.h"

#include "bridges/UrlOpener.h"

namespace tilerise {

Clause::Clause(engine::ui::Button& button, std::string clauseAndPrivacy)
    : clauseAndPrivacy(std::move(clauseAndPrivacy)),
      click_(button.OnClick.Subscribe([this] { ClauseAndPrivacy(); })) {}

void Clause::ClauseAndPrivacy() {
    UrlOpener::OpenUrl(clauseAndPrivacy);
}

}  // namespace tilerise
