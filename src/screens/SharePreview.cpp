/*
 * Builds a hidden panel with two score labels and a close button, and takes it down again with the
 * object.
 */
#include "screens/SharePreview.h"

namespace tilerise {

SharePreview::SharePreview(engine::ui::Node& parent) {
    panel = &parts_.Panel(parent, "SharePreview", {140, 560, 800, 800});
    panel->active = false;
    currentScoreTxt =
        &parts_.Text(*panel, "SharePreview.currentScoreTxt", {0, 460, 800, 120}, 64.0f);
    bestScoreTxt = &parts_.Text(*panel, "SharePreview.bestScoreTxt", {0, 320, 800, 100}, 52.0f);
    parts_.Button(
        *panel, "SharePreview.OnClose", {250, 60, 300, 120}, "CLOSE", [this] { OnClose(); },
        ScreenStyle::SecondaryButton);
}

SharePreview::~SharePreview() {
    // The panel hangs in the parent's tree, so without this it would outlive its owner there.
    if (engine::ui::Node* parent = panel->Parent()) parent->Remove(panel);
}

}  // namespace tilerise
