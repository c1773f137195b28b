#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/headless/inspector.h"
#include "puzzle/board.h"
#include "puzzle/board_solution.h"
#include "puzzle/hint_solver.h"

namespace pf::ui {
class Text;
}

namespace pf::puzzle {

// Runs the puzzle scene: lays out the chosen difficulty's levels one scene object per block,
// counts moves, keeps the history for undo, wires the six buttons, shows the level clear and
// runs the hint flow (search on a worker thread, ghost and arrow on the board).
//
// The statics are shared by the puzzle's components and outlive the scene; ResetStatics puts
// them back as at program start.
class GameController : public Component {
public:
    enum class Difficulty { Easy = 0, Medium = 1, Hard = 2 };

    // One record of the move history.
    struct blockdata {
        int index = 0;
        Block block;              // the block before the move
        int SolutionBoardNo = 0;  // TotalMove when the move was recorded
    };

    static constexpr Vector3 kParked{500, 500, 1};
    static constexpr float kLevelClearSeconds = 2.0f;
    static constexpr const char* kGameTag = "Game";

    // Scene settings.
    std::string PlayerSprite;
    std::string Hori3Sprite;
    std::string Vert3Sprite;
    std::string Hori2Sprite;
    std::string Vert2Sprite;
    std::string HintSprite;
    float boxSize = 76;
    Ref<GameObject> HintArrow;
    Ref<GameObject> previousbtn;
    Ref<GameObject> Nextbtn;
    Ref<GameObject> Homebtn;
    Ref<GameObject> reloadbtn;
    Ref<GameObject> hintbtn;
    Ref<GameObject> undobtn;
    Ref<ui::Text> currLevelText;
    Ref<ui::Text> CurrMovelbl;
    Ref<GameObject> LevelClearobj;
    Ref<GameObject> Solvingobj;
    int currLevel = 1;
    Vector3 LeftTopPos{};

    // Shared state.
    static inline Difficulty currDifficulty = Difficulty::Easy;
    static inline int TotalMove = 0;
    static inline bool HintMode = false;
    static inline std::vector<blockdata> blockpositionList;
    static inline Vector3 LeftTopPositon{};
    static inline float BoxSize = 76;
    static inline std::optional<BoardSolution> sln;
    static inline Board GameBoard;
    static inline std::vector<Ref<GameObject>> gameObjs;
    static inline Ref<GameObject> hintObj;

    static void ResetStatics();
    static inline const ResetWithEachEngine resetWithEngine{&ResetStatics};

    // The controller of the scene object named "GameController", or null.
    static GameController* GameControllerObj();

    // Levels of the current difficulty.
    int MaxLevel() const;
    // The board at 0-based position `levelno` of the current difficulty's list, with an array
    // of its own.
    Board GetPuzzle(int levelno) const;
    void SetPuzzle(const Board& b);
    GameObject* InstantiateBlock(const std::string& sprite, const Block& block, bool Changeobj,
                                 GameObject* ObjtoChange);
    // Scene position of the anchor (top-left corner) of a block's first cell.
    static Vector3 GetBlockPosition(const Block& block);
    // Whether two block positions are the same place, up to float rounding.
    static bool SamePosition(Vector3 a, Vector3 b);

    void SetCurrMove();
    void SetNewLevel();
    void Undo();
    void LevelClear();
    Routine AfterLevelClear();

    // Hint flow.
    void RequestHint();
    Routine GetSolution();
    void SetHint();
    void SetHintObjArrows(const Block& newBlock, const Block& oldBlock);

    // Buttons.
    void OnPrevious();
    void OnNext();
    void OnHome();
    void OnReload();

    // What the inspector and tests read.
    bool levelClearShown() const;
    bool solvingShown() const;
    // A hint search is on its way.
    bool solving() const;
    // The block the ghost shows, none while it is parked.
    const std::optional<Block>& ghostBlock() const { return ghostBlock_; }
    // The index of the block the current hint moves, or -1.
    static int HintBlockIndex();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowCounters();
    void ParkArrow();
    void StopHintRequest();
    void StopLevelClear();
    bool AnyBlockSnapping() const;
    static void Show(const Ref<GameObject>& object, bool shown);

    HintSolver solver_;
    HintSolver::RequestId hintRequest_ = 0;
    RoutineHandle hintRoutine_;
    RoutineHandle levelClearRoutine_;
    std::optional<Block> ghostBlock_;
    InspectorSection dumpSection_;
};

// Name of a difficulty as the dump shows it.
const char* DifficultyName(GameController::Difficulty difficulty);

}  // namespace pf::puzzle
