#pragma once

#include <array>
#include <optional>

#include "boosters/UpgradeType.h"
#include "progress/ShopPrices.h"
#include "screens/PopupPageRegion.h"

namespace tilerise {

// The score shop: the player's reward points and four offers of one booster each. An offer
// the points do not cover is greyed and cannot be pressed.
class ShopRegion : public PopupPageRegion {
  public:
    explicit ShopRegion(engine::ui::Node& page);

    // The prices of the build (data/shop.json); without them nothing is on sale.
    void SetPrices(const std::optional<ShopPrices>& prices);

    void ShowShopSetup();
    void Refresh();
    void PayScore(int price);
    void StopTimerBTN_OnClick() { Buy(UpgradeType::PauseTime); }
    void BombBTN_OnClick() { Buy(UpgradeType::DeleteRow); }
    void WildCardBTN_OnClick() { Buy(UpgradeType::WildCard); }
    void ChangeBTN_OnClick() { Buy(UpgradeType::ChangeCard); }
    void CloseBTN_OnClick();

    engine::ui::Label* rewardScore;
    int stopTimerPrice = 0;
    int bombPrice = 0;
    int wildPrice = 0;
    int changePrice = 0;
    bool onSale = false;
    engine::ui::Label* stopTimerPriceText;
    engine::ui::Label* bombPriceText;
    engine::ui::Label* wildPriceText;
    engine::ui::Label* changePriceText;
    engine::ui::Button* stopTimerBtn;
    engine::ui::Button* bombBtn;
    engine::ui::Button* wildBtn;
    engine::ui::Button* changeBtn;

    static constexpr engine::Color Grey{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr engine::Color Black{0.0f, 0.0f, 0.0f, 1.0f};

  private:
    struct Offer {
        UpgradeType type;
        int* price;
        engine::ui::Label** priceText;
        engine::ui::Button** button;
    };
    std::array<Offer, 4> Offers();
    void Buy(UpgradeType type);
    void ShowPoints();
    engine::ui::Button& OfferCard(const char* handler, UpgradeType type, const char* title,
                                  engine::ui::Rect rect, engine::ui::Label*& priceText);
};

}  // namespace tilerise
