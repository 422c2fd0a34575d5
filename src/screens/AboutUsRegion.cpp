/*
 * Builds the about page on its popup card: a title, a text, an initially empty area for links and
 * a close button. SetLinks fills that area later, and its buttons pass their address to UrlOpener.
 * Closing is handed to PopupPage and does nothing when there is none.
 */
#include "screens/AboutUsRegion.h"

#include "bridges/UrlOpener.h"
#include "screens/PopupPage.h"

namespace tilerise {

AboutUsRegion::AboutUsRegion(engine::ui::Node& page) : PopupPageRegion(page, "AboutUsRegion") {
    auto& card = Card();
    auto& title = parts.Caption(card, "AboutUsRegion.Title", {0, 880, 900, 110}, "ABOUT US", 84.0f);
    title.bold = true;
    auto& about = parts.Caption(
        card, "AboutUsRegion.Text", {60, 640, 780, 200},
        "Tilerise is a puzzle game of rising rows and merging tiles. Thank you for playing!",
        44.0f);
    about.wrap = true;
    links_ = &card.Add<engine::ui::Node>("AboutUsRegion.Links");
    links_->rect = {0, 260, 900, 360};
    parts.Button(
        card, "AboutUsRegion.CloseBTN_OnClick", {250, 90, 400, 140}, "CLOSE",
        [this] { CloseBTN_OnClick(); }, ScreenStyle::SecondaryButton);
}

void AboutUsRegion::SetLinks(const std::vector<ScreenLinks::Link>& links) {
    // Positions are relative to `links_` and step down by 125: 240, 115, then -10 for the third.
    float y = 240;
    int index = 0;
    for (const auto& link : links) {
        if (index == 3) break;  // room for three
        // The handler keeps its own copy of the address, as `links` may be gone by the time of the
        // press.
        const std::string url = link.url;
        linkParts_.Button(
            *links_, "AboutUsRegion.OpenUrl." + std::to_string(index++), {150, y, 600, 110},
            link.caption, [this, url] { OpenUrl(url); }, ScreenStyle::Button, 44.0f);
        y -= 125;
    }
}

void AboutUsRegion::CloseBTN_OnClick() {
    if (PopupPage::Instance) PopupPage::Instance->AboutUsRegion_OnClose();
}

void AboutUsRegion::OpenUrl(const std::string& url) {
    UrlOpener::OpenUrl(url);
}

}  // namespace tilerise
