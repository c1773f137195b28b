/*
 * Fills the piece with one or two new dice, or opens the game-over account when no tile is empty.
 * SpawnDices checks the board, brings the piece home, decides between one die and two, creates
 * them under the piece and finally has the piece list its children. The dice draw their own values
 * later, in Dice::Start.
 */
#include "merge/board/dice_compound_spawner.h"

#include "merge/board/dice_compound.h"
#include "merge/board/game_manager.h"
#include "merge/board/grid_map.h"
#include "merge/board/grid_tile.h"
#include "merge/board/score_handler.h"
#include "merge/board/tile_checker.h"
#include "merge/screens/account_game_over.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/log/log.h"

namespace pf::merge {

void DiceCompoundSpawner::Awake() {
    instance = this;
}

void DiceCompoundSpawner::Start() {
    if (GameObject* icon = rotatingSwitch.get()) icon->SetActive(false);
}

void DiceCompoundSpawner::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

// Without a map there are no spots, so SpawnDices then takes the same path as on a full board.
bool DiceCompoundSpawner::SpotsAvailable() {
    GridMap* map = GridMap::instance.get();
    if (map == nullptr) return false;
    for (const Ref<GridTile>& tile : map->tiles) {
        if (tile && tile->isEmpty()) return true;
    }
    return false;
}

// Stops at the first empty tile whose matching list holds at least two entries.
bool DiceCompoundSpawner::DoubleSpotAvailable() {
    GridMap* map = GridMap::instance.get();
    if (map == nullptr) return false;
    for (const Ref<GridTile>& tile : map->tiles) {
        if (!tile || !tile->isEmpty()) continue;
        if (TileChecker::GetMatchingTileList(tile.get()).size() > 1) return true;
    }
    return false;
}

// The parent set here is what makes a die count as held: DiceCompound compares a die's direct
// parent with its own transform. The tag stays "None" until the die is placed.
GameObject* DiceCompoundSpawner::CreateDie(Transform* spot) {
    GameObject* die = Instantiate(dice);
    if (die == nullptr) return nullptr;
    if (spot != nullptr) die->transform()->SetPosition(spot->position());
    die->transform()->SetEulerAngles(Vector3::zero());
    if (Transform* parent = compound.get()) die->transform()->SetParent(parent);
    die->tag = "None";
    return die;
}

void DiceCompoundSpawner::SpawnDices(int Type) {
    DiceCompound* piece = DiceCompound::instance.get();
    GameManager* game = GameManager::instance.get();
    if (!SpotsAvailable()) {
        if (piece != nullptr) piece->EnableRotationEffect(false);
        if (ScoreHandler* score = ScoreHandler::instance.get()) {
            score->LoadNumberOfTime();
            const int divisor = game != nullptr ? game->divisor : 5;
            // The check for a positive divisor also prevents a remainder by zero.
            if (divisor > 0 && score->numberOfTime % divisor == 0) Log::Error("Ahowadd");
        }
        if (AccountGameOver* account = AccountGameOver::instance.get()) account->EntryAccount();
        return;
    }
    if (piece != nullptr) piece->ResetPosition();
    // r runs from 0 to 100, so 67 percent admits 68 of 101 rolls. The board is searched for a
    // double spot only after the roll has allowed a pair.
    const int r = Random::Range(0, 101);
    const int percentage = game != nullptr ? game->spawnerCompoundPercentage : 67;
    const bool two = r <= percentage && DoubleSpotAvailable();
    if (Type != GameManager::SINGLE_DICE_TYPE && two) {
        CreateDie(leftDiceSpot.get());
        CreateDie(rightDiceSpot.get());
        if (piece != nullptr) piece->EnableRotationEffect(true);
    } else {
        CreateDie(centerDiceSpot.get());
    }
    // Has to come last, since it lists the dice just created.
    if (piece != nullptr) piece->FindDicesInCompound();
}

}  // namespace pf::merge
