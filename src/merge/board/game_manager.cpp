#include "merge/board/game_manager.h"

#include <string>

#include "merge/board/camera_manager.h"
#include "merge/board/dice_compound.h"
#include "merge/board/dice_compound_spawner.h"
#include "merge/board/grid_spawner.h"
#include "merge/board/grid_tile.h"
#include "merge/board/merge_dump.h"
#include "merge/board/merger.h"
#include "merge/board/score_handler.h"
#include "merge/board/sounds_manager.h"
#include "merge/screens/account_game_over.h"
#include "merge/screens/gui_manager.h"
#include "merge/screens/in_game_gui.h"
#include "merge/screens/language_helper.h"
#include "merge/screens/main_menu_gui.h"
#include "merge/screens/pausemerge.h"
#include "merge/screens/rank_manager.h"
#include "merge/screens/tutorial_gui.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/net/http_system.h"

namespace pf::merge {

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::Awake() {
    instance = this;
    Application::SetTargetFrameRate(60);
    if (Application::internetReachability() == NetworkReachability::NotReachable) {
        divisor = 3;
        spiderProbability = 80;
        spawnerCompoundPercentage = 67;
        trashPriceAdd = 30;
    }
    LanguageHelper::SetLanguage(Application::systemLanguage());
    section_ = InspectorSection("merge", [] { return MergeDump(); });
}

void GameManager::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void GameManager::Start() {
    // The settings file's address is a setting; without one the game simply makes no request.
    // Read here rather than on creation, so a scene may set it after adding the component.
    // It goes through the engine's HTTP system and its limits; the callback holds nothing of
    // this component, so it may safely arrive after the scene is gone.
    if (!url.empty()) {
        gameObject()->engine().GetSystem<net::HttpSystem>().client().Get(
            url, [](net::HttpResponse response) {
                if (!response.ok && response.status == 0) Log::Error(response.error);
            });
    }
    SpawnGrid();
    // No platform game service on this system: sign-in always fails, and nothing depends on it.
    Log::Info("Failed to authenticate");
    if (SkeletonAnimation* top = TopBackground.get()) {
        top->AnimationState().SetAnimation(0, "tip", true);
    }
    if (DiceCompoundSpawner* spawner = DiceCompoundSpawner::instance.get()) {
        spawner->SpawnDices(SINGLE_DICE_TYPE);
    }
    Application::SetTargetFrameRate(60);
    if (GUIManager* gui = GUIManager::instance.get()) gui->ShowMainMenuGUI(0);
}

void GameManager::Update() {
    if (GameObject* s = skill.get()) {
        const bool shown = skillCount > 0;
        if (s->activeSelf() != shown) s->SetActive(shown);
    }
}

void GameManager::SpawnGrid() {
    if (GridSpawner* spawner = gridSpawner.get()) {
        spawner->SpawnGridByDuplicatingFirstTile(firstGridTile.get(), gridTileDistanceOffset);
    }
}

void GameManager::StartGame() {
    ++gamesStarted_;
    Log::Info("merge: game " + std::to_string(gamesStarted_) + " started");
    RestartGame(0);
    if (MainMenuGUI* menu = MainMenuGUI::instance.get()) menu->Deactivate();
    TutorialGUI* tutorial = TutorialGUI::instance.get();
    if (tutorial != nullptr && !tutorial->tutorialShown()) {
        if (ScoreHandler* score = ScoreHandler::instance.get()) score->increaseSpecialPoints(20);
        tutorial->Activate();
        if (GUIManager* gui = GUIManager::instance.get()) gui->OpenMask();
    }
    if (ScoreHandler* score = ScoreHandler::instance.get()) {
        score->LoadFirstUseDustbin();
        if (!ScoreHandler::IsSet(score->fristUseDustbin)) {
            if (GameObject* t = tip.get()) t->SetActive(true);
        }
    }
}

void GameManager::RestartGame(int flag) {
    SoundsManager::Play(&SoundsManager::gamestart);
    skillCount = 0;
    trashPrice = 20;
    HammerPrice = 20;
    if (AccountGameOver* account = AccountGameOver::instance.get()) account->hasWatchingAds = false;
    CameraManager::MoveCameraHome();
    if (ScoreHandler* score = ScoreHandler::instance.get()) score->reset();
    // A restart from the pause panel may come while a drop is still being resolved: that drop
    // would otherwise go on over the cleared board and spawn a second piece.
    if (DiceCompound* piece = DiceCompound::instance.get()) piece->StopDrop();
    if (Merger* merger = Merger::instance.get()) merger->StopResolution();
    if (GridSpawner* spawner = GridSpawner::instance.get()) spawner->ClearGrid();
    if (DiceCompound* piece = DiceCompound::instance.get()) {
        piece->RespawnDiceCompound(RANDOM_DICE_TYPE);
    }
    // A HUD that stays visible across the restart shows the reset values at once.
    if (InGameGUI* hud = InGameGUI::instance.get();
        hud != nullptr && hud->gameObject()->activeInHierarchy()) {
        hud->RefreshScore();
        hud->RefreshTrashPrice();
        hud->RefreshSkillCount();
    }
    if (flag != 0) {
        if (Pausemerge* pause = Pausemerge::instance.get()) pause->UnPause();
    }
}

Routine GameManager::GameOver() {
    SoundsManager::Play(&SoundsManager::gameover);
    ScoreHandler* score = ScoreHandler::instance.get();
    AccountGameOver* account = AccountGameOver::instance.get();
    if (score != nullptr) {
        const bool watchedAds = account != nullptr && account->hasWatchingAds;
        score->PayCoinAward(watchedAds);
        Log::Info("merge: " + std::to_string(CoinAward(score->score, watchedAds)) +
                  " coins paid for score " + std::to_string(score->score));
    }
    InGameGUI* hud = InGameGUI::instance.get();
    if (score != nullptr && hud != nullptr && score->score > hud->lastHighScore) {
        score->highScore = score->score;
        if (RankManager* rank = RankManager::instance.get()) rank->reportScore(score->score);
    }
    if (hud != nullptr) hud->Deactivate();
    if (score != nullptr) score->SaveNumberOfTime();
    if (GUIManager* gui = GUIManager::instance.get()) gui->ShowGameOverGUI();
    Log::Info("merge: result panel shown");
    co_await NextFrame{};
}

void GameManager::EntryAccountGUI() {
    if (AccountGameOver* account = AccountGameOver::instance.get()) account->EntryAccount();
}

}  // namespace pf::merge
