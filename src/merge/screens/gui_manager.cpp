/*
 * Moves the player between the merge game's panels: it answers the back key, switches panels on
 * and off through the references it holds, and starts a game unasked when the player has not. Two
 * seconds after Start, a callback bound by name looks at the game and the open panels. It either
 * begins play at once or leaves a coroutine waiting for the panels to close, which then runs the
 * same checks again. Panel references and singletons are tested for null first, so a scene without
 * one of them skips that step.
 */
#include "merge/screens/gui_manager.h"

#include "merge/board/camera_manager.h"
#include "merge/board/game_manager.h"
#include "merge/board/score_handler.h"
#include "merge/board/sounds_manager.h"
#include "merge/screens/account_game_over.h"
#include "merge/screens/in_game_gui.h"
#include "merge/screens/loading_scene_manager.h"
#include "merge/screens/main_menu_gui.h"
#include "merge/screens/mask_layer_controller.h"
#include "merge/screens/pause_gui.h"
#include "merge/screens/pausemerge.h"
#include "merge/screens/settings_gui.h"
#include "merge/screens/share_gui.h"
#include "merge/screens/store.h"
#include "merge/screens/tutorial_gui.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"

namespace pf::merge {

void GUIManager::Awake() {
    instance = this;
    // The name must match the string that Start passes to Invoke; renaming one means renaming the
    // other.
    BindMethod("callgame", [this] { callgame(); });
}

void GUIManager::OnDestroy() {
    // A newer manager may already have put itself here in its own Awake, so the pointer is cleared
    // only while it still names this object.
    if (instance.get() == this) instance.reset();
}

void GUIManager::Start() {
    Invoke("callgame", 2.0f);
}

void GUIManager::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) OnBackKey();
}

// The checks run from the top layer down and each match returns, so one press acts on one layer.
// The order matters: with the store open over a running game, the store closes and the pause
// branch further down is not reached.
void GUIManager::OnBackKey() {
    auto active = [](const auto& ref) {
        return ref.get() != nullptr && ref->gameObject()->activeInHierarchy();
    };
    if (active(tutorialGUI)) {
        tutorialGUI->Deactivate();
        return;
    }
    if (Store* store = Store::instance.get(); store != nullptr && store->shown()) {
        store->CloseStore();
        return;
    }
    if (SettingsGUI* settings = settingGUI.get(); settings != nullptr && settings->shown()) {
        settings->CloseSettingGUI();
        return;
    }
    if (Pausemerge* pause = Pausemerge::instance.get(); pause != nullptr && pause->shown()) {
        // Closing goes through the pause panel's own close handler; the press is used up even when
        // that component is absent.
        if (PauseGUI* buttons = PauseGUI::instance.get()) buttons->OnCloseButtonClick();
        return;
    }
    if (AccountGameOver* coins = AccountGameOver::instance.get()) {
        if (coins->comment && coins->comment->activeInHierarchy()) {
            coins->HideComment();
            return;
        }
        // The press is swallowed here, so it cannot reach the result panel or the running game
        // while the coins panel is shown.
        if (coins->shown()) return;
    }
    if (active(shareGUI)) {
        shareGUI->OnClickHomeButton();
        return;
    }
    if (InGameGUI* hud = inGameGUI.get(); active(inGameGUI)) {
        ui::Button* pauseButton = hud->pauseButton.get();
        // A missing pause button counts as usable, while one disabled by InGameGUI::OpenUIMask
        // blocks pausing by key as well. The return after the call applies either way, so a
        // refused press does not fall through to leaving the game.
        const bool pauseUsable = pauseButton == nullptr || pauseButton->IsInteractable();
        if (pauseUsable && !hud->useHammer && !Input::GetMouseButton(0)) hud->OnPauseButtonClick();
        return;
    }
    // A panel opening or closing between the others (the settings' exit clip, say) keeps the
    // player in the game for this press.
    if (active(mainMenuGUI) && !PanelOpen()) {
        SoundsManager::Play(&SoundsManager::UIButton);
        LoadingSceneManager::ReturnToCaller();
    }
}

// A non-zero tag is the way back from a paused game: it ends the pause and may store a record.
// Zero only moves the camera away before the menu appears.
void GUIManager::ShowMainMenuGUI(int tag) {
    if (tag != 0) {
        SoundsManager::Play(&SoundsManager::UIButton);
        if (Pausemerge* pause = Pausemerge::instance.get()) pause->UnPause();
        ScoreHandler* score = ScoreHandler::instance.get();
        InGameGUI* hud = inGameGUI.get();
        // The score is measured against the best score the HUD noted when it was last enabled. A
        // run of 120 against 100 is saved; an equal score is not.
        if (score != nullptr && hud != nullptr && score->score > hud->lastHighScore) {
            score->highScore = score->score;
            score->saveHighScoreToPrefs();
        }
    } else {
        CameraManager::MoveCameraAway();
    }
    if (MainMenuGUI* menu = mainMenuGUI.get()) menu->Activate();
    if (InGameGUI* hud = inGameGUI.get()) hud->gameObject()->SetActive(false);
}

void GUIManager::ShowPauseGUI() {
    if (Pausemerge* pause = Pausemerge::instance.get()) pause->InPause();
}

void GUIManager::ShowInGameGUI() {
    if (InGameGUI* hud = inGameGUI.get()) hud->gameObject()->SetActive(true);
}

void GUIManager::CloseInGameGUI() {
    if (InGameGUI* hud = inGameGUI.get()) hud->gameObject()->SetActive(false);
}

void GUIManager::ShowGameOverGUI() {
    CameraManager::MoveCameraAway();
    if (ShareGUI* share = shareGUI.get()) share->Activete();
}

void GUIManager::ShowTutorialGUI() {
    if (TutorialGUI* tutorial = tutorialGUI.get()) tutorial->Activate();
}

void GUIManager::OpenMask() {
    if (MaskLayerController* mask = maskGUI.get()) mask->Activite();
}

void GUIManager::CloseMask() {
    if (MaskLayerController* mask = maskGUI.get()) mask->DeadActivite();
}

// The first use is recorded together with showing the page, even without a tutorial panel.
// InGameGUI::OnTrashButtonClick relies on this to let a later click through to the paid action.
void GUIManager::ShowRubbish() {
    if (TutorialGUI* tutorial = tutorialGUI.get()) tutorial->ShowPager2();
    if (ScoreHandler* score = ScoreHandler::instance.get()) score->SaveUseDustbinState();
}

void GUIManager::ShowExplodeSkill() {
    if (TutorialGUI* tutorial = tutorialGUI.get()) tutorial->ShowPager3();
    if (ScoreHandler* score = ScoreHandler::instance.get()) score->SaveFristExplodeSkillState();
}

void GUIManager::ShowSettingGUI() {
    if (SettingsGUI* settings = settingGUI.get()) {
        // CloseSettingGUI switches the whole object off, so it has to be switched on again before
        // the panel is told to open.
        settings->gameObject()->SetActive(true);
        settings->OpenSetting();
    }
}

void GUIManager::CloseSettingGUI() {
    if (SettingsGUI* settings = settingGUI.get()) settings->gameObject()->SetActive(false);
}

void GUIManager::callgame() {
    // The automatic start is for a player who has not pressed play; a game already running is
    // not started afresh under them.
    GameManager* game = GameManager::instance.get();
    if (game != nullptr && game->gamesStarted() > 0) return;
    if (PanelOpen()) {
        // The flag keeps repeated calls from starting a second waiting coroutine, which would lead
        // to a second automatic start.
        if (!waitingForPanels_) {
            waitingForPanels_ = true;
            Log::Info("merge: the automatic start waits for the open panel to close");
            StartCoroutine(StartWhenPanelsClose());
        }
        return;
    }
    if (MainMenuGUI* menu = mainMenuGUI.get()) menu->Deactivate();
    ShowInGameGUI();
    if (game != nullptr) game->StartGame();
}

Routine GUIManager::StartWhenPanelsClose() {
    co_await WaitWhile{[this] { return PanelOpen(); }};
    // Reset before the call, so that callgame can begin a new wait if it finds a panel open. It
    // also checks gamesStarted() again, since the player may have pressed play during the wait.
    waitingForPanels_ = false;
    callgame();
}

// Settings are judged by their active object, not by shown() as in OnBackKey, so a panel that no
// longer counts as shown but is still active is reported as open. The coins and result panels are
// not part of this test.
bool GUIManager::PanelOpen() const {
    const SettingsGUI* settings = settingGUI.get();
    const TutorialGUI* tutorial = tutorialGUI.get();
    const MaskLayerController* mask = maskGUI.get();
    const Store* store = Store::instance.get();
    const Pausemerge* pause = Pausemerge::instance.get();
    return (settings != nullptr && settings->gameObject()->activeInHierarchy()) ||
           (tutorial != nullptr && tutorial->gameObject()->activeInHierarchy()) ||
           (mask != nullptr && mask->shown()) || (store != nullptr && store->shown()) ||
           (pause != nullptr && pause->shown());
}

}  // namespace pf::merge
