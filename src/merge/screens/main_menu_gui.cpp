/*
 * Keeps the main menu's figures current and handles its buttons. Coins, best score, level and the
 * level ring are rewritten every frame from ScoreHandler, with LevelHandler turning the lifetime
 * score into a level, while the badge is set only when the menu is enabled. Play hides the menu
 * and passes control to GUIManager and GameManager.
 */
#include "merge/screens/main_menu_gui.h"

#include <string>

#include "merge/board/game_manager.h"
#include "merge/board/level_handler.h"
#include "merge/board/score_handler.h"
#include "merge/board/sounds_manager.h"
#include "merge/screens/gui_manager.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/app/application.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pf::merge {

// One tier spans ten levels, and the tier is clamped to 0 to 6. Level 37 gives tier 3 with scale
// 0.8, level 85 is held at tier 6 with scale 1.0, and a negative level gets tier 0.
LevelBadge BadgeForLevel(int level) {
    static constexpr LevelBadge kTiers[] = {{0, 0.5f},  {1, 0.6f}, {2, 0.7f}, {3, 0.8f},
                                            {4, 0.85f}, {5, 0.9f}, {6, 1.0f}};
    int tier = level / 10;
    if (tier < 0) tier = 0;
    if (tier > 6) tier = 6;
    return kTiers[tier];
}

void MainMenuGUI::Awake() {
    instance = this;
}

void MainMenuGUI::OnDestroy() {
    // Only the current holder clears the pointer, so a menu that has since replaced this one stays
    // registered.
    if (instance.get() == this) instance.reset();
}

void MainMenuGUI::OnEnable() {
    // The badge is not touched in Update, so a newly reached tier appears the next time the menu
    // is enabled.
    setLevelLogo();
    if (SkeletonAnimation* fly = screenFly.get()) fly->gameObject()->SetActive(false);
    // The flag decides, not the panel's last state: the play and Facebook buttons switch the panel
    // without changing RankIsOpen.
    if (GameObject* rank = friendRankGUI.get()) rank->SetActive(RankIsOpen);
}

void MainMenuGUI::Update() {
    ScoreHandler* score = ScoreHandler::instance.get();
    // Without a score handler the texts and the ring keep what they last showed.
    if (score == nullptr) return;
    RefreshCoins();
    RefreshHighScore();
    if (ui::Text* t = levelText.get()) {
        t->SetText(std::to_string(LevelHandler::GetLevelByExp(score->lifetimeScore)));
    }
    if (ui::Image* ring = levelCircleFilled.get()) {
        ring->SetFillAmount(LevelHandler::fillValueByExp(score->lifetimeScore));
    }
}

void MainMenuGUI::Activate() {
    gameObject()->SetActive(true);
}
void MainMenuGUI::Deactivate() {
    gameObject()->SetActive(false);
}

void MainMenuGUI::RefreshHighScore() {
    ScoreHandler* score = ScoreHandler::instance.get();
    if (ui::Text* t = scoreText.get(); t != nullptr && score != nullptr) {
        t->SetText(std::to_string(score->highScore));
    }
}

void MainMenuGUI::RefreshCoins() {
    ScoreHandler* score = ScoreHandler::instance.get();
    if (ui::Text* t = coinsText.get(); t != nullptr && score != nullptr) {
        t->SetText(std::to_string(score->specialPoints));
    }
}

void MainMenuGUI::setLevelLogo() {
    ScoreHandler* score = ScoreHandler::instance.get();
    // A missing score handler counts as zero experience, so a badge is still chosen.
    const int level = LevelHandler::GetLevelByExp(score != nullptr ? score->lifetimeScore : 0);
    const LevelBadge badge = BadgeForLevel(level);
    if (ui::Image* logo = levelLogo.get()) {
        // BadgeForLevel returns indices 0 to 6, so levelSprite needs seven entries.
        logo->sprite = levelSprite[static_cast<size_t>(badge.sprite)];
        logo->transform()->SetLocalScale({badge.scale, badge.scale, badge.scale});
    }
}

// The menu goes off and the HUD comes on before the game starts, the same order as in
// GUIManager::callgame. That automatic start stays away once gamesStarted() is above zero.
void MainMenuGUI::OnPlayButtonClick() {
    if (GameObject* rank = friendRankGUI.get()) rank->SetActive(false);
    Deactivate();
    if (GUIManager* gui = GUIManager::instance.get()) gui->ShowInGameGUI();
    if (GameManager* game = GameManager::instance.get()) game->StartGame();
}

void MainMenuGUI::OnSettingsButtonClick() {
    isSetting = true;
    SoundsManager::Play(&SoundsManager::UIButton);
    if (GUIManager* gui = GUIManager::instance.get()) gui->ShowSettingGUI();
}

void MainMenuGUI::onLeaderboardButtonClick() {
    SoundsManager::Play(&SoundsManager::UIButton);
}

void MainMenuGUI::OnFacebookButtonClick() {
    SoundsManager::Play(&SoundsManager::UIButton);
    if (GameObject* rank = friendRankGUI.get()) rank->SetActive(true);
}

void MainMenuGUI::LinkZumbrelInIOS() {
    SoundsManager::Play(&SoundsManager::UIButton);
    Application::OpenURL(zumbrelLinkInAndroid);
}

// Only the buttons are disabled here; the mask object itself is not switched on.
void MainMenuGUI::OpenUIMask() {
    for (const Ref<ui::Button>* b :
         {&playButton, &LeaderBoardButton, &settingButton, &shoppingButton, &zumbrelButton}) {
        if (ui::Button* button = b->get()) button->SetInteractable(false);
    }
}

// Hides the mask and enables the five buttons that OpenUIMask disables. The two lists must stay
// alike, or a button would remain disabled after closing.
void MainMenuGUI::CloseUIMask() {
    if (GameObject* m = UIMask.get()) m->SetActive(false);
    for (const Ref<ui::Button>* b :
         {&playButton, &LeaderBoardButton, &settingButton, &shoppingButton, &zumbrelButton}) {
        if (ui::Button* button = b->get()) button->SetInteractable(true);
    }
}

// The dimming mask is closed through the manager, and the fly screen is hidden even when there is
// no manager.
void MainMenuGUI::CloseSFGUI() {
    if (GUIManager* gui = GUIManager::instance.get()) gui->CloseMask();
    if (GameObject* fly = screenFlyGUI.get()) fly->SetActive(false);
}

}  // namespace pf::merge
