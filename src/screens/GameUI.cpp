/*
 * Adds a fade group the size of its parent and removes it on destruction; an object made while
 * Instance is taken logs an error yet still builds its group.
 */
#include "screens/GameUI.h"

#include "engine/Log.h"

namespace tilerise {

GameUI* GameUI::Instance = nullptr;

GameUI::GameUI(engine::ui::Node& parent) {
    if (Instance)
        engine::Log::Error("There should only be one object of this type!");
    else
        Instance = this;
    cGroup = &parent.Add<engine::ui::FadeGroup>("GameUI");
    cGroup->rect = parent.rect;
    SetEnabled(true);
}

GameUI::~GameUI() {
    if (engine::ui::Node* parent = cGroup->Parent()) parent->Remove(cGroup);
    if (Instance == this) Instance = nullptr;
}

}  // namespace tilerise
