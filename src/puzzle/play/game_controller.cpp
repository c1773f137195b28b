/*
 * Keeps a level's three forms in step: the blocks in GameBoard, one scene object per block in
 * gameObjs, and the BlockMovement on that object. Start copies the scene settings into the statics
 * and builds the first level; later levels go through SetNewLevel, which clears history, hint and
 * counter around a call to SetPuzzle. A block's index in the board is also its index in gameObjs
 * and in the undo records. Hints run as a coroutine that polls the solver once a frame, then
 * compare a solution board with GameBoard to place ghost and arrow. Callers that change level must
 * first stop the level clear pause, or it would advance the level again.
 */
#include "puzzle/play/game_controller.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/bind.h"
#include "platform/core/collider.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/log/log.h"
#include "platform/render/sprite_registry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"
#include "puzzle/play/block_movement.h"
#include "puzzle/play/buttonunblock.h"
#include "puzzle/play/puzzle_dump.h"
#include "puzzle/puzzle.h"

namespace pf::puzzle {
namespace {

constexpr float kSamePositionSqr = 1e-10f;
constexpr int kArrowSortingOrder = 5;

// Easy leaves the switch and shares the last return, so a value outside the enum also gets the
// easy list.
std::vector<Board> LevelList(GameController::Difficulty difficulty) {
    switch (difficulty) {
        case GameController::Difficulty::Medium:
            return Puzzle::MediumPuzzles();
        case GameController::Difficulty::Hard:
            return Puzzle::HardPuzzles();
        case GameController::Difficulty::Easy:
            break;
    }
    return Puzzle::EasyPuzzles();
}

// Compares whole blocks and ignores their index, so a block that has moved no longer counts as
// held. SetHint relies on this to find the difference between two boards.
bool Holds(const Board& board, const Block& block) {
    const std::vector<Block>& blocks = board.Blocks();
    return std::find(blocks.begin(), blocks.end(), block) != blocks.end();
}

// The renderer that draws a block object: on a child, so that the object's own origin can be
// the block's top-left corner while sprites are drawn around their centre.
SpriteRenderer* BlockRenderer(GameObject* object) {
    return object->GetComponentInChildren<SpriteRenderer>(true);
}

struct SpriteSize {
    float width = 100;
    float height = 100;
    float pixelsPerUnit = 100;
};

// An unknown sprite or an empty image keeps the 100 by 100 default, so InstantiateBlock never
// divides by a zero width or height.
SpriteSize SizeOf(const std::string& sprite) {
    SpriteSize size;
    if (auto found = Engine::current().GetSystem<SpriteRegistry>().Find(sprite)) {
        if (found->image != nullptr && !found->image->Empty()) {
            size.width = static_cast<float>(found->image->width);
            size.height = static_cast<float>(found->image->height);
        }
        // A zero or negative value would break the division that centres the art, so the default
        // of 100 stays.
        if (found->pixelsPerUnit > 0) size.pixelsPerUnit = found->pixelsPerUnit;
    }
    return size;
}

}  // namespace

const char* DifficultyName(GameController::Difficulty difficulty) {
    switch (difficulty) {
        case GameController::Difficulty::Medium:
            return "Medium";
        case GameController::Difficulty::Hard:
            return "Hard";
        case GameController::Difficulty::Easy:
            break;
    }
    return "Easy";
}

// The values repeat the initialisers in the header. A new static needs its start value in both
// places, or state from one engine leaks into the next.
void GameController::ResetStatics() {
    currDifficulty = Difficulty::Easy;
    TotalMove = 0;
    HintMode = false;
    blockpositionList.clear();
    LeftTopPositon = {};
    BoxSize = 76;
    sln.reset();
    GameBoard = Board();
    gameObjs.clear();
    hintObj.reset();
}

GameController* GameController::GameControllerObj() {
    GameObject* object = GameObject::Find("GameController");
    return object != nullptr ? object->GetComponent<GameController>() : nullptr;
}

void GameController::Awake() {
    dumpSection_ = InspectorSection("puzzle", [this] { return PuzzleDump(*this); });
}

void GameController::Start() {
    // GetBlockPosition reads these statics and not the scene fields, so both copies must be made
    // before SetPuzzle places any block.
    BoxSize = boxSize;
    LeftTopPositon = LeftTopPos;
    HintMode = false;
    blockpositionList.clear();
    TotalMove = 0;
    sln.reset();
    ParkArrow();
    ShowCounters();

    Buttonunblock::SetButtonClick(previousbtn, BindRef(this, &GameController::OnPrevious));
    Buttonunblock::SetButtonClick(Nextbtn, BindRef(this, &GameController::OnNext));
    Buttonunblock::SetButtonClick(Homebtn, BindRef(this, &GameController::OnHome));
    Buttonunblock::SetButtonClick(reloadbtn, BindRef(this, &GameController::OnReload));
    Buttonunblock::SetButtonClick(hintbtn, BindRef(this, &GameController::RequestHint));
    Buttonunblock::SetButtonClick(undobtn, BindRef(this, &GameController::Undo));

    GameBoard = GetPuzzle(0);
    SetPuzzle(GameBoard);
    LogLevel();
}

void GameController::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) OnHome();
}

// The section's callback holds this controller's pointer; replacing the section with an empty one
// lets go of it before the controller is gone.
void GameController::OnDestroy() {
    dumpSection_ = InspectorSection();
}

int GameController::MaxLevel() const {
    return static_cast<int>(LevelList(currDifficulty).size());
}

Board GameController::GetPuzzle(int levelno) const {
    std::vector<Board> levels = LevelList(currDifficulty);
    const int last = static_cast<int>(levels.size()) - 1;
    // Clamping pins a number outside the list to its nearest end: in a list of 20 boards, 25 gives
    // index 19 and -1 gives index 0.
    return levels[static_cast<size_t>(std::clamp(levelno, 0, last))];
}

bool GameController::SamePosition(Vector3 a, Vector3 b) {
    return (a - b).sqrMagnitude() < kSamePositionSqr;
}

// BoxSize is in hundredths of a scene unit, and rows count downwards while y grows upwards. With
// BoxSize 76 and the anchor at (0, 0), column 2 and row 3 give (1.52, -2.28).
Vector3 GameController::GetBlockPosition(const Block& block) {
    const float cell = BoxSize / 100.0f;
    return {LeftTopPositon.x + cell * static_cast<float>(block.Column()),
            LeftTopPositon.y - cell * static_cast<float>(block.Row()), 0};
}

// Builds a new block object, or with Changeobj and an object to change reshapes that one in place,
// as the hint ghost needs. Either way rotation, scale and position are set afresh from the block,
// so nothing of the earlier shape remains.
GameObject* GameController::InstantiateBlock(const std::string& sprite, const Block& block,
                                             bool Changeobj, GameObject* ObjtoChange) {
    GameObject* object = ObjtoChange;
    SpriteRenderer* renderer = nullptr;
    if (!Changeobj || object == nullptr) {
        Engine& engine = Engine::current();
        object = engine.CreateObject(sprite);
        GameObject* art = engine.CreateObject(kArtName, object->transform());
        renderer = art->AddComponent<SpriteRenderer>();
        renderer->sprite = sprite;
    } else {
        renderer = BlockRenderer(object);
    }
    // A reused object keeps the sprite it already shows, so its size must come from that sprite
    // and not from the argument.
    const std::string shown = renderer != nullptr ? renderer->sprite : sprite;
    const SpriteSize size = SizeOf(shown);

    const bool vertical = block.Orientation() == BlockOrientation::Vertical;
    // The quarter turn points the art's length down, but alone it would put the width to the left
    // of the anchor. The half turn about y brings it to the right, so the object's origin remains
    // the top-left corner of a vertical block.
    object->transform()->SetLocalEulerAngles(vertical ? Vector3{0, 180, -90} : Vector3{});
    // Width follows the block's length and height is one cell, before rotation. A 200 by 100 image
    // for a block of length 2 at BoxSize 76 gets scale 0.76 both ways; at 100 pixels per unit that
    // draws 1.52 by 0.76 units, exactly two cells.
    object->transform()->SetLocalScale(
        {BoxSize * static_cast<float>(block.Length()) / size.width, BoxSize / size.height, 1});
    if (renderer != nullptr) {
        // Moves the centred art half its unscaled size right and down, so its corner meets the
        // origin. A 200 by 100 image at 100 pixels per unit goes to (1, -0.5); the parent's scale
        // then applies to this offset too.
        renderer->transform()->SetLocalPosition(
            {size.width / size.pixelsPerUnit / 2, -size.height / size.pixelsPerUnit / 2, 0});
    }
    object->name = shown;
    object->transform()->SetPosition(GetBlockPosition(block));
    return object;
}

// Replaces everything on the board with objects for the given blocks. It does not touch GameBoard,
// the counter or the history, so callers set those themselves.
void GameController::SetPuzzle(const Board& b) {
    Engine& engine = Engine::current();
    // The arrow may ride on a block about to go; it is the scene's and must outlive it.
    if (GameObject* arrow = HintArrow.get()) {
        Transform* parent = arrow->transform()->parent();
        if (parent != nullptr && parent != transform()) ParkArrow();
    }
    for (GameObject* old : engine.FindAllWithTag(kGameTag)) Destroy(old);
    // The ghost does not carry the game tag, so the loop above misses it and it has to be
    // destroyed by its own reference.
    if (GameObject* ghost = hintObj.get()) Destroy(ghost);
    ghostBlock_.reset();

    const std::vector<Block>& blocks = b.Blocks();
    if (!blocks.empty()) {
        GameObject* ghost = InstantiateBlock(HintSprite, blocks[0], false, nullptr);
        ghost->transform()->SetPosition(kParked);
        // Below the default order of the block sprites, so the ghost lies behind them when the two
        // overlap.
        if (SpriteRenderer* renderer = BlockRenderer(ghost)) renderer->sortingOrder = -1;
        hintObj = ghost;
    }

    gameObjs.assign(blocks.size(), nullptr);
    const float cell = BoxSize / 100.0f;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const Block& block = blocks[i];
        // The block at index 0 is the key block and takes the player's sprite whatever its shape.
        // For the others, any length but 2 gets the sprite for length 3.
        const std::string* sprite = &PlayerSprite;
        if (i != 0) {
            if (block.Orientation() == BlockOrientation::Vertical) {
                sprite = block.Length() == 2 ? &Vert2Sprite : &Vert3Sprite;
            } else {
                sprite = block.Length() == 2 ? &Hori2Sprite : &Hori3Sprite;
            }
        }
        GameObject* object = InstantiateBlock(*sprite, block, false, nullptr);
        if (i == 0) AddMark(object);
        // The engine's boxes stay axis-aligned whatever the rotation, so the box is sized to
        // the cells the block covers and centred on them.
        const bool vertical = block.Orientation() == BlockOrientation::Vertical;
        const float length = static_cast<float>(block.Length());
        const Vector2 extent =
            vertical ? Vector2{cell, cell * length} : Vector2{cell * length, cell};
        const Vector3 corner = object->transform()->position();
        const Vector3 centre{corner.x + extent.x / 2, corner.y - extent.y / 2, corner.z};
        const Vector3 scale = object->transform()->localScale();
        auto* collider = object->AddComponent<BoxCollider2D>();
        // The object's scale applies to the box as well, so it is divided out here. With an extent
        // of 1.52 by 0.76 and a scale of 0.76 both ways the size becomes 2 by 1.
        collider->size = {extent.x / std::fabs(scale.x), extent.y / std::fabs(scale.y)};
        // The conversion uses the object's position, rotation and scale, so it must come after
        // InstantiateBlock has set them.
        collider->offset = Vector2(object->transform()->InverseTransformPoint(centre));

        auto* movement = object->AddComponent<BlockMovement>();
        movement->thisBlock = block;
        movement->previousBlock = block;
        movement->thisblockId = static_cast<int>(i);
        movement->startPos = Vector2(LeftTopPos);
        // Replaces the sprite name given by InstantiateBlock with the block's index.
        object->name = std::to_string(i);
        // The next SetPuzzle finds the blocks to destroy by this tag; a block without it would
        // stay on the new board.
        object->tag = kGameTag;
        gameObjs[i] = object;
    }
}

// While a hint is active TotalMove is also the index into the solution's boards, so counting a
// move selects the next board for SetHint.
void GameController::SetCurrMove() {
    ++TotalMove;
    ShowCounters();
}

// Loads the level in currLevel, which the caller has already changed if needed. It does not stop
// the level clear routine, because that routine itself calls it; the button handlers call
// StopLevelClear first.
void GameController::SetNewLevel() {
    levelCleared_ = false;
    ParkArrow();
    HintMode = false;
    blockpositionList.clear();
    // A level load ends any hint search still on its way, so its answer cannot reach the new
    // level.
    StopHintRequest();
    sln.reset();
    // currLevel counts from 1 and the list from 0.
    GameBoard = GetPuzzle(currLevel - 1);
    SetPuzzle(GameBoard);
    LogLevel();
    TotalMove = 0;
    ShowCounters();
}

void GameController::Undo() {
    // The winning move stays: the level moves on after the pause whatever the board shows.
    if (levelCleared_ || blockpositionList.empty()) return;
    // A block still gliding to its cell has already written its move into the board; taking a
    // move back under it would leave the board and the drawing apart.
    if (AnyBlockSnapping()) return;
    // A copy, since the record is still read after pop_back has removed the original.
    const blockdata record = blockpositionList.back();
    if (record.index >= 0 && static_cast<size_t>(record.index) < gameObjs.size()) {
        if (GameObject* object = gameObjs[static_cast<size_t>(record.index)].get()) {
            object->transform()->SetPosition(GetBlockPosition(record.block));
            if (auto* movement = object->GetComponent<BlockMovement>()) {
                // The movement component keeps its own copy of the block, which must go back
                // together with the drawing and the board.
                movement->thisBlock = record.block;
            }
        }
        GameBoard.AddNewValue(record.index, record.block.Position());
    }
    blockpositionList.pop_back();
    if (HintMode) {
        // Returns to the solution step at which the move was recorded. SetHint compares against
        // GameBoard, so the block has to be back in the board by now.
        TotalMove = record.SolutionBoardNo;
        SetHint();
    } else if (TotalMove > 0) {
        --TotalMove;
    }
    ShowCounters();
}

void GameController::LevelClear() {
    // One pause per cleared level.
    if (levelCleared_) return;
    levelCleared_ = true;
    Log::Info("LEVEL CLEAR");
    Show(LevelClearobj, true);
    if (GameObject* arrow = HintArrow.get()) arrow->transform()->SetParent(transform());
    levelClearRoutine_ = StartCoroutine(AfterLevelClear());
}

// With 20 levels, clearing level 19 loads level 20, while clearing level 20 opens the pop-up
// instead. In that case levelCleared_ stays true, which keeps undo and hint blocked until a level
// load.
Routine GameController::AfterLevelClear() {
    co_await WaitForSeconds{kLevelClearSeconds};
    Show(LevelClearobj, false);
    if (currLevel >= MaxLevel()) {
        // The board stays as it was won behind the pop-up until the player chooses.
        DifficultyDone();
        co_return;
    }
    ++currLevel;
    SetNewLevel();
}

std::optional<GameController::Difficulty> GameController::NextDifficulty(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Easy:
            return Difficulty::Medium;
        case Difficulty::Medium:
            return Difficulty::Hard;
        case Difficulty::Hard:
            break;
    }
    return std::nullopt;
}

void GameController::DifficultyDone() {
    if (ui::Text* title = DifficultyDoneText.get()) {
        std::string name = DifficultyName(currDifficulty);
        // The cast to unsigned char is needed because toupper is undefined for negative char
        // values.
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        title->SetText(name + " COMPLETE");
    }
    // Uses the same rule as OnNextDifficulty, so the button shows exactly when that handler has
    // somewhere to go.
    Show(NextDifficultybtn, NextDifficulty(currDifficulty).has_value());
    Show(DifficultyDoneobj, true);
    Log::Info(std::string("puzzle: ") + DifficultyName(currDifficulty) + " complete");
}

void GameController::OnNextDifficulty() {
    const std::optional<Difficulty> next = NextDifficulty(currDifficulty);
    if (!next) return;
    // A fresh visit at level 1 of the next difficulty, as the home screen's buttons open it.
    currDifficulty = *next;
    SceneManager::LoadScene(kPuzzleScene);
}

void GameController::RequestHint() {
    if (HintMode || levelCleared_) return;
    // Drops an earlier search, so a second press restarts the hint. It also hides the solving
    // overlay, which is why the overlay is shown after it.
    StopHintRequest();
    Show(Solvingobj, true);
    // The count ends up at 1, so the first hint uses the solution's board at index 1.
    TotalMove = 0;
    SetCurrMove();
    hintRoutine_ = StartCoroutine(GetSolution());
}

// Waits a frame, starts the search on the current board, then asks for the answer once per frame.
// The outer optional is empty until the search has answered; the inner one is empty when the
// answer holds no solution, and then the hint ends with the overlay hidden and HintMode still off.
Routine GameController::GetSolution() {
    co_await NextFrame{};
    const HintSolver::RequestId id = solver_.Start(GameBoard);
    hintRequest_ = id;
    co_await NextFrame{};
    std::optional<std::optional<BoardSolution>> result = solver_.TakeResult(id);
    while (!result) {
        // Without this exit the loop would wait forever for the answer to a request that is no
        // longer current.
        if (!solver_.IsCurrent(id)) co_return;
        co_await NextFrame{};
        result = solver_.TakeResult(id);
    }
    Show(Solvingobj, false);
    if (!*result) co_return;
    sln = std::move(**result);
    SetHint();
    HintMode = true;
}

// Finds the next move as the difference between two boards. If a block goes from column 1 to
// column 3, only the solution board holds it at column 3 and only GameBoard holds it at column 1;
// these become the new and old block. Equal boards leave the present hint as it is.
void GameController::SetHint() {
    // Past the last solution board there is nothing to point at: with 5 boards, index 4 is the
    // last one used.
    if (!sln || TotalMove < 0 || static_cast<size_t>(TotalMove) >= sln->Moves.size()) return;
    const Board& target = sln->Moves[static_cast<size_t>(TotalMove)];
    const std::vector<Block>& wanted = target.Blocks();
    const auto newBlock = std::find_if(wanted.begin(), wanted.end(),
                                       [](const Block& b) { return !Holds(GameBoard, b); });
    if (newBlock == wanted.end()) return;
    const std::vector<Block>& current = GameBoard.Blocks();
    const auto oldBlock = std::find_if(current.begin(), current.end(),
                                       [&](const Block& b) { return !Holds(target, b); });
    if (oldBlock == current.end()) return;
    SetHintObjArrows(*newBlock, *oldBlock);
}

// Marks the block to move, lays the ghost on its target and sets the arrow on it. The object is
// found by its drawn position, so it must rest on the old block's cell; if none does, nothing
// changes.
void GameController::SetHintObjArrows(const Block& newBlock, const Block& oldBlock) {
    const Vector3 oldPosition = GetBlockPosition(oldBlock);
    GameObject* found = nullptr;
    for (const Ref<GameObject>& ref : gameObjs) {
        GameObject* object = ref.get();
        if (object != nullptr && SamePosition(object->transform()->position(), oldPosition)) {
            found = object;
            break;
        }
    }
    if (found == nullptr) return;

    // Clears every flag first, so at most one block is marked and HintBlockIndex has a single
    // answer.
    for (const Ref<GameObject>& ref : gameObjs) {
        if (GameObject* object = ref.get()) {
            if (auto* movement = object->GetComponent<BlockMovement>())
                movement->isthiscurrHintObj = false;
        }
    }
    if (auto* movement = found->GetComponent<BlockMovement>()) movement->isthiscurrHintObj = true;

    if (GameObject* ghost = hintObj.get()) {
        InstantiateBlock(HintSprite, newBlock, true, ghost);
        ghostBlock_ = newBlock;
    }

    GameObject* arrow = HintArrow.get();
    if (arrow == nullptr) return;
    Transform* t = arrow->transform();
    // Detached, the arrow's local scale is its world scale, so the scale of a block it rode on
    // before does not stretch it.
    t->SetParent(nullptr);
    SpriteRenderer* art = BlockRenderer(found);
    // The middle of the art, because the object's own position is the block's top-left corner.
    t->SetPosition(art != nullptr ? art->transform()->position() : found->transform()->position());
    const Vector3 target = GetBlockPosition(newBlock);
    const Vector3 from = found->transform()->position();
    if (newBlock.Orientation() == BlockOrientation::Horizontal) {
        // The arrow points right when unrotated, so a target at a smaller x takes a half turn.
        t->SetEulerAngles(target.x > from.x ? Vector3{0, 0, 0} : Vector3{0, 0, 180});
    } else {
        // y falls as rows grow: a move from row 1 to row 3 has the smaller target y and turns the
        // arrow down.
        t->SetEulerAngles(target.y > from.y ? Vector3{0, 0, 90} : Vector3{0, 180, 270});
    }
    t->SetLocalScale({1, 1, 1});
    ShowMarks(found);
    if (auto* renderer = arrow->GetComponent<SpriteRenderer>()) {
        // Raises the arrow above the blocks but keeps a higher order if the scene gave it one.
        renderer->sortingOrder = std::max(renderer->sortingOrder, kArrowSortingOrder);
    }
    // Last, after position, rotation and scale are set in world terms; from here the arrow moves
    // with the block.
    t->SetParent(found->transform());
}

void GameController::OnPrevious() {
    if (currLevel < 2) return;
    // A level clear pause still running would raise currLevel again later and undo the player's
    // choice.
    StopLevelClear();
    --currLevel;
    SetNewLevel();
}

void GameController::OnNext() {
    if (currLevel >= MaxLevel()) return;
    // If level 5 was just cleared, this press opens level 6; with the pause still running, the
    // routine would then go on to level 7.
    StopLevelClear();
    ++currLevel;
    SetNewLevel();
}

void GameController::OnHome() {
    SceneManager::LoadScene(0);
}

void GameController::OnReload() {
    StopLevelClear();
    SetNewLevel();
}

bool GameController::levelClearShown() const {
    const GameObject* banner = LevelClearobj.get();
    return banner != nullptr && banner->activeSelf();
}

bool GameController::solvingShown() const {
    const GameObject* overlay = Solvingobj.get();
    return overlay != nullptr && overlay->activeSelf();
}

bool GameController::difficultyDoneShown() const {
    const GameObject* popUp = DifficultyDoneobj.get();
    return popUp != nullptr && popUp->activeSelf();
}

// True from the request until the coroutine ends, so it includes the frame before the search
// itself starts.
bool GameController::solving() const {
    return Engine::current().routines().IsRunning(hintRoutine_);
}

int GameController::HintBlockIndex() {
    for (const Ref<GameObject>& ref : gameObjs) {
        if (GameObject* object = ref.get()) {
            auto* movement = object->GetComponent<BlockMovement>();
            if (movement != nullptr && movement->isthiscurrHintObj) return movement->thisblockId;
        }
    }
    return -1;
}

void GameController::LogLevel() const {
    Log::Info(std::string("puzzle: ") + DifficultyName(currDifficulty) + " level " +
              std::to_string(currLevel));
}

void GameController::ShowCounters() {
    if (ui::Text* level = currLevelText.get()) level->SetText(std::to_string(currLevel));
    if (ui::Text* moves = CurrMovelbl.get()) moves->SetText(std::to_string(TotalMove));
}

void GameController::ParkArrow() {
    if (GameObject* arrow = HintArrow.get()) {
        arrow->transform()->SetParent(transform());
        arrow->transform()->SetLocalPosition(kParked);
    }
    // No object equals null, so every mark becomes visible again.
    ShowMarks(nullptr);
}

void GameController::AddMark(GameObject* block) {
    SpriteRenderer* art = BlockRenderer(block);
    if (PlayerMarkSprite.empty() || art == nullptr) return;
    // The name and the parent together must match kMarkPath, or ShowMarks cannot find the mark.
    GameObject* mark = Engine::current().CreateObject("Mark", art->transform());
    auto* renderer = mark->AddComponent<SpriteRenderer>();
    renderer->sprite = PlayerMarkSprite;
    renderer->sortingOrder = art->sortingOrder + 1;
}

void GameController::ShowMarks(const GameObject* bearer) {
    for (const Ref<GameObject>& ref : gameObjs) {
        if (GameObject* object = ref.get()) {
            // Blocks without a mark are passed over; SetPuzzle gives one to the block at index 0
            // alone.
            if (Transform* mark = object->transform()->Find(kMarkPath))
                mark->gameObject()->SetActive(object != bearer);
        }
    }
}

// May be called with nothing running: an empty handle and a request id of 0 both mean there is
// nothing to stop. The overlay is hidden here because a stopped coroutine never reaches its own
// line for that.
void GameController::StopHintRequest() {
    if (hintRoutine_) StopCoroutine(hintRoutine_);
    hintRoutine_ = {};
    if (hintRequest_ != 0) solver_.Stop(hintRequest_);
    hintRequest_ = 0;
    Show(Solvingobj, false);
}

// Ends the pause and hides banner and pop-up, but leaves levelCleared_ set; SetNewLevel clears it,
// so the two belong together.
void GameController::StopLevelClear() {
    if (levelClearRoutine_) StopCoroutine(levelClearRoutine_);
    levelClearRoutine_ = {};
    Show(LevelClearobj, false);
    Show(DifficultyDoneobj, false);
}

// LerpStart marks a block that is gliding to its cell.
bool GameController::AnyBlockSnapping() const {
    for (const Ref<GameObject>& ref : gameObjs) {
        if (GameObject* object = ref.get()) {
            auto* movement = object->GetComponent<BlockMovement>();
            if (movement != nullptr && movement->LerpStart) return true;
        }
    }
    return false;
}

// An element that is not set in the scene, or is already gone, is skipped, so callers need no
// check of their own.
void GameController::Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace pf::puzzle
