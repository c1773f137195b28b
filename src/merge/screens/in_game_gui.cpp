/*
 * Runs the display of a game in progress and its two paid actions, trash and hammer. The Refresh
 * methods copy values from ScoreHandler and GameManager into the texts, all together when the
 * display is enabled and singly when called. Both actions check the coins, the first-use flag and
 * whether a drop is still being resolved before they go ahead. Trash is then paid for on the spot,
 * while a hammer click only arms the hammer: it pauses the game, locks buttons and keeps the
 * candidate dice in allDice.
 */
#include "merge/screens/in_game_gui.h"

#include <string>

#include "merge/board/dice.h"
#include "merge/board/dice_compound.h"
#include "merge/board/explode_skill.h"
#include "merge/board/game_manager.h"
#include "merge/board/grid_tile.h"
#include "merge/board/score_handler.h"
#include "merge/board/sounds_manager.h"
#include "merge/screens/gui_manager.h"
#include "merge/screens/store.h"
#include "merge/screens/tutorial_gui.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pf::merge {
namespace {

void SetText(const Ref<ui::Text>& text, int value) {
    if (ui::Text* t = text.get()) t->SetText(std::to_string(value));
}

// Without a score handler the player counts as having no coins.
int Coins() {
    ScoreHandler* score = ScoreHandler::instance.get();
    return score != nullptr ? score->specialPoints : 0;
}

void SetInteractable(const Ref<ui::Button>& button, bool value) {
    if (ui::Button* b = button.get()) b->SetInteractable(value);
}

// Plays on track 0, where the new clip takes the place of the current one. Whether it repeats
// depends on loop: the idle clips do, the product clips do not.
void PlayOnce(const Ref<SkeletonAnimation>& figure, const char* name, bool loop) {
    if (SkeletonAnimation* f = figure.get()) f->AnimationState().SetAnimation(0, name, loop);
}

}  // namespace

// From a price of 100, an add of 15 gives 120 because of the minimum step, and an add of 30 gives
// 130.
int NextTrashPrice(int price, int priceAdd) {
    return price + (priceAdd > 20 ? priceAdd : 20);
}
// From a price of 100, an add of 15 gives 115; an add of 0 leaves the price as it is.
int NextHammerPrice(int price, int priceAdd) {
    return price + priceAdd;
}

void InGameGUI::Awake() {
    instance = this;
}

void InGameGUI::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void InGameGUI::OnEnable() {
    RefreshCoins();
    RefreshHighScore();
    RefreshScore();
    RefreshTrashPrice();
    RefreshSkillCount();
    if (ScoreHandler* score = ScoreHandler::instance.get()) {
        score->loadHighScoreFromPrefs();
        // This is the mark GUIManager::ShowMainMenuGUI compares the final score with, so it is
        // taken anew each time the display is enabled.
        lastHighScore = score->highScore;
        score->LoadFirstUseDustbin();
    }
    PlayOnce(shovel, "idle", true);
    PlayOnce(dustbin, "idle", true);
}

void InGameGUI::Start() {
    lastCoins = Coins();
    ScoreHandler* score = ScoreHandler::instance.get();
    if (score == nullptr) return;
    score->LoadFristUseShovelState();
    // The shovel tip is only ever hidden here and otherwise keeps its state, whereas the dustbin
    // tip below is set both ways.
    if (ScoreHandler::IsSet(score->fristUseShovel)) {
        if (GameObject* t = shovelTip.get()) t->SetActive(false);
    }
    if (GameObject* t = tip.get()) t->SetActive(!ScoreHandler::IsSet(score->fristUseDustbin));
}

void InGameGUI::Update() {
    // Written every frame, so a changed hammer price shows without a refresh call;
    // RefreshHanmmerPrice updates only the coins.
    if (GameManager* game = GameManager::instance.get()) SetText(hammerText, game->HammerPrice);
}

void InGameGUI::RefreshScore() {
    if (ScoreHandler* score = ScoreHandler::instance.get()) SetText(scoreText, score->score);
}

void InGameGUI::RefreshHighScore() {
    if (ScoreHandler* score = ScoreHandler::instance.get())
        SetText(highScoreText, score->highScore);
}

void InGameGUI::RefreshCoins() {
    SetText(coinsText, Coins());
}

void InGameGUI::RefreshHanmmerPrice() {
    RefreshCoins();
}

void InGameGUI::RefreshTrashPrice() {
    if (GameManager* game = GameManager::instance.get()) SetText(trashPrice, game->trashPrice);
    RefreshCoins();
}

// A count of zero hides the label instead of showing "0", and a missing game manager counts as
// zero.
void InGameGUI::RefreshSkillCount() {
    ui::Text* text = skillCount.get();
    GameManager* game = GameManager::instance.get();
    if (text == nullptr) return;
    const int count = game != nullptr ? game->skillCount : 0;
    text->gameObject()->SetActive(count != 0);
    if (count != 0) text->SetText(std::to_string(count));
}

void InGameGUI::OnTrashButtonClick() {
    ScoreHandler* score = ScoreHandler::instance.get();
    GameManager* game = GameManager::instance.get();
    GUIManager* gui = GUIManager::instance.get();
    if (score == nullptr || game == nullptr) return;
    score->LoadFirstUseDustbin();
    // The first click explains the dustbin and costs nothing. ShowRubbish records the use, so a
    // later click goes on to the price check.
    if (!ScoreHandler::IsSet(score->fristUseDustbin)) {
        if (GameObject* t = tip.get()) t->SetActive(false);
        if (gui != nullptr) {
            gui->OpenMask();
            gui->ShowRubbish();
        }
        return;
    }
    if (score->specialPoints < game->trashPrice) {
        if (Store* store = Store::instance.get()) store->OpenStore();
        SoundsManager::Play(&SoundsManager::wrongDrop);
    }
    if (score->specialPoints < game->trashPrice) return;
    // A drop being resolved owns the piece's dice; the trash waits for the next piece.
    DiceCompound* piece = DiceCompound::instance.get();
    if (piece != nullptr && piece->isDropping) return;
    // Locked before paying, so that a second click cannot buy again while the piece is being
    // replaced. This method unlocks the button itself only when there is no piece; otherwise
    // OpenStore or CloseUIMask can do it.
    SetInteractable(trashButton, false);
    PlayOnce(dustbin, "product", false);
    // The coins go at the current price, and only then does the price rise. With a price of 100
    // and an add of 10, this click takes 100 and the next one costs 120.
    score->removeSpecialPoints(game->trashPrice);
    game->trashPrice = NextTrashPrice(game->trashPrice, game->trashPriceAdd);
    SoundsManager::Play(&SoundsManager::delete_);
    RefreshTrashPrice();
    if (piece != nullptr) {
        piece->RespawnDice(GameManager::SINGLE_DICE_TYPE);
    } else {
        SetInteractable(trashButton, true);
    }
}

void InGameGUI::OnCilckHammer() {
    ScoreHandler* score = ScoreHandler::instance.get();
    GameManager* game = GameManager::instance.get();
    if (score == nullptr || game == nullptr) return;
    if (score->specialPoints < game->HammerPrice) {
        SoundsManager::Play(&SoundsManager::wrongDrop);
        if (Store* store = Store::instance.get()) store->OpenStore();
        return;
    }
    // The list is rebuilt on each click that can be afforded, and the early returns below empty it
    // again, so it stays filled only when the hammer is armed.
    allDice.clear();
    for (GameObject* go : GameObject::FindGameObjectsWithTag("Dice")) allDice.emplace_back(go);
    // Dice sliding in a merge are not the player's to remove; the hammer waits for it to end.
    DiceCompound* piece = DiceCompound::instance.get();
    if (allDice.empty() || (piece != nullptr && piece->isDropping)) {
        allDice.clear();
        SoundsManager::Play(&SoundsManager::wrongDrop);
        return;
    }
    score->LoadFristUseShovelState();
    // The lesson comes after the coin and dice checks, so it appears only when the player could
    // really use the hammer. This click shows the page, stores the flag and stops; the next one
    // arms.
    if (!ScoreHandler::IsSet(score->fristUseShovel)) {
        if (TutorialGUI* tutorial = TutorialGUI::instance.get()) tutorial->ShowPager4();
        if (GameObject* t = shovelTip.get()) t->SetActive(false);
        if (GUIManager* gui = GUIManager::instance.get()) gui->OpenMask();
        score->SaveFristUseShovel();
        allDice.clear();
        return;
    }
    if (game->skillCount > 0) {
        if (GameObject* skill = GameObject::Find("Skill")) {
            // GetChild(1) is the second child, so at least two must exist.
            if (skill->transform()->childCount() > 1) {
                skill->transform()->GetChild(1)->gameObject()->SetActive(false);
            }
        }
    }
    SoundsManager::Play(&SoundsManager::delete_);
    if (ExplodeSkill* bomb = ExplodeSkill::instance.get()) bomb->hideAllUI(true);
    PlayOnce(shovel, "product1", false);
    // While this is set, GUIManager::OnBackKey does not pause the game. No coins are taken and the
    // price does not change in this method.
    useHammer = true;
    OpenUIMask();
    game->gamePaused = true;
    for (const Ref<GameObject>& ref : allDice) {
        GameObject* go = ref.get();
        Dice* dice = go != nullptr ? go->GetComponent<Dice>() : nullptr;
        // The tag search can return objects without a Dice component; they stay in the list but
        // are skipped here.
        if (dice == nullptr) continue;
        dice->SetSortingOrder(3);
        if (GameObject* item = dice->diceItem.get()) {
            if (auto* figure = item->GetComponent<SkeletonAnimation>()) {
                figure->AnimationState().SetAnimation(0, "cz-wait", true);
            }
        }
    }
}

void InGameGUI::OnPauseButtonClick() {
    SoundsManager::Play(&SoundsManager::UIButton);
    if (GUIManager* gui = GUIManager::instance.get()) gui->ShowPauseGUI();
}

// The trash button is enabled whether or not a store exists, which also lifts a lock left by
// OnTrashButtonClick.
void InGameGUI::OpenStore() {
    if (Store* store = Store::instance.get()) store->OpenStore();
    SetInteractable(trashButton, true);
}

// Disabling the pause button also stops the back key from pausing, because GUIManager::OnBackKey
// checks its state.
void InGameGUI::OpenUIMask() {
    if (GameObject* m = UIMask.get()) m->SetActive(true);
    SetInteractable(trashButton, false);
    SetInteractable(pauseButton, false);
}

// Both buttons are enabled without regard to who disabled them, so a lock set by
// OnTrashButtonClick ends here too.
void InGameGUI::CloseUIMask() {
    if (GameObject* m = UIMask.get()) m->SetActive(false);
    SetInteractable(trashButton, true);
    SetInteractable(pauseButton, true);
}

void InGameGUI::Deactivate() {
    gameObject()->SetActive(false);
}

}  // namespace pf::merge
