#include "screens/RetryGate.h"

#include "bridges/AdsModify.h"
#include "screens/PopupPage.h"

namespace tilerise {

void RetryGate::Press(const std::function<void()>& retry) {
    if (!PopupPage::Instance) {
        retry();
        return;
    }
    int& retries = PopupPage::Instance->reTryTime;
    ++retries;
    if (retries < 3) {
        retry();
        return;
    }
    // Reset first: a press dropped for want of a video lets the next one through at once.
    retries = 0;
    AdsModify::ShowRewardVideo("retry", retry);
}

}  // namespace tilerise
