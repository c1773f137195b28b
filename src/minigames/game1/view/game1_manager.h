#pragma once

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hubscene/mini_game.h"
#include "minigames/game1/rules/game1_data_loader.h"
#include "platform/core/engine_context.h"
#include "platform/core/inspector.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/pointer_events.h"

namespace pf {
class GameObject;
class Transform;
}  // namespace pf
namespace pf::ui {
class Image;
class Text;
}  // namespace pf::ui

namespace pf::game1 {

class G1Block;
class G1BlockEvent;

// Mini-game 1's board in the hub's content area (template "Prefabs/G001"): it shows the
// loader's board and lives and plays each step the loader takes, from the life's flight to the
// merges, falls and the heart, before it lets the player move again. A tap on a cell (or the
// front life dragged onto it) places the front life; with a prop armed the tap uses the prop.
// Publishes the dump section "game1" while it lives.
class Game1Manager : public hub::MiniGame {
public:
    static constexpr const char* kTemplate = "Prefabs/G001";
    static constexpr const char* kBlockTemplate = "Prefabs/G00101";
    static constexpr int kPropCount = 3;
    // Above this many finished games the result opens at once, without the second chance.
    static constexpr int kResultAtOnceAbove = 999;

    static inline Ref<Game1Manager> instance;
    static void ResetStatics() { instance.reset(); }
    static inline const ResetWithEachEngine resetWithEngine{&ResetStatics};

    Ref<GameObject> m_board, m_heart, m_finger, m_guideTip, m_propPanel, m_newMax;
    std::array<Ref<GameObject>, Game1DataLoader::LIFE_SLOTS> m_lifeSlots;
    std::array<Ref<GameObject>, kPropCount> m_props;
    Ref<ui::Text> m_txt_score, m_txt_maxScore, m_txt_double, m_txt_newMax;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The game list opens the board again: the game in the slot goes on, else a new one starts.
    void StartNewGame(int value) override;
    // The board's return button: the pause dialog, whose home and restart give the game up.
    void OnClickReturn() override;

    void OnClickBlock(G1Block& block);
    void MoveBloodToMap(G1Block& block);
    void onBegainDragLife(G1BlockEvent& life, const ui::PointerEventData& data);
    void OnDragLife(G1BlockEvent& life, const ui::PointerEventData& data);
    void OnEndDragLife(G1BlockEvent& life, const ui::PointerEventData& data);
    void OnClickProp(int type);
    // Opens the finish dialog once the game is over.
    void GameOver();

    // The rewarded video of prop 1 was watched to its end.
    void OnPropVideoRewarded();
    // The finish dialog's second chance: new lives, and the game goes on.
    void OnFillLife();
    // The result dialog's buttons.
    void OnClickAgain();
    void OnClickHome();

    // A cell view from the pool (or the template) showing `number` at cell `index`.
    GameObject* CreateBlock(int number, int index, Transform* parent);
    // Hides a cell view, stops its tweens and keeps it for reuse.
    void FreeBlock(GameObject* block);

    // Where cell `index` sits in the board's own units.
    static Vector2 CellPosition(int index);
    // An animation is playing: taps and drags wait for it.
    bool busy() const { return stage_ != Stage::Idle; }
    nlohmann::json Describe() const;

private:
    enum class Stage { Idle, Flying, Merged, Dropped, HeartUsed, PropUsed };

    Game1DataLoader& loader() const;
    // Shows the loader's whole state again, without animation.
    void RebuildBoard();
    // Brings the cell and life views in line with the loader; `placeAll` also moves every life
    // to its slot.
    void SyncBoard();
    void SyncLives(bool placeAll);
    void RefreshScore();
    void RefreshProps();
    void RefreshHeart();
    void RefreshGuide();

    // The steps of a placement or a prop, each played before the next runs.
    void EndFlight();
    void OnLifeArrived(int index);
    void PlayMerge(const Game1Event& merge);
    void AfterMerge();
    void PlayDrop(const Game1Event& drop);
    void NextInChain();
    void PlayHeartUse(const Game1Event& use);
    void AfterHeart();
    void UseProp(int index);
    void AfterProp();
    void EndStep();
    // Runs the rest of an interrupted step on the loader at once and shows the result.
    void Settle();
    // Calls `then` after `seconds` unless the step was settled or restarted meanwhile.
    void After(float seconds, void (Game1Manager::*then)());
    void EnterStage(Stage stage);

    // The loader's events since the last call, also kept for the dump.
    std::vector<Game1Event> TakeEvents();
    // The path a cleared cell's number slides along to the merge's target, through the group.
    static std::vector<int> PathThroughGroup(const std::vector<int>& group, int from, int to);
    void ShowPoints(int index, int points);
    void ShowNewMax(int value);
    void GrowLife(int slot);
    // The props row goes into the hub's props panel while a prop is in hand, and back after.
    void ShowPropPanel();
    void DisarmProp();
    // Gives the game up: the slot is emptied and the score forgotten.
    void EmptySlot();
    G1BlockEvent* FrontLife() const;

    std::array<Ref<GameObject>, Game1DataLoader::CELL_COUNT> blocks_;
    std::array<Ref<GameObject>, Game1DataLoader::LIFE_SLOTS> lives_;
    std::vector<Ref<GameObject>> pool_;
    // Cleared cells' views still sliding or shrinking away.
    std::vector<Ref<GameObject>> leaving_;
    int placedAtMerge_ = 0;
    Stage stage_ = Stage::Idle;
    // Raised at each step and by Settle, so a callback of an earlier step does nothing.
    unsigned generation_ = 0;
    int chain_ = 0;
    int placedAt_ = -1;
    bool finishShown_ = false;
    bool started_ = false;
    bool dragging_ = false;
    Sequence step_;
    nlohmann::json events_ = nlohmann::json::array();
    InspectorSection section_;
};

}  // namespace pf::game1
