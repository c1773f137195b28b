#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/random.h"

namespace pf::game1 {

// One number's fall: the cell it came from and the cell it went to.
struct sDropData {
    int from = 0;
    int to = 0;
    bool operator==(const sDropData&) const = default;
};

// One step the loader took, recorded for the view (which animates it) and for the dump.
struct Game1Event {
    enum class Kind {
        place,          // a life (`value`) was added to `cell`, which held `before`[0]
        merge,          // the group `cells` (holding `before`) merged into `cell`, now `value`
        drop,           // numbers fell (`moves`) and the new `numbers` filled `cells`
        useProp,        // prop `value` used on `cell` cleared `cells` (holding `before`)
        addLife,        // life slot `cell` got the drawn life `value`
        heartAppear,    // a heart came onto `cell`
        heartUse,       // the heart raised `cell` to `value`
        fillLife,       // the finish dialog's refill gave new lives
        refresh,        // the whole board changed (a new game)
        compMaxNumber,  // `value` is a new highest merged number of 6 or more
    };
    Kind kind = Kind::refresh;
    int cell = -1;
    int value = 0;
    std::vector<int> cells;
    std::vector<int> before;
    std::vector<int> numbers;
    std::vector<sDropData> moves;
    bool operator==(const Game1Event&) const = default;
};

// Mini-game 1's rules and state, free of drawing: the 5 × 5 board of numbers (row 0 at the
// bottom), the row of five lives, the score, the heart and the armed prop. The game is kept in
// the hub's saved-game slot after every step, so leaving the hub and coming back resumes it.
//
// The view drives a placed life step by step, animating between the steps from the recorded
// events (TakeEvents):
//   TakeLife(index) -> (the life flies) -> ResolveLife(index) -> a merge event when it merged
//   -> AddLife() -> Down() -> a drop event -> AutoDelete() -> a further merge, the heart
//   (a heartUse event, then AutoDelete() again) or the end of the chain -> CheckGameOver().
// PlaceAndResolve and UsePropAndResolve run all the steps in one call.
//
// Cell views and their reuse pool belong to the view, not here.
class Game1DataLoader {
public:
    static constexpr int CONSTANT_MAP_ROW = 5;
    static constexpr int CONSTANT_MAP_COL = 5;
    static constexpr int CONSTANT_CELL_WIDTH = 120;
    static constexpr int CONSTANT_CELL_HEIGHT = 120;
    static constexpr int CELL_COUNT = CONSTANT_MAP_ROW * CONSTANT_MAP_COL;
    static constexpr int LIFE_SLOTS = 5;
    // This game's id in the hub's slot and score lists.
    static constexpr int GAME_ID = 1;
    // Stored int: 1 once the player has placed a first life (the guide board is done).
    static constexpr const char* GUIDE_KEY = "LocalData_guide_game0102";
    // The daily tasks and achievement kinds this game counts.
    static constexpr int TASK_CLEAR = 100101;
    static constexpr int TASK_LIFE_PLACED = 100102;
    static constexpr int TASK_MAX_VALUE = 100103;
    static constexpr int ACHIVE_CLEAR = 2;
    static constexpr int ACHIVE_MAX_VALUE = 3;
    static constexpr int ACHIVE_PROP_USED = 4;
    static constexpr int ACHIVE_SCORE = 5;
    // Merged values from here on are announced as a new highest number.
    static constexpr int MAX_NUMBER_SHOWN_FROM = 6;

    // What one AutoDelete did.
    enum class ChainStep { None, Merged, HeartUsed };
    // What pressing a prop button did.
    enum class PropPress { Armed, Disarmed, CannotPay, VideoRequested, Unknown };

    // The current engine's loader, made on first use; it goes with its engine.
    static Game1DataLoader& GetInstance();
    static void ResetInstance();

    Game1DataLoader(const Game1DataLoader&) = delete;
    Game1DataLoader& operator=(const Game1DataLoader&) = delete;

    // Replays every later draw (new numbers, lives, hearts) from `seed`.
    void SetSeed(uint32_t seed) { rd.InitState(seed); }

    // Loads the game the hub's slot holds (a fresh one when it holds none of this game, or an
    // unreadable one), saves it and marks this game in the slot. The view runs it when made.
    void Start();
    void StartNewGame();
    void SaveGame();

    int GetNumber(int row, int col) const { return GetNumber(GetIndex(row, col)); }
    int GetNumber(int index) const;
    void setNumber(int row, int col, int value) { setNumber(GetIndex(row, col), value); }
    void setNumber(int index, int value);
    void AddNumber(int row, int col, int value) { AddNumber(GetIndex(row, col), value); }
    void AddNumber(int index, int value);
    static int GetIndex(int row, int col) { return row * CONSTANT_MAP_COL + col; }
    static int GetRow(int index) { return index / CONSTANT_MAP_COL; }
    static int GetCol(int index) { return index % CONSTANT_MAP_COL; }
    static bool IsCell(int index) { return index >= 0 && index < CELL_COUNT; }
    int GetMapMaxNumber() const;

    // The group of equal numbers joined to `index`, in visiting order, starting with `index`.
    std::vector<int> GetDeletList(int index) const;

    // Steps 1 and 2 of a placement: takes the front life and adds it to the cell. Answers the
    // life, or 0 (nothing changed) without a life, off the board or while a chain resolves.
    int TakeLife(int index);
    // Step 3, when the life has arrived: resolves the cell and counts the placement. Answers
    // whether a group merged (the chain goes on with AddLife, Down and AutoDelete).
    bool ResolveLife(int index);
    // Resolves a cell: merges its group when the cell holds a number, else lets the board fall.
    bool Delete(int index);
    // Merges `list` into `index`: answers false (and only saves) for 2 cells or fewer.
    bool Delete(const std::vector<int>& list, int index);
    void Down();
    // Merges the next group, scanning from cell 24 down; with none, uses the heart.
    ChainStep AutoDelete();

    int GetBlood();
    int AddLife();
    int RandomBlood();
    bool IsGameOver() const;
    void FillLife(bool isNewGame);
    // The finish dialog's refill: drawn lives in every slot, then DoFillLife.
    void ResumeWithNewLives();

    // After a placed life or a finished fall: true when the game is over (nothing resolving, no
    // heart on the board, no life left).
    bool CheckGameOver() const;

    // A prop button. Prop 1 answers VideoRequested: the view shows the rewarded video and calls
    // OnPropVideoRewarded when it is earned. Props 2 and 3 arm (or, pressed again, disarm) when
    // the diamonds suffice.
    // Prop 1 pressed again while it is in hand disarms it, as the other props do.
    PropPress OnClickProp(int type);
    void OnPropVideoRewarded() { m_curPropId = 1; }
    // Applies the armed prop at `index` and disarms it: charges the price and answers the
    // cleared cells (the view then calls Down). Empty when no prop is armed or the diamonds no
    // longer suffice.
    std::vector<int> Use(int index);

    // Whole placements and props with the chain after them, in one call (tests, benchmarks, a
    // view that does not animate). The slot is written once, when the chain is over. False when
    // nothing was placed or used.
    bool PlaceAndResolve(int index);
    bool UsePropAndResolve(int index);
    // The rest of a chain from `step` on, without stopping: after a merge (Merged: a life back,
    // the fall, the next merges), after the heart (HeartUsed) or after a fall (the view that
    // stops animating part-way runs the rest here).
    void ResolveChain(ChainStep step);

    // The state for the engine's dump.
    nlohmann::json Describe() const;

    // The board and lives as saved.
    std::string BoardText() const;
    std::string LifeText() const;

    const std::array<int, CELL_COUNT>& map() const { return map_; }
    const std::array<int, LIFE_SLOTS>& bloodList() const { return bloodList_; }
    void SetBoard(const std::array<int, CELL_COUNT>& board) { map_ = board; }
    void SetLives(const std::array<int, LIFE_SLOTS>& lives) { bloodList_ = lives; }
    bool IsPlaying() const { return isPlaying; }
    int Score() const { return m_score; }
    int MaxScore() const { return m_maxScore; }
    int CurPropId() const { return m_curPropId; }
    int HeartIndex() const { return m_heartIndex; }
    void SetHeartIndex(int index) { m_heartIndex = index; }
    int FinishCount() const { return m_finishCount; }

    // The steps recorded since the last TakeEvents, oldest first.
    const std::vector<Game1Event>& events() const { return events_; }
    std::vector<Game1Event> TakeEvents() { return std::exchange(events_, {}); }

private:
    Game1DataLoader();

    void NewBoard();
    void LoadBoard(const std::string& text);
    bool LoadLives(const std::string& text);
    bool UseHeart();
    void RandomHeart(int index);
    void AddScore(int value);
    class SaveOnce;

    // The next SaveGame writes every part of the slot.
    void ForgetSaved();
    void Record(Game1Event event) { events_.push_back(std::move(event)); }

    RandomSource rd;
    std::array<int, CELL_COUNT> map_{};
    std::array<int, LIFE_SLOTS> bloodList_{};
    bool isPlaying = false;
    int m_score = 0;
    int m_maxScore = 0;
    int m_curPropId = 0;
    int m_heartIndex = -1;
    // Nothing raises it; the view opens the result dialog at once when it is above 999.
    int m_finishCount = 0;
    std::vector<Game1Event> events_;
    // What this loader last wrote to the slot.
    std::string savedBoard_, savedLife_;
    std::optional<int> savedScore_;
    bool holdSaves_ = false;
    bool savePending_ = false;
};

}  // namespace pf::game1
