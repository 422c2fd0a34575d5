#include "screens/MainUI.h"

#include "boosters/UpgradeControl.h"
#include "engine/Log.h"

namespace tilerise {

MainUI* MainUI::Instance = nullptr;

MainUI::MainUI() {
    if (Instance) {
        engine::Log::Error("There should only be one object of this type!");
        return;
    }
    Instance = this;
}

MainUI::~MainUI() {
    if (Instance == this) Instance = nullptr;
}

void MainUI::SetModeText(GameBoardLevel mode) {
    switch (mode) {
        case GameBoardLevel::Easy:
            modeText = "简单模式";
            break;
        case GameBoardLevel::Normal:
            modeText = "正常模式";
            break;
        case GameBoardLevel::Hard:
            modeText = "困难模式";
            break;
        case GameBoardLevel::Challenge:
        case GameBoardLevel::PureChallenge:
            modeText = "挑战模式";
            break;
        default:
            break;
    }
}

void MainUI::OnUpgradeClick(UpgradeType type) {
    UpgradeControl* control = UpgradeControl::Instance;
    if (!control) return;
    switch (type) {
        case UpgradeType::PauseTime:
            control->OnTimePauseClick();
            break;
        case UpgradeType::WildCard:
            control->OnWildCardClick();
            break;
        case UpgradeType::DeleteRow:
            control->OnDeleteRowClick();
            break;
        case UpgradeType::ChangeCard:
            control->OnChangeCardClick();
            break;
    }
}

}  // namespace tilerise
