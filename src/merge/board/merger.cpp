/*
 * Runs the merge steps after a drop as coroutines spread over many frames. CheckIfMergeable works
 * through tileToCheckList from the front; TryMergeNew either drops the front tile or merges its
 * group into it, and leaves the result in lastIncreaseValue and lastCheckedTile. One mergeEffect
 * per tile slides the dice along the search tree, outermost first, and the tiles report back
 * through tileToFollow and isAnimationFinished. A merged tile stays at the front and is checked
 * again at its new value, which makes chains.
 */
#include "merge/board/merger.h"

#include <algorithm>

#include "merge/board/board_validation.h"
#include "merge/board/dice.h"
#include "merge/board/dice_point_handler.h"
#include "merge/board/game_manager.h"
#include "merge/board/grid_rows_container.h"
#include "merge/board/grid_tile.h"
#include "merge/board/score_handler.h"
#include "merge/board/sounds_manager.h"
#include "merge/board/tile_checker.h"
#include "merge/board/tile_finder.h"
#include "merge/screens/in_game_gui.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/invariants.h"
#include "platform/core/random.h"
#include "platform/log/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/path_tween.h"

namespace pf::merge {

std::vector<GridTile*> ReOrderTiles(const std::vector<GridTile*>& tiles) {
    std::vector<GridTile*> result;
    // The smallest value so far; 999 lies above the tile values, so the first tile goes to the
    // front. Values 5, 3 come out as 3, 5, and of two equal tiles the second is moved ahead.
    int m = 999;
    for (GridTile* t : tiles) {
        if (t == nullptr) continue;
        if (t->tileValue <= m) {
            result.insert(result.begin(), t);
            m = t->tileValue;
        } else {
            result.push_back(t);
        }
    }
    return result;
}

void Merger::Awake() {
    instance = this;
}

void Merger::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

std::vector<Ref<GridTile>> Merger::ReOrderTiletocheckList(
    const std::vector<Ref<GridTile>>& tilesList) {
    std::vector<GridTile*> raw;
    for (const Ref<GridTile>& t : tilesList) raw.push_back(t.get());
    std::vector<Ref<GridTile>> out;
    for (GridTile* t : ReOrderTiles(raw)) out.emplace_back(t);
    return out;
}

// The loop ends because each pass either removes the front tile or merges a group, which takes at
// least two dice off the board. The list is taken by value since the coroutine outlives the call.
Routine Merger::CheckIfMergeable(std::vector<DistancedTile> tilesToCheck) {
    resolving = true;
    std::vector<Ref<GridTile>> tiles;
    for (const DistancedTile& d : tilesToCheck) tiles.push_back(d.tile);
    tileToCheckList = ReOrderTiletocheckList(tiles);
    DicePointHandler* range = DicePointHandler::instance.get();
    const int bombValue = (range != nullptr ? range->MaximumDiceScore : 7) + 1;
    while (!tileToCheckList.empty()) {
        co_await TryMergeNew(tileToCheckList.front());
        if (GridTile* last = lastCheckedTile.get()) {
            Ref<Dice> dice = last->placedDice;
            while (dice && dice->isEnlarging) co_await NextFrame{};
        }
        // Must run before the next TryMergeNew, while the merged tile is still at the front of the
        // list, where MakeBombCharge looks for it.
        if (lastIncreaseValue == bombValue) MakeBombCharge();
#if PF_ASSERTS
        // By now a tile of the bomb value has been cleared, so the highest value allowed on the
        // board is one below it.
        CheckBoard(bombValue - 1);
#endif
    }
    resolving = false;
}

void Merger::CheckBoard(int maximum) {
    GridRowsContainer* rows = GridRowsContainer::instance.get();
    if (rows == nullptr) return;
    const std::vector<std::string> problems = ValidateBoard(ReadBoard(*rows), maximum);
    for (const std::string& problem : problems) {
        Log::Error("Board after a merge step: " + problem);
    }
    // Every problem is already in the log; only the first goes into the assertion text, and
    // front() must not be called on an empty list.
    const std::string first = problems.empty() ? std::string() : problems.front();
    PF_ASSERT(problems.empty(), ("the board broke its rules in a merge step: " + first).c_str());
}

// Expects tileToCheck to be the front of tileToCheckList, because a failed try erases the front
// entry.
Routine Merger::TryMergeNew(Ref<GridTile> tileToCheck) {
    GridTile* root = tileToCheck.get();
    std::vector<GridTile*> found = TileChecker::GetMatchingTileList(root);
    // The search also groups empty tiles, so without the isEmpty test three neighbouring empty
    // cells would count as a merge.
    if (root == nullptr || found.size() < 3 || root->isEmpty()) {
        // Clearing the last result keeps CheckIfMergeable from seeing an old bomb value and making
        // a second charge.
        lastIncreaseValue = 0;
        if (!tileToCheckList.empty()) tileToCheckList.erase(tileToCheckList.begin());
        lastCheckedTile.reset();
        co_await NextFrame{};
        co_return;
    }
    std::vector<Ref<GridTile>> group(found.begin(), found.end());
    if (SoundsManager* sounds = SoundsManager::instance.get()) {
        if (AudioSource* source = sounds->merge.get()) {
            source->pitch = Random::Range(0.8f, 1.1f);
            sounds->PlayAudioSource(source);
        }
    }
    ScoreHandler* score = ScoreHandler::instance.get();
    // Points are taken before any tile is cleared or raised: three 4s add 12.
    for (GridTile* t : found) {
        if (score != nullptr) score->increaseScore(t->tileValue);
    }
    if (score != nullptr) score->secondaryScore += 1;
    // The search does not set the direction of its first tile, so one left from an earlier search
    // could send the walk below past the root.
    root->SetFindDirection(GridTile::FindDirection::root);
    // Only the first step of the walk is kept, so a die slides to the neighbour that found it and
    // not straight to the root. The root takes no step and follows nothing.
    for (GridTile* t : found) {
        t->tileToFollow.reset();
        GridTile* walker = t;
        GridTile* first = nullptr;
        int steps = 0;
        // The search tree has no cycles; the bound only guards against a damaged direction.
        while (walker != nullptr && walker->findDirection != GridTile::FindDirection::root &&
               steps < 25) {
            walker = findRootByTarget(walker);
            if (steps == 0) first = walker;
            ++steps;
        }
        if (steps > 0) t->tileToFollow = first;
    }
    // Starts only after every follow link is set, since each effect looks at the links of the
    // whole group to decide when to move.
    for (GridTile* t : found) {
        t->isAnimationFinished = false;
        StartCoroutine(mergeEffect(t, group, t->rowIndex == root->rowIndex ? "H" : "V"));
    }
    while (!IsAllAnimationFinished(group)) co_await NextFrame{};
    // Tiles that slid have already cleared themselves; this also empties one whose effect ended
    // early because it had no tile to follow.
    for (GridTile* t : found) {
        if (t != root) ClearTile(t);
    }
    // The root rises by one whatever the group's size: three 4s and five 4s both give a 5. Its die
    // then gets the same number.
    lastIncreaseValue = root->IncreaseTileValue();
    if (Dice* dice = root->placedDice.get()) dice->SetDiceValue(root->tileValue);
    lastCheckedTile = root;
    co_await NextFrame{};
}

Routine Merger::mergeEffect(Ref<GridTile> tileRef, std::vector<Ref<GridTile>> group,
                            std::string animationType) {
    GridTile* tile = tileRef.get();
    if (tile == nullptr) co_return;
    if (!tile->tileToFollow) {
        tile->isAnimationFinished = true;
        co_return;
    }
    while (IsTileInFollowList(tileRef.get(), group)) co_await NextFrame{};
    // Reached only when no tile in the group still follows this one, so dice further out have
    // arrived before this one leaves.
    Ref<Dice> dice = tileRef->placedDice;
    if (Dice* d = dice.get()) {
        if (GameObject* item = d->diceItem.get()) {
            if (auto* figure = item->GetComponent<SkeletonAnimation>()) {
                figure->AnimationState().SetAnimation(0, animationType, false);
            }
        }
        if (SpriteRenderer* s = d->sprite.get()) s->SetEnabled(false);
        if (GameObject* puff = Instantiate(particle)) {
            puff->transform()->SetPosition(d->transform()->position());
            Destroy(puff, 1.0f);
        }
    }
    while (true) {
        // The references are read again after each suspension, because a tile or die may have gone
        // in the meantime.
        tile = tileRef.get();
        GridTile* follow = tile != nullptr ? tile->tileToFollow.get() : nullptr;
        Dice* d = dice.get();
        // A die that was removed meanwhile has nothing left to slide.
        if (tile == nullptr || follow == nullptr || d == nullptr) {
            if (tile != nullptr) {
                tile->tileToFollow.reset();
                tile->isAnimationFinished = true;
                ClearTile(tile);
            }
            co_return;
        }
        // The die's goal lies one unit nearer on z than the tile it follows; the offset is part of
        // the distance test, so the die must reach it on all three axes.
        const Vector3 target = follow->transform()->position() - Vector3{0, 0, 1};
        const Vector3 current = d->transform()->position();
        if ((target - current).sqrMagnitude() < 1e-10f) {
            // Dropping the link releases the followed tile, which waits in IsTileInFollowList for
            // it. Clearing then destroys the die that arrived.
            tile->tileToFollow.reset();
            tile->isAnimationFinished = true;
            ClearTile(tile);
            co_await NextFrame{};
            co_return;
        }
        // The speed is 10 units per second, or 0.16 units in a frame of 0.016 seconds. MoveTowards
        // does not pass the target, so the arrival test is met.
        d->transform()->SetPosition(
            Vector3::MoveTowards(current, target, 10.0f * Time::deltaTime()));
        co_await NextFrame{};
    }
}

// Goes one step back along the search tree, not all the way to its root; the root itself gives
// null.
GridTile* Merger::findRootByTarget(GridTile* target) {
    if (target == nullptr) return nullptr;
    using D = GridTile::FindDirection;
    switch (target->findDirection) {
        case D::left:
            return TileFinder::FindLeft(target->tileIndex, target->rowIndex);
        case D::right:
            return TileFinder::FindRight(target->tileIndex, target->rowIndex);
        case D::top:
            return TileFinder::FindTop(target->tileIndex, target->rowIndex);
        case D::bottom:
            return TileFinder::FindBottom(target->tileIndex, target->rowIndex);
        case D::root:
            return nullptr;
    }
    return nullptr;
}

// A tile that no longer exists counts as finished, so it cannot hold up the merge.
bool Merger::IsAllAnimationFinished(const std::vector<Ref<GridTile>>& matchingTiles) {
    return std::all_of(matchingTiles.begin(), matchingTiles.end(),
                       [](const Ref<GridTile>& t) { return !t || t->isAnimationFinished; });
}

bool Merger::IsTileInFollowList(const GridTile* tile,
                                const std::vector<Ref<GridTile>>& matchingTiles) {
    return std::any_of(matchingTiles.begin(), matchingTiles.end(), [tile](const Ref<GridTile>& t) {
        return t && t.get() != tile && t->tileToFollow.get() == tile;
    });
}

// Takes the tile off the check list as well, so that the resolution does not visit a cell it has
// just emptied.
void Merger::ClearTile(GridTile* tile) {
    if (tile == nullptr) return;
    std::erase_if(tileToCheckList, [tile](const Ref<GridTile>& t) { return t.get() == tile; });
    tile->Reset();
}

Routine Merger::WaitAnimationComplete() {
    // As long as the icon's flight in MakeBombCharge, so dragging is allowed again when the icon
    // arrives.
    co_await WaitForSeconds{1.5f};
    if (GameManager* game = GameManager::instance.get()) game->canDragSkill = true;
}

void Merger::StopResolution() {
    // This also stops CheckIfMergeable and WaitAnimationComplete before their last lines, so the
    // flags they would have restored are set here.
    StopAllCoroutines();
    resolving = false;
    tileToCheckList.clear();
    lastCheckedTile.reset();
    lastIncreaseValue = 0;
    if (GameManager* game = GameManager::instance.get()) game->canDragSkill = true;
}

void Merger::MakeBombCharge() {
    GameManager* game = GameManager::instance.get();
    if (game != nullptr) game->canDragSkill = false;
    // One icon stands for all charges: the old one is replaced, while skillCount keeps the number.
    if (GameObject* old = bombIcon.get()) Destroy(old);
    bombIcon.reset();
    if (game != nullptr) game->skillCount += 1;
    if (InGameGUI* hud = InGameGUI::instance.get()) hud->RefreshSkillCount();
    // Fetched before ClearTile removes it from the list, since the icon starts at its position.
    GridTile* merged = tileToCheckList.empty() ? nullptr : tileToCheckList.front().get();
    if (GameObject* icon = Instantiate("f8", skillPosition.get())) {
        if (merged != nullptr) icon->transform()->SetPosition(merged->transform()->position());
        icon->transform()->SetEulerAngles(Vector3::zero());
        icon->transform()->SetLocalScale({0.75f, 0.75f, 0.75f});
        if (auto* mesh = icon->GetComponent<MeshRenderer>()) mesh->sortingOrder = 5;
        bombIcon = icon;
        PathTweenArgs args;
        // The icon first rises one unit, then flies to path[1] if that point exists.
        args.path = {icon->transform()->position() + Vector3{0, 1, 0}};
        if (path.size() > 1 && path[1]) args.path.push_back(path[1]->position());
        args.time = 1.5f;
        args.easeType = Ease::OutExpo;
        // No completion message: nothing on the icon would answer it, and the engine warns of
        // every message without a receiver, once per charge.
        PathTween::MoveTo(icon, args);
    }
    // Empties the bomb-value tile and ends its chain, as it would otherwise stay at the front of
    // the list.
    ClearTile(merged);
    StartCoroutine(WaitAnimationComplete());
    SoundsManager::Play(&SoundsManager::explosion);
}

}  // namespace pf::merge
