#pragma once

#include <string>
#include <vector>

#include "merge/board/distanced_tile.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace pf {
class GameObject;
class Transform;
}  // namespace pf

namespace pf::merge {

class GridTile;

// The check order of dropped tiles: the lower value first; on equal values the later die.
std::vector<GridTile*> ReOrderTiles(const std::vector<GridTile*>& tiles);

// Resolves merges after a drop: equal groups of three or more slide into the landing tile,
// which rises by one; chains repeat; a merge of 7s becomes a bomb charge.
class Merger : public Component {
public:
    static inline Ref<Merger> instance;

    std::vector<Ref<GridTile>> tileToCheckList;
    Ref<GridTile> lastCheckedTile;
    int lastIncreaseValue = 0;
    Ref<GameObject> bombIcon;
    Ref<Transform> skillPosition;
    std::vector<Ref<Transform>> path;
    std::string particle = "Particle";
    // A resolution is running (the bomb waits for it to end).
    bool resolving = false;

    void Awake() override;
    void OnDestroy() override;

    Routine CheckIfMergeable(std::vector<DistancedTile> tilesToCheck);
    std::vector<Ref<GridTile>> ReOrderTiletocheckList(const std::vector<Ref<GridTile>>& tilesList);
    Routine TryMergeNew(Ref<GridTile> tileToCheck);
    Routine mergeEffect(Ref<GridTile> tile, std::vector<Ref<GridTile>> matchingTiles,
                        std::string animationType);
    static GridTile* findRootByTarget(GridTile* target);
    static bool IsAllAnimationFinished(const std::vector<Ref<GridTile>>& matchingTiles);
    static bool IsTileInFollowList(const GridTile* tile,
                                   const std::vector<Ref<GridTile>>& matchingTiles);
    void ClearTile(GridTile* tile);
    Routine WaitAnimationComplete();
    // Abandons a running resolution (a new game clears the board under it); the bomb may be
    // dragged again at once.
    void StopResolution();

private:
    void MakeBombCharge();
    // Debug and sanitizer builds check the board after every merge step: each rule it breaks is
    // logged as an error, and then the check fails (PF_ASSERT).
    void CheckBoard(int maximum);
};

}  // namespace pf::merge
