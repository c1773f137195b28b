#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/inspector.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace pf {
class GameObject;
class SkeletonAnimation;
}  // namespace pf

namespace pf::merge {

class GridRowsContainer;
class GridSpawner;
class GridTile;

// The merge game's tunable numbers, per-game prices and counters, and its life cycle: scene
// start, new games, restarts and the end-of-game routine.
class GameManager : public Component {
public:
    static inline Ref<GameManager> instance;

    static constexpr int SINGLE_DICE_TYPE = 0;
    static constexpr int DOUBLE_DICE_TYPE = 1;
    static constexpr int RANDOM_DICE_TYPE = 2;

    Ref<GridSpawner> gridSpawner;
    Ref<GridRowsContainer> gridRowsContainer;
    Ref<GridTile> firstGridTile;
    float gridTileDistanceOffset = 0.9f;
    int spiderProbability = 80;
    int spawnerCompoundPercentage = 67;
    int divisor = 5;
    int HammerPrice = 20;
    int trashPrice = 20;
    int trashPriceAdd = 25;
    int skillCount = 0;
    bool canDragSkill = true;
    bool gamePaused = false;
    Ref<GameObject> skill;
    Ref<SkeletonAnimation> TopBackground;
    Ref<GameObject> tip;
    std::string url;

    GameManager();
    ~GameManager() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartGame();
    void RestartGame(int flag);
    Routine GameOver();
    void SpawnGrid();
    void EntryAccountGUI();

    // Games started since the scene was built (the automatic start counts).
    int gamesStarted() const { return gamesStarted_; }

private:
    InspectorSection section_;
    int gamesStarted_ = 0;
};

}  // namespace pf::merge
