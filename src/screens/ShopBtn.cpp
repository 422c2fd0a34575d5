/*
 * Shows the badge at 2000 points and hides it at 1999.
 */
#include "screens/ShopBtn.h"

#include "state/SaveManager.h"

namespace tilerise {

void ShopBtn::Update() {
    notify->active = SaveManager::LoadedSave().rewardScore >= BadgeFrom;
}

}  // namespace tilerise
