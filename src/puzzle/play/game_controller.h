#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/inspector.h"
#include "platform/core/math.h"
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
    static constexpr const char* kPuzzleScene = "Slidora";
    // Where a block object keeps its art and the key block its mark.
    static constexpr const char* kArtName = "Sprite";
    static constexpr const char* kMarkPath = "Sprite/Mark";

    // Scene settings.
    std::string PlayerSprite;
    // Drawn over the key block and hidden while the hint arrow rides on it, so that the two never
    // read as one double arrow; none when empty.
    std::string PlayerMarkSprite;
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
    // Pop-up shown once the last level of a difficulty is cleared, its title and its button that
    // opens the next difficulty (hidden after the hardest).
    Ref<GameObject> DifficultyDoneobj;
    Ref<ui::Text> DifficultyDoneText;
    Ref<GameObject> NextDifficultybtn;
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
    // The difficulty after `difficulty`, none after the hardest.
    static std::optional<Difficulty> NextDifficulty(Difficulty difficulty);
    // Tells the player the current difficulty is done.
    void DifficultyDone();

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
    // The pop-up's buttons: level 1 of the next difficulty, or home.
    void OnNextDifficulty();

    // From the moment the key block is out until the next level load: blocks, undo and hint are
    // still, so the cleared board stays as it was won.
    bool LevelCleared() const { return levelCleared_; }

    // What the inspector and tests read.
    bool levelClearShown() const;
    bool solvingShown() const;
    bool difficultyDoneShown() const;
    // A hint search is on its way.
    bool solving() const;
    // The block the ghost shows, none while it is parked.
    const std::optional<Block>& ghostBlock() const { return ghostBlock_; }
    // The index of the block the current hint moves, or -1.
    static int HintBlockIndex();

    void Awake() override;
    void Start() override;
    // The back key goes home, as the home button does.
    void Update() override;
    void OnDestroy() override;

private:
    void ShowCounters();
    // The level on the board, for whoever follows a play-through in the log.
    void LogLevel() const;
    void ParkArrow();
    void AddMark(GameObject* block);
    // Shows every block's mark but the one of `bearer`, which carries the hint arrow.
    static void ShowMarks(const GameObject* bearer);
    void StopHintRequest();
    void StopLevelClear();
    bool AnyBlockSnapping() const;
    static void Show(const Ref<GameObject>& object, bool shown);

    HintSolver solver_;
    HintSolver::RequestId hintRequest_ = 0;
    RoutineHandle hintRoutine_;
    RoutineHandle levelClearRoutine_;
    std::optional<Block> ghostBlock_;
    bool levelCleared_ = false;
    InspectorSection dumpSection_;
};

// Name of a difficulty as the dump shows it.
const char* DifficultyName(GameController::Difficulty difficulty);

}  // namespace pf::puzzle
