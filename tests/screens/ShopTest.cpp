// The score shop on the start screen: reward points buy one booster at a time, the offers grey
// out as the points run short, the news popup names what was bought, and the shop button's
// badge shows from 2000 points.
#include "ScreensWorld.h"
#include "common/SavedRecord.h"
#include "screens/NewsRegion.h"
#include "screens/ShopRegion.h"

namespace tilerise::test {
namespace {

class ShopTest : public ScreensWorld {
  protected:
    // The start screen past the consent page, with these points to spend.
    void StartScreen(int points) {
        Make(true);
        SaveManager::LoadedSave().rewardScore = points;
        splash()._isAgreeAgreement = splash()._isClickEnterGame = true;
        Run(0.5);
    }
    ShopRegion& shop() { return *page().shopRegion; }
};

// With exactly a wild card's price (500) the offer is open and the bomb's (600) is not; buying
// leaves 0 points, greys every offer at once, saves both the points and the booster, and the
// news of the wild card shows over the shop, whose close goes back to the shop.
TEST_F(ShopTest, BuyingWithExactlyThePriceLeavesNothingAndAnnouncesTheBooster) {
    StartScreen(500);
    Press("SplashScreenUI.ShopBTN_OnClick");
    Run(1.0);
    ASSERT_EQ(Popup(), "ShopRegion");
    EXPECT_EQ(shop().rewardScore->text, "POINTS: 500");
    EXPECT_EQ(shop().wildPriceText->text, "500 POINTS");
    EXPECT_TRUE(CanPress("ShopRegion.WildCardBTN_OnClick"));
    EXPECT_FALSE(CanPress("ShopRegion.BombBTN_OnClick"));
    EXPECT_EQ(shop().bombPriceText->color, ShopRegion::Grey);
    EXPECT_EQ(shop().wildPriceText->color, ShopRegion::Black);

    Press("ShopRegion.WildCardBTN_OnClick");
    EXPECT_EQ(SaveManager::LoadedSave().rewardScore, 0);
    EXPECT_EQ(SaveManager::LoadedSave().WildCardLeft, 1);
    EXPECT_EQ(SavedRecord().rewardScore, 0);
    EXPECT_EQ(SavedRecord().WildCardLeft, 1);
    EXPECT_EQ(shop().rewardScore->text, "POINTS: 0");
    for (auto* button : {shop().stopTimerBtn, shop().bombBtn, shop().wildBtn, shop().changeBtn})
        EXPECT_FALSE(button->interactable) << button->Name();
    EXPECT_EQ(shop().wildPriceText->color, ShopRegion::Grey);

    Run(1.0);
    ASSERT_EQ(Popup(), "NewsRegion");
    EXPECT_EQ(page().newsRegion->rewardTitleLabel->text, "WILD CARD");
    EXPECT_TRUE(page().newsRegion->visuals.wildCardVisual->active);
    Press("NewsRegion.CloseBTN_OnClick");
    Run(1.0);
    EXPECT_EQ(Popup(), "ShopRegion");
    EXPECT_TRUE(board().IsPaused()) << "the game behind the start screen stays paused";

    // A purchase the points do not cover changes nothing.
    shop().BombBTN_OnClick();
    EXPECT_EQ(SaveManager::LoadedSave().DeleteRowLeft, 0);
    EXPECT_EQ(SaveManager::LoadedSave().rewardScore, 0);

    Press("ShopRegion.CloseBTN_OnClick");
    Run(1.0);
    EXPECT_EQ(Popup(), "");
    EXPECT_TRUE(splash().Showing());
    EXPECT_TRUE(board().IsPaused());
}

// The badge shows at 2000 points and goes at 1999, frame by frame.
TEST_F(ShopTest, TheBadgeShowsFromTwoThousandPoints) {
    StartScreen(2000);
    EXPECT_TRUE(splash().ShopBadgeShown());
    SaveManager::LoadedSave().rewardScore = 1999;
    Frame();
    EXPECT_FALSE(splash().ShopBadgeShown());
    SaveManager::LoadedSave().rewardScore = 2000;
    Frame();
    EXPECT_TRUE(splash().ShopBadgeShown());
}

}  // namespace
}  // namespace tilerise::test
