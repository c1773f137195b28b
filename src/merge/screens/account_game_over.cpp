/*
 * Runs the coins panel as a chain of stages: EntryAccount opens the mask and plays "A1", PlayAni
 * counts the coins up, CloseAccountGUI plays "A2", and OpenTheGameOverGUI starts the game
 * manager's GameOver routine. Without a PanelAnimation each stage calls the next directly; with
 * one, the step after a clip is left to that clip's end callback.
 */
#include "merge/screens/account_game_over.h"

#include <string>

#include "merge/board/game_manager.h"
#include "merge/board/score_handler.h"
#include "merge/screens/gui_manager.h"
#include "merge/screens/language_helper.h"
#include "merge/screens/panel_animation.h"
#include "platform/app/application.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pf::merge {
namespace {

int Score() {
    ScoreHandler* score = ScoreHandler::instance.get();
    return score != nullptr ? score->score : 0;
}

}  // namespace

CountUp CountUpForScore(int score, bool watchedAds) {
    // Integer division drops the remainder: a score of 103 starts at 25.
    const int start = score / 4;
    const int target = CoinAward(score, watchedAds);
    const float jumpTimes = static_cast<float>(target - start) / 3.0f;
    int steps = 0;
    // Counts the rounds of JumpNumber's loop, rounding up. A start of 25 and a target of 35 give
    // 3.33 and so 4 steps; a target at or below the start gives none.
    for (float i = 0; i < jumpTimes; i += 1) ++steps;
    return {start, target, steps};
}

void AccountGameOver::Awake() {
    instance = this;
}

void AccountGameOver::OnDestroy() {
    // Clears the reference only if it is still this panel, so destroying an old one doesn't drop a
    // newer one.
    if (instance.get() == this) instance.reset();
}

void AccountGameOver::Start() {
    if (ui::Text* t = titleText.get()) t->SetText(LanguageHelper::GetString("get_coins", ""));
    if (ui::Text* t = watchAdsText.get())
        t->SetText(LanguageHelper::GetString("watch_ads", "watch ads"));
}

bool AccountGameOver::shown() const {
    PanelAnimation* c = clips.get();
    return c != nullptr && c->shown();
}

void AccountGameOver::EntryAccount() {
    Log::Info("merge: game over at score " + std::to_string(Score()) + ", counting the coins");
    if (GUIManager* gui = GUIManager::instance.get()) gui->OpenMask();
    // The same quarter that CountUpForScore starts from, so the number doesn't jump when counting
    // begins.
    if (ui::Text* t = scoreText.get()) t->SetText(std::to_string(Score() / 4));
    if (PanelAnimation* c = clips.get()) {
        c->Play("A1");
    } else {
        PlayAni();
    }
}

void AccountGameOver::PlayAni() {
    StartCoroutine(JumpNumber());
}

Routine AccountGameOver::JumpNumber() {
    time = 3;
    const CountUp count = CountUpForScore(Score(), hasWatchingAds);
    start = count.start;
    target = count.target;
    i = 0;
    // The divisor must stay equal to the 3 in CountUpForScore, or the loop would differ from its
    // step count.
    jumpTimes = static_cast<float>(target - start) / time;
    while (i < jumpTimes) {
        start += 1;
        if (ui::Text* t = scoreText.get()) t->SetText(std::to_string(start));
        // Waiting a frame per step makes each number visible.
        co_await WaitForEndOfFrame{};
        i += 1;
    }
    // The loop covers only about a third of the way: 25 to 35 stops at 29, and this line jumps to
    // the award.
    start = target;
    if (ui::Text* t = scoreText.get()) t->SetText(std::to_string(start));
    co_await WaitForSeconds{1.0f};
    CloseAccountGUI();
}

void AccountGameOver::CloseAccountGUI() {
    if (PanelAnimation* c = clips.get()) {
        c->Play("A2");
    } else {
        OpenTheGameOverGUI();
    }
}

void AccountGameOver::OpenTheGameOverGUI() {
    // Brings back the object that WatchAds hides, ready for the next time the panel opens.
    if (GameObject* w = watchAds.get()) w->SetActive(true);
    GUIManager* gui = GUIManager::instance.get();
    if (gui != nullptr) {
        gui->CloseMask();
        gui->CloseInGameGUI();
    }
    // The routine is started on this component, not on the game manager it belongs to.
    if (GameManager* game = GameManager::instance.get()) StartCoroutine(game->GameOver());
}

void AccountGameOver::DisplayComment() {
    if (GameObject* c = comment.get()) c->SetActive(true);
}
void AccountGameOver::HideComment() {
    if (GameObject* c = comment.get()) c->SetActive(false);
}
void AccountGameOver::WriteComment() {
    Application::OpenURL(commentUrlOfAndroid);
}
void AccountGameOver::WatchAds() {
    if (GameObject* w = watchAds.get()) w->SetActive(false);
}

}  // namespace pf::merge
