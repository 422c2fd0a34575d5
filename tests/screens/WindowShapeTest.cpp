// Every screen at several window shapes: landscape, a phone's 9:16 and a very tall phone, and
// phones with a notch. Each screen stands whole and centred on the reference screen in the
// middle of the window's safe area, its backdrop covers the rest, its buttons take a press at
// their centres, the game's own interface keeps clear of the notch, and every popup dims what
// lies under it with the same backdrop and lets nothing under it peek out past its card.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ScreensWorld.h"
#include "app/WindowFit.h"
#include "engine/ui/Image.h"
#include "presentation/ScreenFit.h"
#include "screens/HudTree.h"
#include "screens/LockPanel.h"
#include "screens/ScreenParts.h"

namespace tilerise::test {
namespace {

using engine::ui::Node;
using engine::ui::Rect;

struct WindowShape {
    int width, height;
    const char* name;
    SafeInsets insets;  // window pixels the screen keeps at its top and bottom
};

class WindowShapeTest : public ScreensWorld, public ::testing::WithParamInterface<WindowShape> {
  protected:
    void TearDown() override {
        fit_.reset();
        hud_.reset();
        ScreensWorld::TearDown();
    }

    // A game from the consent page, laid out for the window the way the desktop game does it.
    void Open() {
        Make(true);
        hud_ = std::make_unique<HudTree>(game->Ui(), &game->Themes());
        fit_ = std::make_unique<WindowFit>(*game, *hud_, ScreenFit());
        fit_->Follow(GetParam().width, GetParam().height, GetParam().insets);
        layout = fit_->Layout();
    }

    static bool Shown(const Node& node) {
        return node.ActiveInHierarchy() && node.Opacity() > 0.0f;
    }
    static bool Inside(const Rect& r, const Rect& area) {
        constexpr float slack = 0.5f;
        return r.x >= area.x - slack && r.y >= area.y - slack &&
               r.x + r.w <= area.x + area.w + slack && r.y + r.h <= area.y + area.h + slack;
    }
    static bool Clear(const Rect& r, const Rect& area) {
        return r.x + r.w <= area.x || r.x >= area.x + area.w || r.y + r.h <= area.y ||
               r.y >= area.y + area.h;
    }
    // The shown nodes under `top` that draw something of their own (no backdrops).
    static void Drawn(const Node& top, std::vector<const Node*>& out) {
        if (!Shown(top)) return;
        if (!top.coversScreen && top.Kind() != engine::ui::NodeKind::Node &&
            top.Kind() != engine::ui::NodeKind::FadeGroup)
            out.push_back(&top);
        for (const auto& child : top.Children()) Drawn(*child, out);
    }
    const Node& At(const char* name) {
        const Node* node = game->Ui().Find(name);
        EXPECT_NE(node, nullptr) << name;
        return node ? *node : game->Ui().Root();
    }

    // Everything the screen under `top` draws lies on the centred reference screen; its
    // backdrops cover the whole window; each named button takes a press at its centre.
    void ExpectCentred(const char* screen, const char* top,
                       std::initializer_list<const char*> buttons) {
        const std::string where = std::string(GetParam().name) + ", " + screen + ": ";
        EXPECT_FLOAT_EQ(layout.screen.Center().x, layout.width * 0.5f);
        EXPECT_FLOAT_EQ(layout.screen.Center().y, layout.safe.Center().y);
        EXPECT_TRUE(Inside(layout.screen, layout.safe)) << where << "under the notch";
        std::vector<const Node*> drawn;
        Drawn(At(top), drawn);
        EXPECT_FALSE(drawn.empty()) << where << "nothing shown";
        for (const Node* node : drawn) {
            const Rect r = node->ScreenRect();
            EXPECT_TRUE(Inside(r, layout.screen))
                << where << node->Name() << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h
                << " is off the reference screen";
        }
        ExpectBackdropsCover(At(top), where);
        for (const char* button : buttons) EXPECT_TRUE(CanPress(button)) << where << button;
    }
    void ExpectBackdropsCover(const Node& top, const std::string& where) {
        if (!Shown(top)) return;
        if (top.coversScreen) {
            EXPECT_EQ(top.ScreenRect(), game->Ui().Root().rect) << where << top.Name();
        }
        for (const auto& child : top.Children()) ExpectBackdropsCover(*child, where);
    }

    // A popup standing on `card` above the screen under `beneath`: it dims with the shared
    // backdrop, everything of its own stays on its card, and what is beneath lies wholly
    // behind the card or wholly clear of it.
    // The mission and achievement lists stand on taller cards of their own (`standard` empty).
    void ExpectPopup(const char* popup, const char* backdrop, const char* card, const char* beneath,
                     std::optional<Rect> standard = ScreenStyle::PopupCard) {
        const std::string where = std::string(GetParam().name) + ", " + popup + ": ";
        const auto* dim = dynamic_cast<const engine::ui::Image*>(&At(backdrop));
        ASSERT_NE(dim, nullptr) << where << backdrop;
        EXPECT_TRUE(Shown(*dim) && dim->coversScreen) << where << "no dimmed backdrop";
        // The theme dresses every popup's backdrop alike.
        const auto* shared = game->Ui().FindAs<engine::ui::Image>("PopupPage.Backdrop");
        ASSERT_NE(shared, nullptr);
        EXPECT_EQ(dim->color, shared->color) << where << "dims differently";
        EXPECT_GT(dim->color.a, 0.3f) << where << "hardly dims";
        const Rect cardRect = At(card).ScreenRect();
        if (standard) {
            EXPECT_EQ(At(card).rect, *standard) << where;
        }
        std::vector<const Node*> own, under;
        Drawn(At(card), own);
        for (const Node* node : own) {
            EXPECT_TRUE(Inside(node->ScreenRect(), cardRect))
                << where << node->Name() << " runs off the card";
        }
        if (!beneath) return;
        Drawn(At(beneath), under);
        const Node* popupTop = &At(popup);
        for (const Node* node : under) {
            bool mine = false;
            for (const Node* p = node; p && !mine; p = p->Parent()) mine = p == popupTop;
            if (mine) continue;
            const Rect r = node->ScreenRect();
            EXPECT_TRUE(Inside(r, cardRect) || Clear(r, cardRect))
                << where << node->Name() << " peeks out under the card's edge";
        }
    }

    void Escape() {
        game->GetInput().PressKey(engine::Key::Escape);
        Frame();
    }

    ScreenLayout layout;

  private:
    std::unique_ptr<HudTree> hud_;
    std::unique_ptr<WindowFit> fit_;
};

TEST_P(WindowShapeTest, TheStartScreensStandCentredAndTheLockPanelIsAPopup) {
    Open();
    Run(1.0);
    ExpectCentred("consent", "SplashScreenUI.publishInfoCanvasGroup",
                  {"SplashScreenUI.OnAgreementToggleChange", "SplashScreenUI.OnEnterGameBtnClick"});
    Press("SplashScreenUI.OnAgreementToggleChange");
    Press("SplashScreenUI.OnEnterGameBtnClick");
    Run(1.0);
    ExpectCentred("start", "SplashScreenUI",
                  {"SplashScreenUI.ClassicBTN_OnClick", "SplashScreenUI.ChallengeBTN_OnClick",
                   "SplashScreenUI.PureChallengeBtnClick", "SplashScreenUI.AboutUsBTN_OnClick"});
    Press("SplashScreenUI.ClassicBTN_OnClick");
    Run(0.5);
    ExpectCentred("classic", "SplashScreenUI",
                  {"SplashScreenUI.ClassicEasyBtnClick", "SplashScreenUI.ClassicNormalBtnClick",
                   "SplashScreenUI.ClassicHardBtnClick", "SplashScreenUI.BackBtnClick"});
    Press("SplashScreenUI.ClassicNormalBtnClick");
    Run(0.5);
    ASSERT_TRUE(splash().lockPanel->panel->active);
    ExpectCentred("lock panel", "SplashScreenUI", {"LockPanel.OnClickAds", "LockPanel.Close"});
    ExpectPopup("LockPanel", "LockPanel.Backdrop", "LockPanel.Card", "SplashScreenUI");
    EXPECT_FALSE(CanPress("SplashScreenUI.BackBtnClick")) << "the panel lets presses through";
    Press("LockPanel.Close");
    Escape();
    Press("SplashScreenUI.AboutUsBTN_OnClick");
    Run(0.6);
    ExpectCentred("about us", "PopupPage", {"AboutUsRegion.CloseBTN_OnClick"});
    ExpectPopup("AboutUsRegion", "PopupPage.Backdrop", "AboutUsRegion.Card", "SplashScreenUI");
    for (const char* list : {"DailyMissionRegion", "AchievementRegion"}) {
        Escape();
        Run(0.6);
        const std::string region = list;
        Press(region == "DailyMissionRegion" ? "SplashScreenUI.MissionBTN_OnClick"
                                             : "SplashScreenUI.AchievementBTN_OnClick");
        Run(0.6);
        ASSERT_EQ(Popup(), region) << GetParam().name;
        ExpectCentred(list, "PopupPage", {(region + ".CloseBTN").c_str()});
        ExpectPopup(list, "PopupPage.Backdrop", (region + ".Card").c_str(), "SplashScreenUI",
                    std::nullopt);
    }
}

TEST_P(WindowShapeTest, EveryPopupInPlayStandsCentredOverTheGame) {
    Open();
    SaveManager::LoadedSave().InitialTutorialSeen = true;
    splash()._isAgreeAgreement = splash()._isClickEnterGame = true;
    Run(0.5);
    Press("SplashScreenUI.ClassicBTN_OnClick");
    Press("SplashScreenUI.ClassicEasyBtnClick");
    Run(0.5);
    ExpectCentred("countdown", "CountdownRegion", {});
    Run(3.5);
    // The game's own interface fills the window's column; the board lies inside the window.
    EXPECT_TRUE(Inside(layout.board, layout.column));
    EXPECT_TRUE(Inside(layout.hud, layout.column));
    EXPECT_TRUE(Inside(layout.boosterBar, layout.column));
    EXPECT_TRUE(CanPress("MainUI.PauseBTN_OnClick")) << GetParam().name;
    // Nothing of the game's own interface lies under the notch or the bottom inset.
    std::vector<const Node*> inGame;
    Drawn(At("GameUI"), inGame);
    Drawn(At("BoosterBar"), inGame);
    EXPECT_GT(inGame.size(), 10u);
    for (const Node* node : inGame) {
        const Rect r = node->ScreenRect();
        EXPECT_TRUE(Inside(r, layout.safe))
            << GetParam().name << ": " << node->Name() << " at " << r.x << "," << r.y << " " << r.w
            << "x" << r.h << " is under an inset";
    }

    struct Case {
        const char* region;
        std::vector<const char*> buttons;
        std::function<void()> open;
    };
    const std::vector<Case> popups = {
        {"PausedRegion",
         {"PausedRegion.TutorialBTN_OnClick", "PausedRegion.OnGameCenterClick"},
         [&] { Press("MainUI.PauseBTN_OnClick"); }},
        {"ContinueRegion", {}, [&] { page().ShowContinuePopup(); }},
        {"GameOverRegion",
         {"GameOverRegion.SettingsBTN_OnClick"},
         [&] { page().ShowGameOverRegion(); }},
        {"SettingsRegion",
         {"SettingsRegion.SoundBTN_OnClick", "SettingsRegion.MusicBTN_OnClick",
          "SettingsRegion.HapticBTN_OnClick", "SettingsRegion.CloseBTN_OnClick"},
         [&] { Press("GameOverRegion.SettingsBTN_OnClick"); }},
        {"RateusPopupRegion", {}, [&] { page().ShowRatePopup(); }},
    };
    for (const Case& popup : popups) {
        popup.open();
        Run(0.6);
        ASSERT_EQ(Popup(), popup.region) << GetParam().name;
        const std::string card = std::string(popup.region) + ".Card";
        ExpectCentred(popup.region, "PopupPage", {});
        for (const char* button : popup.buttons)
            EXPECT_TRUE(CanPress(button)) << GetParam().name << ", " << button;
        // The game under it is dimmed as a whole; a popup over the start screen also keeps
        // that screen's controls from showing half under its card.
        ExpectPopup(popup.region, "PopupPage.Backdrop", card.c_str(), nullptr);
    }
}

TEST_P(WindowShapeTest, TheTutorialStandsOnTheColumnOfItsBoard) {
    Open();
    SaveManager::LoadedSave().InitialTutorialSeen = true;
    splash()._isAgreeAgreement = splash()._isClickEnterGame = true;
    Run(0.5);
    Press("SplashScreenUI.ClassicBTN_OnClick");
    Press("SplashScreenUI.ClassicEasyBtnClick");
    Run(4.0);
    Press("MainUI.PauseBTN_OnClick");
    Run(0.6);
    Press("PausedRegion.TutorialBTN_OnClick");
    const Tutorial& script = game->Tutorials().Script();
    // NEXT taps until the script stands at `step`, then the parts it shows settle.
    auto reach = [&](int step) {
        const double end = Now() + 60.0;
        while (script.step != step && Now() < end) {
            if (CanPress("TutorialUI.NextButton_OnClick")) Press("TutorialUI.NextButton_OnClick");
            Run(0.1);
        }
        Run(0.4);
        return script.step == step;
    };
    struct Stop {
        int step;
        const char* what;
        bool icon, next;
    };
    for (const Stop& stop : {Stop{6, "first move", false, true}, Stop{21, "bomb", true, true},
                             Stop{27, "wild card", true, true}, Stop{33, "stop timer", true, true},
                             Stop{34, "time bar", true, false}}) {
        const std::string where = std::string(GetParam().name) + ", " + stop.what + ": ";
        ASSERT_TRUE(reach(stop.step)) << where << "the script stands at " << script.step;
        std::vector<const Node*> drawn;
        Drawn(At("TutorialUI"), drawn);
        Drawn(At("TutorialUpgrade.Layer"), drawn);
        EXPECT_FALSE(drawn.empty()) << where << "nothing shown";
        for (const Node* node : drawn) {
            const Rect r = node->ScreenRect();
            EXPECT_TRUE(Inside(r, layout.column))
                << where << node->Name() << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h
                << " is off the column";
        }
        EXPECT_EQ(Shown(At("TutorialUpgrade")), stop.icon) << where << "the lesson's icon";
        const FingerVisual& finger = game->Tutorials().Finger();
        const engine::Vec2 tip = game->WorldToUi(finger.position);
        EXPECT_TRUE(Inside({tip.x, tip.y, 0.0f, 0.0f}, layout.column))
            << where << "the hand's tip at " << tip.x << "," << tip.y << " is off the column";
        EXPECT_EQ(CanPress("TutorialUI.NextButton_OnClick"), stop.next) << where;
    }
    ASSERT_TRUE(reach(39)) << "the script stands at " << script.step;
    ASSERT_EQ(Popup(), "TutorialEndRegion");
    ExpectCentred("tutorial end", "PopupPage", {});
    ExpectPopup("TutorialEndRegion", "PopupPage.Backdrop", "TutorialEndRegion.Card", nullptr);
    EXPECT_TRUE(CanPress("TutorialUI.NextButton_OnClick")) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowShapeTest,
                         ::testing::Values(WindowShape{1200, 640, "Landscape", {}},
                                           WindowShape{540, 960, "Phone", {}},
                                           WindowShape{540, 1400, "TallPhone", {}},
                                           WindowShape{540, 960, "NotchedPhone", {90, 40}},
                                           WindowShape{540, 1170, "NotchedTallPhone", {60, 30}}),
                         [](const ::testing::TestParamInfo<WindowShape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tilerise::test
