/*
 * Builds a popup's fade group and card in a hidden state, ties the ad banner to showing and
 * hiding, and takes the group off its parent on destruction.
 */
#include "screens/PopupPageRegion.h"

#include "bridges/AdsModify.h"

namespace tilerise {

PopupPageRegion::PopupPageRegion(engine::ui::Node& page, std::string typeName)
    : typeName_(std::move(typeName)) {
    cGroup = &parts.Group(page, typeName_, {0, 0, 1080, 1920});
    // Set field by field rather than through SetShow, so that building a popup does not touch the
    // banner.
    cGroup->alpha = 0.0f;
    cGroup->blocksInput = false;
    cGroup->interactable = false;
    card_ = &parts.Panel(*cGroup, typeName_ + ".Card", ScreenStyle::PopupCard);
}

PopupPageRegion::~PopupPageRegion() {
    if (engine::ui::Node* parent = cGroup->Parent()) parent->Remove(cGroup);
}

void PopupPageRegion::SetShow(bool show, bool) {
    cGroup->SetShown(show);
    if (show)
        AdsModify::ShowBanner(160);
    else
        AdsModify::HideBanner();
}

}  // namespace tilerise
