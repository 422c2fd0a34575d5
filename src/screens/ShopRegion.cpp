/*
 * Lays out a popup card with four booster offers and sells them for the reward points in the save.
 * SetPrices stores the numbers and ShowShopSetup writes them out, so the prices have to be set
 * before the popup is shown. Pressing an offer runs Buy, which leaves the charge to ScoreShop and
 * then redraws the points and the offers that can still be paid for. The offers are handled
 * through the table that Offers builds, whose entries point back at the region's members.
 */
#include "screens/ShopRegion.h"

#include <functional>

#include "boosters/UpgradeControl.h"
#include "presentation/Local.h"
#include "progress/ScoreShop.h"
#include "screens/MainUI.h"
#include "screens/PopupPage.h"
#include "state/SaveManager.h"

namespace tilerise {

namespace {
constexpr engine::Color kOfferCard = engine::Color::FromRgb8(236, 228, 214);

// The label and every label or picture under it take the colour.
void Colour(engine::ui::Node& node, const engine::Color& color) {
    // A node that is neither a label nor an image keeps its look, but its children are still
    // visited.
    if (auto* label = dynamic_cast<engine::ui::Label*>(&node)) label->color = color;
    if (auto* image = dynamic_cast<engine::ui::Image*>(&node)) image->color = color;
    for (const auto& child : node.Children()) Colour(*child, color);
}
}  // namespace

ShopRegion::ShopRegion(engine::ui::Node& page) : PopupPageRegion(page, "ShopRegion") {
    auto& card = Card();
    auto& title = parts.Caption(card, "ShopRegion.Title", {0, 920, 900, 100}, "SHOP", 84.0f);
    title.bold = true;
    rewardScore = &parts.Text(card, "ShopRegion.rewardScore", {0, 830, 900, 80}, 52.0f);
    stopTimerBtn = &OfferCard("ShopRegion.StopTimerBTN_OnClick", UpgradeType::PauseTime,
                              "STOP TIMER", {50, 470, 390, 340}, stopTimerPriceText);
    bombBtn = &OfferCard("ShopRegion.BombBTN_OnClick", UpgradeType::DeleteRow, "BOMB",
                         {460, 470, 390, 340}, bombPriceText);
    wildBtn = &OfferCard("ShopRegion.WildCardBTN_OnClick", UpgradeType::WildCard, "WILD CARD",
                         {50, 110, 390, 340}, wildPriceText);
    changeBtn = &OfferCard("ShopRegion.ChangeBTN_OnClick", UpgradeType::ChangeCard, "换位卡",
                           {460, 110, 390, 340}, changePriceText);
    auto& close = parts.Button(
        card, "ShopRegion.CloseBTN_OnClick", {780, 920, 100, 100}, "",
        [this] { CloseBTN_OnClick(); }, ScreenStyle::SecondaryButton);
    // A cross is a mark, not a word: it is drawn as it stands in every language.
    auto& cross = parts.Text(close, "ShopRegion.CloseBTN.Cross", {0, 0, 100, 100}, 52.0f,
                             ScreenStyle::ButtonText);
    cross.text = "X";
    cross.bold = true;
}

engine::ui::Button& ShopRegion::OfferCard(const char* handler, UpgradeType type, const char* title,
                                          engine::ui::Rect rect, engine::ui::Label*& priceText) {
    const std::string name = handler;
    // The type is captured by value because the press comes after this call has returned.
    auto& button = parts.Button(
        Card(), name, rect, "", [this, type] { Buy(type); }, kOfferCard);
    auto& icon = button.Add<engine::ui::Image>(name + ".Icon",
                                               std::string("booster.") + UpgradeTypeName(type));
    // Centres the picture across the card: at a width of 390, x is (390 - 170) * 0.5 = 110.
    icon.rect = {(rect.w - 170) * 0.5f, 140, 170, 170};
    auto& caption = parts.Caption(button, name + ".Title", {0, 80, rect.w, 60}, title, 40.0f);
    caption.bold = true;
    priceText = &parts.Text(button, name + ".Price", {0, 15, rect.w, 60}, 40.0f, Black);
    return button;
}

// The entries point at members, so a caller reads the current prices and labels; a copy of the
// table must not outlive the region.
std::array<ShopRegion::Offer, 4> ShopRegion::Offers() {
    return {Offer{UpgradeType::PauseTime, &stopTimerPrice, &stopTimerPriceText, &stopTimerBtn},
            Offer{UpgradeType::DeleteRow, &bombPrice, &bombPriceText, &bombBtn},
            Offer{UpgradeType::WildCard, &wildPrice, &wildPriceText, &wildBtn},
            Offer{UpgradeType::ChangeCard, &changePrice, &changePriceText, &changeBtn}};
}

void ShopRegion::SetPrices(const std::optional<ShopPrices>& prices) {
    // Without prices the numbers fall back to a default ShopPrices, so it is onSale, not a price,
    // that keeps the offers shut.
    onSale = prices.has_value();
    const ShopPrices p = prices.value_or(ShopPrices{});
    stopTimerPrice = p.stopTimerPrice;
    bombPrice = p.bombPrice;
    wildPrice = p.wildPrice;
    changePrice = p.changePrice;
}

void ShopRegion::ShowPoints() {
    rewardScore->text =
        Local::Localize("拥有积分：") + std::to_string(SaveManager::LoadedSave().rewardScore);
}

void ShopRegion::ShowShopSetup() {
    ShowPoints();
    for (const Offer& offer : Offers())
        (*offer.priceText)->text =
            onSale ? std::to_string(*offer.price) + Local::Localize("积分") : "--";
    Refresh();
}

void ShopRegion::Refresh() {
    const int points = SaveManager::LoadedSave().rewardScore;
    for (const Offer& offer : Offers()) {
        // Points equal to the price are enough: with 500 points an offer at 500 stays open and one
        // at 501 goes grey.
        const bool affordable = onSale && points >= *offer.price;
        (*offer.button)->interactable = affordable;
        Colour(**offer.priceText, affordable ? Black : Grey);
    }
}

// Takes points without handing out a booster; Buy goes through ScoreShop::Buy instead.
void ShopRegion::PayScore(int price) {
    ScoreShop::PayScore(SaveManager::LoadedSave(), price);
    ShowPoints();
    Refresh();
}

void ShopRegion::Buy(UpgradeType type) {
    UpgradeControl* upgrades = UpgradeControl::Instance;
    if (!onSale || !upgrades) return;
    // The type has to be one of the four in the table, as the loop leaves the price at 0 for
    // another.
    int price = 0;
    for (const Offer& offer : Offers())
        if (offer.type == type) price = *offer.price;
    const std::optional<LevelsControl::LevelReward> bought =
        ScoreShop::Buy(SaveManager::LoadedSave(), *upgrades, type, price);
    if (!bought) return;
    // The points left may no longer cover the other offers, so these are checked again before the
    // news popup opens.
    ShowPoints();
    Refresh();
    if (PopupPage::Instance) PopupPage::Instance->ShowNewsPopup(*bought);
}

void ShopRegion::CloseBTN_OnClick() {
    if (PopupPage::Instance)
        PopupPage::Instance->ClosePopup(MainUI::Instance && MainUI::Instance->isPlaying);
}

}  // namespace tilerise
