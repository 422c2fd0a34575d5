/*
 * Shows what a locked mode still needs and counts watched videos towards it. Init remembers the
 * mode and writes both texts, one on the card and one on the start screen's desp label. A finished
 * video raises that mode's counter, saves, and calls Refresh, which either has SplashScreenUI take
 * the panel down or runs Init again for the new counts.
 */
#include "screens/LockPanel.h"

#include <string>

#include "bridges/AdsModify.h"
#include "engine/Saturating.h"
#include "presentation/Local.h"
#include "screens/SplashScreenUI.h"
#include "state/SaveManager.h"

namespace tilerise {

namespace {

struct LockTexts {
    const char* context;
    const char* flavour;
};

// Null means the mode has no lock text. The goals 5, 10 and 20 are typed into the strings; only
// {0} and {1} are filled in at run time. Init passes the whole string to Local::Localize, so an
// edit here also changes what is handed to the translation.
const LockTexts* TextsFor(GameBoardLevel mode) {
    static const LockTexts normal{
        "任意模式合成5个16(<color=red>{0}</color> /5)\n或观看5次视频(<color=red>{1}</color>/ "
        "5)\n可解锁该模式",
        "想必您已经进入状态了，来体验一下正常模式吧！"};
    static const LockTexts hard{
        "任意模式合成10个16(<color=red>{0}</color> /10)\n或观看10次视频(<color=red>{1}</color>/ "
        "10)\n可解锁该模式",
        "这不是一个正常人能承受的，除非您有受虐倾向！"};
    static const LockTexts challenge{
        "任意模式合成20个16(<color=red>{0}</color> /20)\n或观看20次视频(<color=red>{1}</color>/ "
        "20)\n可解锁该模式",
        "相信您已经达到癫狂，准备越级历练无尽痛苦的轮回！"};
    switch (mode) {
        case GameBoardLevel::Normal:
            return &normal;
        case GameBoardLevel::Hard:
            return &hard;
        case GameBoardLevel::Challenge:
        case GameBoardLevel::PureChallenge:
            return &challenge;
        default:
            return nullptr;
    }
}

// Points into the save, so the caller can read or raise the count in place. Challenge and
// PureChallenge share one counter.
int* VideoCounter(GameSave& save, GameBoardLevel mode) {
    switch (mode) {
        case GameBoardLevel::Normal:
            return &save.NormaltotalAds;
        case GameBoardLevel::Hard:
            return &save.HardtotalAds;
        case GameBoardLevel::Challenge:
        case GameBoardLevel::PureChallenge:
            return &save.ChallengetotalAds;
        default:
            return nullptr;
    }
}

// Fills {0} and {1}; the placeholders are looked up after the translation, which keeps them.
std::string Format(std::string text, int first, int second) {
    const std::pair<const char*, std::string> values[] = {{"{0}", std::to_string(first)},
                                                          {"{1}", std::to_string(second)}};
    for (const auto& [placeholder, value] : values) {
        // The search goes on behind the inserted value, so the loop cannot match its own output.
        // With first = 2, "{0}" becomes "2"; the 3 in replace is the length of a placeholder.
        for (auto at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + value.size()))
            text.replace(at, 3, value);
    }
    return text;
}

}  // namespace

LockPanel::LockPanel(engine::ui::Node& parent) {
    // It stands over the start screen the way a popup does: the same dimmed backdrop and the
    // same card.
    panel = &parent.Add<engine::ui::Node>("LockPanel");
    panel->rect = {0, 0, 1080, 1920};
    // Starts hidden, and Init only fills in text: whoever opens the panel has to switch it on as
    // well.
    panel->active = false;
    parts_.Backdrop(*panel, "LockPanel.Backdrop");
    card = &parts_.Panel(*panel, "LockPanel.Card", ScreenStyle::PopupCard);
    card->raycastTarget = true;
    auto& title = parts_.Caption(*card, "LockPanel.Title", {0, 890, 900, 110}, "LOCKED", 80.0f);
    title.bold = true;
    auto& padlock = parts_.Panel(*card, "LockPanel.Padlock", {405, 775, 90, 90}, ScreenStyle::Text);
    padlock.sprite = "icon.lock";
    context = &parts_.Text(*card, "LockPanel.context", {50, 400, 800, 340}, 46.0f);
    context->wrap = true;
    parts_.Button(*card, "LockPanel.OnClickAds", {150, 230, 600, 140}, "WATCH VIDEO",
                  [this] { OnClickAds(); });
    parts_.Button(
        *card, "LockPanel.Close", {250, 60, 400, 130}, "CLOSE", [this] { Close(); },
        ScreenStyle::SecondaryButton, 48.0f);
}

LockPanel::~LockPanel() {
    if (engine::ui::Node* parent = panel->Parent()) parent->Remove(panel);
}

void LockPanel::Init(GameBoardLevel mode) {
    quality = mode;
    const LockTexts* texts = TextsFor(mode);
    if (!texts) return;
    GameSave& save = SaveManager::LoadedSave();
    if (SplashScreenUI::Instance)
        SplashScreenUI::Instance->desp->text = Local::Localize(texts->flavour);
    // The dereference relies on TextsFor and VideoCounter covering the same modes: past the null
    // check above, the counter exists. A mode added to TextsFor needs a counter too.
    context->text =
        Format(Local::Localize(texts->context), save.totalMaxCount, *VideoCounter(save, mode));
}

void LockPanel::Refresh() {
    if (SplashScreenUI::Instance && SplashScreenUI::Instance->IsUnlock(quality))
        SplashScreenUI::Instance->CanelLockPanel();
    else
        Init(quality);
}

void LockPanel::OnClickAds() {
    // The mode is copied at the tap, so the video counts for it even if Init has since moved
    // quality to another mode.
    const GameBoardLevel mode = quality;
    AdsModify::ShowRewardVideo("totalLock", [this, mode] {
        if (int* counter = VideoCounter(SaveManager::LoadedSave(), mode))
            *counter = engine::SaturatingAdd(*counter, 1);
        SaveManager::SaveCurrentLoadedSave();
        Refresh();
    });
}

void LockPanel::Close() {
    if (SplashScreenUI::Instance) SplashScreenUI::Instance->CanelLockPanel();
}

}  // namespace tilerise
