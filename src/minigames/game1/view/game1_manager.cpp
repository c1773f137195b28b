/*
 * Plays the rules held by Game1DataLoader as an animated board: the loader changes its state
 * first, TakeEvents fetches what happened, and the tweens show it. A placed life runs from
 * MoveBloodToMap through OnLifeArrived to PlayMerge, AfterMerge, PlayDrop and NextInChain, which
 * loops back to PlayMerge until nothing more merges and EndStep closes the step. A prop enters the
 * same loop through UseProp and AfterProp. stage_ records which animation is running, and so what
 * the loader still owes; Settle uses it to finish a step at once when the player leaves or
 * restarts.
 */
#include "minigames/game1/view/game1_manager.h"

#include <algorithm>
#include <deque>
#include <string>

#include "ads/ad_manager.h"
#include "hub/state/audio_manager.h"
#include "hub/state/global_event_handle.h"
#include "hub/state/gm.h"
#include "hub/state/language.h"
#include "hub/ui/toast_manager.h"
#include "hubscene/dialogs/dialog_openers.h"
#include "hubscene/dialogs/dialog_parts.h"
#include "hubscene/dialogs/finish.h"
#include "hubscene/main_scene.h"
#include "minigames/game1/view/g1_block.h"
#include "minigames/game1/view/g1_block_event.h"
#include "minigames/game1/view/game1_look.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace pf::game1 {
namespace {

using Kind = Game1Event::Kind;
using ui::Layout;

// Also the time the remaining lives take to move up a slot, and a dropped life takes to return to
// its own.
constexpr float kFlySeconds = 0.2f;
constexpr float kSlideStepSeconds = 0.06f;
constexpr float kFallSeconds = 0.2f;
constexpr float kLifeGrowSeconds = 0.3f;
constexpr float kHeartSeconds = 0.3f;
constexpr float kPropClearSeconds = 0.2f;
constexpr float kPointsSeconds = 0.6f;
// Added to an animation's length before the next step is scheduled, so that its tweens have ended
// when the blocks are freed or moved again.
constexpr float kPause = 0.05f;
constexpr float kLifeRowY = -420;
constexpr int kChainShownFrom = 2;
// The score saved for a slot that is being emptied.
constexpr int kLeaveScore = 0;
constexpr const char* kMergeSound = "sound_eff_merge";
// Indexed by prop number minus one, as props are numbered from 1.
constexpr std::array<const char*, 3> kPropSounds = {"sound_eff_item_bomb", "sound_eff_item_hammer",
                                                    "sound_eff_item_star"};
constexpr const char* kNotEnoughDiamonds = "TXT_NO_50001";
// Where the props row sits in the hub's props panel while a prop is in hand, and in the board.
constexpr Vector2 kPropsInPanel{0, -40};
constexpr Vector2 kPropsSize{900, 170};
constexpr Vector2 kPropsInGame{0, -650};

void PlayEffect(const char* sound) {
    hub::AudioManager::GetInstance().PlayEffect(sound);
}

Transform* TransformOf(const Ref<GameObject>& object) {
    GameObject* live = object.get();
    return live != nullptr ? live->transform() : nullptr;
}

template <class T>
T* ComponentOf(const Ref<GameObject>& object) {
    GameObject* live = object.get();
    return live != nullptr ? live->GetComponent<T>() : nullptr;
}

Vector3 AtCell(Vector2 position) {
    return {position.x, position.y, 0};
}

// The same step and offset as a cell's column, so slot 0 stands under column 0 and each life lines
// up with a column.
Vector2 LifePosition(int slot) {
    return {static_cast<float>(slot) * Game1DataLoader::CONSTANT_CELL_WIDTH - 240.0f, kLifeRowY};
}

// Stops at the shorter list: {4, 9, 12} with {1, 2} gives [[4, 1], [9, 2]].
nlohmann::json Pairs(const std::vector<int>& a, const std::vector<int>& b) {
    nlohmann::json pairs = nlohmann::json::array();
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) pairs.push_back({a[i], b[i]});
    return pairs;
}

// Turns an event into its record for the inspector. The fillLife and refresh records take their
// lists from the loader as it is now, not from the event, so the conversion has to happen before
// the loader moves on.
nlohmann::json EventJson(const Game1Event& event, const Game1DataLoader& game) {
    switch (event.kind) {
        case Kind::place:
            return {{"type", "place"},
                    {"cell", event.cell},
                    {"life", event.value},
                    {"before", event.before.empty() ? 0 : event.before.front()}};
        case Kind::merge:
            return {{"type", "merge"},
                    {"cells", event.cells},
                    {"target", event.cell},
                    {"before", event.before},
                    {"value", event.value}};
        case Kind::drop: {
            nlohmann::json moves = nlohmann::json::array();
            for (const sDropData& move : event.moves) moves.push_back({move.from, move.to});
            return {
                {"type", "drop"}, {"moves", moves}, {"cells", Pairs(event.cells, event.numbers)}};
        }
        case Kind::useProp:
            return {{"type", "useProp"},
                    {"prop", event.value},
                    {"cell", event.cell},
                    {"cells", event.cells},
                    {"before", event.before}};
        case Kind::addLife:
            return {{"type", "addLife"}, {"slot", event.cell}, {"life", event.value}};
        case Kind::heartAppear:
            return {{"type", "heartAppear"}, {"cell", event.cell}};
        case Kind::heartUse:
            return {{"type", "heartUse"}, {"cell", event.cell}, {"value", event.value}};
        case Kind::fillLife:
            return {{"type", "fillLife"}, {"bloodList", game.bloodList()}};
        case Kind::compMaxNumber:
            return {{"type", "compMaxNumber"}, {"value", event.value}};
        case Kind::refresh:
        // A kind without a case of its own is recorded as a full refresh, which still gives the
        // whole state.
        default:
            return {{"type", "refresh"}, {"map", game.map()}, {"bloodList", game.bloodList()}};
    }
}

// Gives the first event of the kind, or null. The pointer leads into the caller's vector, so that
// vector must stay alive and unchanged while it is used.
const Game1Event* FindEvent(const std::vector<Game1Event>& events, Kind kind) {
    const auto found = std::find_if(events.begin(), events.end(),
                                    [kind](const Game1Event& e) { return e.kind == kind; });
    return found != events.end() ? &*found : nullptr;
}

}  // namespace

Game1DataLoader& Game1Manager::loader() const {
    return Game1DataLoader::GetInstance();
}

// Centre of a cell in the board's local units. Column 0 and row 0 lie at -240, and higher rows
// have a larger y, which is why falling numbers move towards row 0.
Vector2 Game1Manager::CellPosition(int index) {
    return {static_cast<float>(
                Game1DataLoader::GetCol(index) * Game1DataLoader::CONSTANT_CELL_WIDTH - 240),
            static_cast<float>(
                Game1DataLoader::GetRow(index) * Game1DataLoader::CONSTANT_CELL_HEIGHT - 240)};
}

void Game1Manager::Awake() {
    instance = this;
    if (hub::MainScene* hub = hub::MainScene::instance.get()) {
        // Asks the loader directly and captures no manager, so the callback itself holds nothing
        // that could dangle; OnDestroy takes it away again.
        hub->game1PropNumber = [] { return Game1DataLoader::GetInstance().CurPropId(); };
    }
    // The section can be asked after the component has gone, so it holds a Ref and answers with a
    // null value then.
    const Ref<Game1Manager> self(this);
    section_ = InspectorSection("game1", [self]() -> nlohmann::json {
        const Game1Manager* live = self.get();
        return live != nullptr ? live->Describe() : nlohmann::json();
    });
}

void Game1Manager::Start() {
    // Must come before the call: StartNewGame returns at once while this is false, which also
    // holds off calls that arrive before Start.
    started_ = true;
    StartNewGame(0);
}

void Game1Manager::StartNewGame(int /*value*/) {
    if (!started_) return;  // Start loads the game
    // Before the loader starts again, so that a step still under way is resolved on the game it
    // belongs to.
    Settle();
    loader().Start();
    TakeEvents();
    // Cleared after TakeEvents, so the events of loading the game are drained but not kept in the
    // record.
    events_ = nlohmann::json::array();
    finishShown_ = false;
    RebuildBoard();
    // The game just started may already be over; the finish dialog is then due without any move.
    // finishShown_ has to be reset first or this call would do nothing.
    GameOver();
}

void Game1Manager::OnDisable() {
    // Leaving the board mid-animation plays the rest of the step at once: the slot then holds
    // the settled board, and nothing moves while no one sees it.
    Settle();
    // Brings the props row back from the hub's panel, where it would otherwise stay behind.
    DisarmProp();
}

void Game1Manager::OnDestroy() {
    step_.Kill();
    // Another manager may have taken the static reference in its Awake; it is cleared only while
    // it still points here.
    if (instance.get() == this) instance.reset();
    if (hub::MainScene* hub = hub::MainScene::instance.get()) hub->game1PropNumber = nullptr;
}

void Game1Manager::OnClickReturn() {
    // Settled first, so the score handed to the pause dialog includes the whole step.
    Settle();
    DisarmProp();
    const Ref<Game1Manager> self(this);
    // Wraps a member function as a dialog callback. The dialog can outlive the manager, in which
    // case the callback does nothing.
    const auto with = [self](void (Game1Manager::*action)()) {
        return [self, action] {
            if (Game1Manager* live = self.get()) (live->*action)();
        };
    };
    hub::DialogOpeners::ShowPause(loader().Score(), with(&Game1Manager::OnClickHome),
                                  with(&Game1Manager::OnClickAgain), {});
}

// Gives up the saved game and resets the hub's counters for a new one. Both callers settle first:
// the stage is then Idle, so a later OnDisable finds no step to resolve into the emptied slot.
void Game1Manager::EmptySlot() {
    hub::GM& gm = hub::GM::GetInstance();
    gm.SaveScore(Game1DataLoader::GAME_ID, kLeaveScore);
    gm.SetSavedGameID(0);
    gm.ResetToNewGame();
    gm.ResetConsumeCount();
}

void Game1Manager::OnClickHome() {
    Settle();
    EmptySlot();
    hub::GlobalEventHandle::EmitDoGoHome();
    hub::GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
}

void Game1Manager::OnClickAgain() {
    Settle();
    DisarmProp();
    EmptySlot();
    loader().StartNewGame();
    // Cleared before TakeEvents here, unlike in StartNewGame, so the record begins with the new
    // game's own events.
    events_ = nlohmann::json::array();
    TakeEvents();
    finishShown_ = false;
    RebuildBoard();
}

// A tap means one of two things: with a prop in hand it picks the prop's target, otherwise it
// places the front life.
void Game1Manager::OnClickBlock(G1Block& block) {
    if (busy()) return;
    if (loader().CurPropId() != 0) {
        UseProp(block.index);
    } else {
        MoveBloodToMap(block);
    }
}

// Places the front life on a cell; both a tap and the end of a drag come here. The loader takes
// the life at once, while its effect on the neighbours waits in OnLifeArrived until the flight is
// over.
void Game1Manager::MoveBloodToMap(G1Block& block) {
    if (busy() || !started_) return;
    const int index = block.index;
    Game1DataLoader& game = loader();
    // The record starts afresh with each attempt to place a life, so Describe reports from this
    // move on.
    events_ = nlohmann::json::array();
    // Zero means the loader took no life, so there is nothing to animate and the stage stays as it
    // was.
    if (game.TakeLife(index) == 0) return;
    TakeEvents();
    RefreshGuide();
    // After can only call a member function without arguments, so the cell is kept here for
    // EndFlight, and for Settle if the flight is cut short.
    placedAt_ = index;
    chain_ = 0;
    EnterStage(Stage::Flying);

    // Fetched before the rotation, which moves the front view to the back: A, B, C becomes B, C,
    // A, and clearing the last entry leaves B, C and an empty slot. From then on only this pointer
    // and the tween's callback know the flying view.
    GameObject* flying = lives_[0].get();
    std::rotate(lives_.begin(), lives_.begin() + 1, lives_.end());
    lives_.back() = {};
    for (int slot = 0; slot < Game1DataLoader::LIFE_SLOTS; ++slot) {
        if (auto* life = ComponentOf<G1BlockEvent>(lives_[static_cast<size_t>(slot)])) {
            // Keeps the view's slot in step with its place in lives_; OnEndDragLife uses it to
            // send a life home.
            life->slot = slot;
            DOLocalMove(Ref<Transform>(life->transform()), AtCell(LifePosition(slot)), kFlySeconds);
        }
    }
    if (flying != nullptr) {
        flying->transform()->SetAsLastSibling();
        // No list holds this view any more, so the end of its own flight destroys it.
        const Ref<GameObject> gone(flying);
        DOLocalMove(Ref<Transform>(flying->transform()), AtCell(CellPosition(index)), kFlySeconds)
            .OnComplete([gone] { Destroy(gone.get()); });
    }
    After(kFlySeconds, &Game1Manager::EndFlight);
}

void Game1Manager::EndFlight() {
    OnLifeArrived(placedAt_);
}

// Shows the placed number, then lets the loader resolve it. The number is read before ResolveLife
// because a merge can change the cell, and the player should see what landed first.
void Game1Manager::OnLifeArrived(int index) {
    Game1DataLoader& game = loader();
    if (auto* block = ComponentOf<G1Block>(blocks_[static_cast<size_t>(index)])) {
        block->SetNumber(game.GetNumber(index));
    }
    const bool merged = game.ResolveLife(index);
    const std::vector<Game1Event> events = TakeEvents();
    const Game1Event* merge = FindEvent(events, Kind::merge);
    // A merge without its event cannot be played; EndStep then brings the view in line with the
    // loader anyway.
    if (merged && merge != nullptr) {
        PlayMerge(*merge);
    } else {
        EndStep();
    }
}

// Shortest way for a number to slide to the merge target, both ends included. For the group {6, 7,
// 12} from 6 to 12, cell 7 is reached from 6 and 12 from 7; walking back gives 12, 7, 6, which is
// reversed to 6, 7, 12.
std::vector<int> Game1Manager::PathThroughGroup(const std::vector<int>& group, int from, int to) {
    // Breadth first through the group's cells, which are joined, from the cleared cell to the
    // target: the number slides over its own group, never across other numbers.
    std::array<int, Game1DataLoader::CELL_COUNT> previous{};
    // -2 marks a cell not reached yet, and -1 the start, where the walk back ends.
    previous.fill(-2);
    std::array<bool, Game1DataLoader::CELL_COUNT> inGroup{};
    for (int cell : group) {
        if (Game1DataLoader::IsCell(cell)) inGroup[static_cast<size_t>(cell)] = true;
    }
    std::deque<int> queue{from};
    previous[static_cast<size_t>(from)] = -1;
    while (!queue.empty()) {
        const int cell = queue.front();
        queue.pop_front();
        if (cell == to) break;
        const int row = Game1DataLoader::GetRow(cell), col = Game1DataLoader::GetCol(cell);
        // The column checks stop a step from wrapping into the next row: cell 5 is not a neighbour
        // of cell 4, though their indices differ by one. The row checks keep the index on the
        // board.
        const std::array<int, 4> next = {col > 0 ? cell - 1 : -1, col < 4 ? cell + 1 : -1,
                                         row > 0 ? cell - 5 : -1, row < 4 ? cell + 5 : -1};
        for (int n : next) {
            if (n < 0 || !inGroup[static_cast<size_t>(n)] ||
                previous[static_cast<size_t>(n)] != -2) {
                continue;
            }
            previous[static_cast<size_t>(n)] = cell;
            queue.push_back(n);
        }
    }
    std::vector<int> path;
    // Target not reached through the group: fall back to one straight slide.
    if (previous[static_cast<size_t>(to)] == -2) return {from, to};
    for (int cell = to; cell != -1; cell = previous[static_cast<size_t>(cell)])
        path.push_back(cell);
    std::reverse(path.begin(), path.end());
    return path;
}

// Slides the group's blocks into the target, whose own block stays in blocks_ to show the result.
// The others leave blocks_ immediately and are kept in leaving_, so that they can still be freed
// if the slide is cut short.
void Game1Manager::PlayMerge(const Game1Event& merge) {
    EnterStage(Stage::Merged);
    ++chain_;
    const int target = merge.cell;
    float longest = 0;
    for (size_t i = 0; i < merge.cells.size(); ++i) {
        const int cell = merge.cells[i];
        if (cell == target || !Game1DataLoader::IsCell(cell)) continue;
        GameObject* block = blocks_[static_cast<size_t>(cell)].get();
        blocks_[static_cast<size_t>(cell)] = {};
        // The two lists run in parallel. A cell that held 3 shows "+30", even if its block is
        // missing.
        if (i < merge.before.size()) ShowPoints(cell, 10 * merge.before[i]);
        if (block == nullptr) continue;
        const std::vector<int> path = PathThroughGroup(merge.cells, cell, target);
        Sequence slide = DOTween::Sequence();
        // Starts at 1 because path[0] is where the block already stands.
        for (size_t step = 1; step < path.size(); ++step) {
            slide.Append(DOLocalMove(Ref<Transform>(block->transform()),
                                     AtCell(CellPosition(path[step])), kSlideStepSeconds));
        }
        const Ref<GameObject> leaving(block);
        const Ref<Game1Manager> self(this);
        // A block that arrives early goes back to the pool without waiting for the longest slide.
        // It also stays in leaving_, and FreeBlock ignores the second call.
        slide.AppendCallback([self, leaving] {
            if (Game1Manager* live = self.get()) live->FreeBlock(leaving.get());
        });
        // The next step waits for the farthest block: a path of four cells has three slides, 0.18
        // seconds, and kPause makes it 0.23.
        longest = std::max(longest, kSlideStepSeconds * static_cast<float>(path.size() - 1));
        leaving_.push_back(leaving);
    }
    PlayEffect(kMergeSound);
    After(longest + kPause, &Game1Manager::AfterMerge);
}

// Runs once the slides are over: shows the merged number, then has the loader add a life and drop
// the columns. Until this runs, Settle counts both of those as still to be done.
void Game1Manager::AfterMerge() {
    for (const Ref<GameObject>& block : leaving_) FreeBlock(block.get());
    // Emptied before PlayDrop takes blocks from the pool; a block reused while still listed here
    // would be freed again from its new cell.
    leaving_.clear();
    Game1DataLoader& game = loader();
    RefreshScore();
    RefreshHeart();
    if (ui::Text* counter = m_txt_double.get()) {
        // The first merge of a step keeps the counter hidden; the second shows it with 2.
        counter->gameObject()->SetActive(chain_ >= kChainShownFrom);
        counter->SetText(hub::ReplacePlaceholder(hub::Language::GetText(look::kDoubleKey),
                                                 std::to_string(chain_)));
    }
    // Done before Down, which can move the merged number to another cell. TakeEvents set
    // placedAtMerge_ from the merge event.
    if (auto* target = ComponentOf<G1Block>(blocks_[static_cast<size_t>(placedAtMerge_)])) {
        target->SetNumber(game.GetNumber(placedAtMerge_));
        DOPunchScale(Ref<Transform>(target->transform()), {0.2f, 0.2f, 0}, 0.2f);
    }
    // Negative when no life was added.
    const int slot = game.AddLife();
    game.Down();
    // Taken after both calls, so this one list holds the new life and the drop.
    const std::vector<Game1Event> events = TakeEvents();
    if (slot >= 0) GrowLife(slot);
    const Game1Event* drop = FindEvent(events, Kind::drop);
    if (drop != nullptr) {
        PlayDrop(*drop);
    } else {
        NextInChain();
    }
}

// Moves the views to where the loader's numbers already are, then creates blocks for the refilled
// cells. blocks_ is updated at once and the tweens only catch up with it.
void Game1Manager::PlayDrop(const Game1Event& drop) {
    EnterStage(Stage::Dropped);
    Game1DataLoader& game = loader();
    // The order of the moves matters. With 5 to 0 and then 10 to 5, each block enters a cell
    // already vacated; the other way round, 10 to 5 would free the block still standing in 5.
    for (const sDropData& move : drop.moves) {
        if (!Game1DataLoader::IsCell(move.from) || !Game1DataLoader::IsCell(move.to)) continue;
        Ref<GameObject> block = blocks_[static_cast<size_t>(move.from)];
        blocks_[static_cast<size_t>(move.from)] = {};
        if (blocks_[static_cast<size_t>(move.to)].get() != nullptr) {
            FreeBlock(blocks_[static_cast<size_t>(move.to)].get());
        }
        blocks_[static_cast<size_t>(move.to)] = block;
        if (auto* cell = ComponentOf<G1Block>(block)) {
            // Taps report this index, so it has to follow the block to its new cell.
            cell->index = move.to;
            DOLocalMove(Ref<Transform>(cell->transform()), AtCell(CellPosition(move.to)),
                        kFallSeconds)
                .SetEase(Ease::OutQuad);
        }
    }
    GameObject* board = m_board.get();
    for (int cell : drop.cells) {
        if (!Game1DataLoader::IsCell(cell) || board == nullptr) continue;
        if (blocks_[static_cast<size_t>(cell)].get() != nullptr) {
            FreeBlock(blocks_[static_cast<size_t>(cell)].get());
        }
        // The loader has already refilled the board, so this is the cell's final number.
        GameObject* made = CreateBlock(game.GetNumber(cell), cell, board->transform());
        blocks_[static_cast<size_t>(cell)] = made;
        if (made == nullptr) continue;
        // A new number drops in from one row up as it grows.
        Transform* at = made->transform();
        const Vector2 to = CellPosition(cell);
        at->SetLocalPosition({to.x, to.y + Game1DataLoader::CONSTANT_CELL_HEIGHT, 0});
        at->SetLocalScale({0.3f, 0.3f, 1});
        DOLocalMove(Ref<Transform>(at), AtCell(to), kFallSeconds).SetEase(Ease::OutQuad);
        DOScale(Ref<Transform>(at), 1.0f, kFallSeconds);
    }
    After(kFallSeconds + kPause, &Game1Manager::NextInChain);
}

// Asks the loader for one more link of the chain and plays it. Each link comes back here through
// After, so the chain runs as a series of callbacks, not as a loop. Any other result, or one
// without its event, ends the step.
void Game1Manager::NextInChain() {
    Game1DataLoader& game = loader();
    const Game1DataLoader::ChainStep step = game.AutoDelete();
    const std::vector<Game1Event> events = TakeEvents();
    if (step == Game1DataLoader::ChainStep::Merged) {
        if (const Game1Event* merge = FindEvent(events, Kind::merge)) {
            PlayMerge(*merge);
            return;
        }
    } else if (step == Game1DataLoader::ChainStep::HeartUsed) {
        if (const Game1Event* use = FindEvent(events, Kind::heartUse)) {
            PlayHeartUse(*use);
            return;
        }
    }
    EndStep();
}

// Sends the heart to the centre of the cell it is spent on and shows the new number there.
// AfterHeart then hides or places the heart by the loader's state and goes on with the chain.
void Game1Manager::PlayHeartUse(const Game1Event& use) {
    EnterStage(Stage::HeartUsed);
    if (Transform* heart = TransformOf(m_heart)) {
        DOLocalMove(Ref<Transform>(heart), AtCell(CellPosition(use.cell)), kHeartSeconds);
    }
    if (auto* block = ComponentOf<G1Block>(blocks_[static_cast<size_t>(use.cell)])) {
        block->SetNumber(use.value);
        DOPunchScale(Ref<Transform>(block->transform()), {0.25f, 0.25f, 0}, kHeartSeconds);
    }
    After(kHeartSeconds + kPause, &Game1Manager::AfterHeart);
}

void Game1Manager::AfterHeart() {
    RefreshHeart();
    NextInChain();
}

// Spends the armed prop on a cell. The loader clears the cells and reports which; the drop that
// follows is left to AfterProp, or to Settle if the player leaves first.
void Game1Manager::UseProp(int index) {
    if (busy()) return;
    Game1DataLoader& game = loader();
    // Read before the prop is put down, since the sound is chosen only after that.
    const int prop = game.CurPropId();
    const std::vector<int> cleared = game.Use(index);
    TakeEvents();
    DisarmProp();
    if (cleared.empty()) {
        // The balance dropped below the price since the prop was armed.
        hub::ToastManager::ShowToast(kNotEnoughDiamonds, true);
        return;
    }
    if (prop >= 1 && prop <= kPropCount) PlayEffect(kPropSounds[static_cast<size_t>(prop - 1)]);
    EnterStage(Stage::PropUsed);
    for (int cell : cleared) {
        GameObject* block = blocks_[static_cast<size_t>(cell)].get();
        // Taken off the board at once, while the shrinking block stays in leaving_. CreateBlock
        // restores its scale when the pool hands it out again.
        blocks_[static_cast<size_t>(cell)] = {};
        if (block == nullptr) continue;
        DOScale(Ref<Transform>(block->transform()), 0.0f, kPropClearSeconds);
        leaving_.emplace_back(block);
    }
    After(kPropClearSeconds + kPause, &Game1Manager::AfterProp);
}

// The same continuation as after a merge, but without a new life and without raising chain_, so
// the first merge a prop sets off counts as 1.
void Game1Manager::AfterProp() {
    for (const Ref<GameObject>& block : leaving_) FreeBlock(block.get());
    leaving_.clear();
    Game1DataLoader& game = loader();
    game.Down();
    const std::vector<Game1Event> events = TakeEvents();
    if (const Game1Event* drop = FindEvent(events, Kind::drop)) {
        PlayDrop(*drop);
    } else {
        NextInChain();
    }
}

// Closes a step and matches every view to the loader, whatever the animations left behind. The
// stage becomes Idle first because GameOver gives up while busy.
void Game1Manager::EndStep() {
    EnterStage(Stage::Idle);
    chain_ = 0;
    if (ui::Text* counter = m_txt_double.get()) counter->gameObject()->SetActive(false);
    SyncBoard();
    // False, so that lives still gliding or growing are not pulled to their slots.
    SyncLives(false);
    RefreshScore();
    RefreshHeart();
    RefreshProps();
    GameOver();
}

// Finishes the step in progress without showing it: the loader does what the remaining animations
// would have asked of it, then the board is rebuilt from the result. With the stage Idle it does
// nothing, so callers need not check. It does not raise the finish dialog.
void Game1Manager::Settle() {
    if (stage_ == Stage::Idle) return;
    Game1DataLoader& game = loader();
    const Stage stage = stage_;
    // Advancing the stage also outdates any callback of the old step, so it cannot resolve the
    // same step a second time.
    EnterStage(Stage::Idle);
    step_.Kill();
    // Each stage owes the loader different work. In Flying the life is taken but not resolved; in
    // Merged the new life and the drop are due; in PropUsed only the drop is; after a drop or a
    // heart only the next link is. Repeating or skipping a part would change the outcome of the
    // move.
    switch (stage) {
        case Stage::Flying:
            if (game.ResolveLife(placedAt_)) game.ResolveChain(Game1DataLoader::ChainStep::Merged);
            break;
        case Stage::Merged:
            game.ResolveChain(Game1DataLoader::ChainStep::Merged);
            break;
        case Stage::PropUsed:
            game.Down();
            game.ResolveChain(game.AutoDelete());
            break;
        case Stage::Dropped:
        case Stage::HeartUsed:
            game.ResolveChain(game.AutoDelete());
            break;
        case Stage::Idle:
            break;
    }
    TakeEvents();
    for (const Ref<GameObject>& block : leaving_) FreeBlock(block.get());
    leaving_.clear();
    chain_ = 0;
    RebuildBoard();
}

// Schedules the next part of a step. The callback remembers the current generation and does
// nothing once it has changed: scheduled at 7, it is ignored after EnterStage has made it 8. So
// EnterStage must be called before After, not after it.
void Game1Manager::After(float seconds, void (Game1Manager::*then)()) {
    const Ref<Game1Manager> self(this);
    const unsigned generation = generation_;
    step_ = DOTween::Sequence().AppendInterval(seconds).AppendCallback([self, generation, then] {
        Game1Manager* live = self.get();
        if (live != nullptr && live->generation_ == generation) (live->*then)();
    });
}

// Stage changes have to go through here, since a bare assignment to stage_ would leave old
// callbacks valid.
void Game1Manager::EnterStage(Stage stage) {
    stage_ = stage;
    ++generation_;
}

// Drains the loader's events, adds them to the inspector's record and hands them to the caller.
// Every change to the loader is followed by this call so that its events are not mistaken for
// those of the next step.
std::vector<Game1Event> Game1Manager::TakeEvents() {
    std::vector<Game1Event> events = loader().TakeEvents();
    const Game1DataLoader& game = loader();
    for (const Game1Event& event : events) {
        events_.push_back(EventJson(event, game));
        // With several merges in one batch the last one wins; AfterMerge reads this to find the
        // block to update.
        if (event.kind == Kind::merge) placedAtMerge_ = event.cell;
        if (event.kind == Kind::compMaxNumber) ShowNewMax(event.value);
    }
    return events;
}

void Game1Manager::ShowNewMax(int value) {
    GameObject* shown = m_newMax.get();
    if (shown == nullptr) return;
    if (ui::Text* label = m_txt_newMax.get()) label->SetText(std::to_string(value));
    shown->SetActive(true);
    Transform* at = shown->transform();
    // Stops a scaling left from an earlier maximum, which would otherwise work against the new
    // one.
    DOKill(at);
    at->SetLocalScale({0.2f, 0.2f, 1});
    const Ref<GameObject> hidden(shown);
    // Pops up in 0.25 seconds, stays for 0.8 and is hidden again; the step does not wait for it.
    DOTween::Sequence()
        .Append(DOScale(Ref<Transform>(at), 1.0f, 0.25f).SetEase(Ease::OutBack))
        .AppendInterval(0.8f)
        .AppendCallback([hidden] { SetActive(hidden, false); });
}

// Lets "+points" rise 60 units from the cell while it fades. Each label is made for one use and
// destroyed when the fade ends.
void Game1Manager::ShowPoints(int index, int points) {
    GameObject* board = m_board.get();
    if (board == nullptr) return;
    const Vector2 at = CellPosition(index);
    ui::Text* label = ui::AddLabel(board->transform(), "txt_points", Layout::Centre({160, 60}, at),
                                   "+" + std::to_string(points), 36, look::kScore);
    GameObject* shown = label->gameObject();
    DOLocalMove(Ref<Transform>(shown->transform()), {at.x, at.y + 60, 0}, kPointsSeconds);
    DOFade(Ref<ui::Text>(label), 0.0f, kPointsSeconds);
    Destroy(shown, kPointsSeconds);
}

// SyncLives comes first because it creates the view for a newly filled slot; a slot that is still
// empty has no transform and is skipped.
void Game1Manager::GrowLife(int slot) {
    SyncLives(false);
    if (Transform* life = TransformOf(lives_[static_cast<size_t>(slot)])) {
        life->SetLocalScale({0, 0, 1});
        DOScale(Ref<Transform>(life), 1.0f, kLifeGrowSeconds);
    }
}

// Gives a block set up for a cell, from the pool if possible. Pooled references can have died in
// the meantime, so the loop drops those until it finds a live one. Position, scale and index are
// all set anew, since a pooled block keeps the state it was freed in. Null when the template
// cannot be made.
GameObject* Game1Manager::CreateBlock(int number, int index, Transform* parent) {
    GameObject* block = nullptr;
    while (block == nullptr && !pool_.empty()) {
        block = pool_.back().get();
        pool_.pop_back();
    }
    if (block == nullptr) block = Instantiate(kBlockTemplate, parent);
    if (block == nullptr) {
        Log::Warning("Game 1: no cell template " + std::string(kBlockTemplate));
        return nullptr;
    }
    Transform* at = block->transform();
    if (at->parent() != parent) at->SetParent(parent, false);
    block->SetActive(true);
    at->SetLocalPosition(AtCell(CellPosition(index)));
    at->SetLocalScale({1, 1, 1});
    if (auto* cell = block->GetComponent<G1Block>()) {
        cell->manager = this;
        cell->index = index;
        cell->SetNumber(number);
    }
    return block;
}

// Returns a block to the pool. Being inactive marks it as already there, so a second call is
// ignored and no block enters the pool twice.
void Game1Manager::FreeBlock(GameObject* block) {
    if (block == nullptr || !block->activeSelf()) return;
    // A tween left running would go on moving the block after it is reused in another cell.
    DOKill(block->transform());
    block->SetActive(false);
    if (auto* cell = block->GetComponent<G1Block>()) cell->index = -1;
    pool_.emplace_back(block);
}

// Builds the whole view again from the loader. Blocks go to the pool first, where SyncBoard picks
// them up again; lives are not pooled and are created anew.
void Game1Manager::RebuildBoard() {
    for (Ref<GameObject>& block : blocks_) {
        FreeBlock(block.get());
        block = {};
    }
    SyncBoard();
    for (Ref<GameObject>& life : lives_) {
        Destroy(life.get());
        life = {};
    }
    SyncLives(true);
    RefreshScore();
    RefreshHeart();
    RefreshProps();
    RefreshGuide();
    if (ui::Text* counter = m_txt_double.get()) counter->gameObject()->SetActive(false);
}

// Matches each cell's view to the loader. Blocks that are present are corrected in place, their
// tweens stopped, and only missing ones are created.
void Game1Manager::SyncBoard() {
    GameObject* board = m_board.get();
    if (board == nullptr) return;
    const Game1DataLoader& game = loader();
    for (int cell = 0; cell < Game1DataLoader::CELL_COUNT; ++cell) {
        Ref<GameObject>& shown = blocks_[static_cast<size_t>(cell)];
        auto* block = ComponentOf<G1Block>(shown);
        // An inactive block belongs to the pool and may be handed out for another cell, so it is
        // replaced rather than switched on here.
        if (block == nullptr || !block->gameObject()->activeSelf()) {
            shown = CreateBlock(game.GetNumber(cell), cell, board->transform());
            continue;
        }
        block->index = cell;
        block->SetNumber(game.GetNumber(cell));
        DOKill(block->transform());
        block->transform()->SetLocalPosition(AtCell(CellPosition(cell)));
        block->transform()->SetLocalScale({1, 1, 1});
    }
}

// Creates, updates or removes the life views to match the loader's list, where 0 is an empty slot.
// With placeAll false an existing life keeps its position, so its slide to a new slot can finish.
void Game1Manager::SyncLives(bool placeAll) {
    GameObject* board = m_board.get();
    if (board == nullptr) return;
    const Game1DataLoader& game = loader();
    for (int slot = 0; slot < Game1DataLoader::LIFE_SLOTS; ++slot) {
        Ref<GameObject>& shown = lives_[static_cast<size_t>(slot)];
        const int number = game.bloodList()[static_cast<size_t>(slot)];
        if (number == 0) {
            Destroy(shown.get());
            shown = {};
            continue;
        }
        auto* life = ComponentOf<G1BlockEvent>(shown);
        if (life == nullptr) {
            GameObject* made =
                ui::AddPanel(board->transform(), "life",
                             Layout::Centre({100, 100}, LifePosition(slot)), look::kLife, "circle");
            life = made->AddComponent<G1BlockEvent>();
            life->manager = this;
            life->m_txt_number = ui::AddLabel(made->transform(), "txt_number", Layout::Stretch(),
                                              "", 52, Color::White());
            shown = made;
        } else if (placeAll) {
            life->transform()->SetLocalPosition(AtCell(LifePosition(slot)));
        }
        life->slot = slot;
        life->SetNumber(number);
    }
}

void Game1Manager::RefreshScore() {
    const Game1DataLoader& game = loader();
    if (ui::Text* score = m_txt_score.get()) score->SetText(std::to_string(game.Score()));
    if (ui::Text* best = m_txt_maxScore.get()) best->SetText(std::to_string(game.MaxScore()));
}

// Places the heart 36 units right of and above its cell's centre, or hides it when the loader's
// index is not a cell.
void Game1Manager::RefreshHeart() {
    GameObject* heart = m_heart.get();
    if (heart == nullptr) return;
    const int cell = loader().HeartIndex();
    heart->SetActive(Game1DataLoader::IsCell(cell));
    if (!Game1DataLoader::IsCell(cell)) return;
    // Ends the flight started by PlayHeartUse before the position is set.
    DOKill(heart->transform());
    const Vector2 at = CellPosition(cell);
    heart->transform()->SetLocalPosition({at.x + 36, at.y + 36, 0});
    // Blocks created since the last call come later among the siblings and would cover the heart.
    heart->transform()->SetAsLastSibling();
}

// With no prop in hand the armed number is 0, which matches no type, so all buttons get the plain
// colour.
void Game1Manager::RefreshProps() {
    const int armed = loader().CurPropId();
    for (int type = 1; type <= kPropCount; ++type) {
        if (auto* image = ComponentOf<ui::Image>(m_props[static_cast<size_t>(type - 1)])) {
            image->SetColor(type == armed ? look::kArmed : look::kProp);
        }
    }
}

// A flag that was never saved reads as 0 and shows the guide. MoveBloodToMap calls this after
// taking a life, so a flag set by then hides the finger and the tip.
void Game1Manager::RefreshGuide() {
    const bool guide = PlayerPrefs::GetInt(Game1DataLoader::GUIDE_KEY, 0) == 0;
    SetActive(m_finger, guide);
    SetActive(m_guideTip, guide);
}

// The loader decides what a press means, including whether it can be paid for; this method only
// shows the answer.
void Game1Manager::OnClickProp(int type) {
    if (busy()) return;
    Game1DataLoader& game = loader();
    switch (game.OnClickProp(type)) {
        case Game1DataLoader::PropPress::VideoRequested: {
            ads::AdManager* manager = ads::AdManager::Instance();
            if (manager == nullptr) {
                Log::Warning("Game 1: no advertising manager for the prop's video");
                return;
            }
            // Set before the video is shown, so the reward is already assigned to this game when
            // it comes.
            manager->rewardtype = ads::AdManager::kRewardMiniGame1;
            manager->ShowRewarded();
            return;
        }
        case Game1DataLoader::PropPress::Armed:
            RefreshProps();
            ShowPropPanel();
            return;
        case Game1DataLoader::PropPress::Disarmed:
            // The loader has already put the prop down, which leaves the row to be brought back.
            DisarmProp();
            return;
        case Game1DataLoader::PropPress::CannotPay:
            if (ads::AdManager* manager = ads::AdManager::Instance()) {
                SetActive(manager->Rewardinterpopup, true);
            } else {
                hub::ToastManager::ShowToast(kNotEnoughDiamonds, true);
            }
            return;
        case Game1DataLoader::PropPress::Unknown:
            return;
    }
}

// The reward arms the prop in the loader, and the view follows as it does for a prop armed by a
// press.
void Game1Manager::OnPropVideoRewarded() {
    loader().OnPropVideoRewarded();
    RefreshProps();
    ShowPropPanel();
}

// Offers the props row to the hub. Whether the hub took it is seen from the row's parent; only
// then is it placed for the panel, and DisarmProp makes the same test before fetching it back.
void Game1Manager::ShowPropPanel() {
    GameObject* props = m_propPanel.get();
    hub::GlobalEventHandle::EmitDoUseProps(false, {Ref<GameObject>(props)});
    // Moved into the hub's panel, the row keeps its buttons above the panel's cover.
    if (props != nullptr && props->transform()->parent() != transform()) {
        if (auto* rect = props->GetComponent<ui::RectTransform>()) {
            rect->SetAnchor({0.5f, 0.5f}, kPropsSize, kPropsInPanel);
        }
    }
}

// Puts down the prop, if there is one, and takes the row back, if it was lent. The two are checked
// separately, so it can be called at any time, even when there is nothing to undo.
void Game1Manager::DisarmProp() {
    Game1DataLoader& game = loader();
    // Pressing the armed prop again puts it down; without the check a call with nothing in hand
    // would press prop 0.
    if (game.CurPropId() != 0) game.OnClickProp(game.CurPropId());
    GameObject* props = m_propPanel.get();
    if (props != nullptr && props->transform()->parent() != transform()) {
        hub::GlobalEventHandle::EmitDoUseProps(true, {});
        // Reparented before SetAnchor, so that the anchor applies within the board and not the
        // hub's panel.
        props->transform()->SetParent(transform(), false);
        if (auto* rect = props->GetComponent<ui::RectTransform>()) {
            rect->SetAnchor({0.5f, 0.5f}, kPropsSize, kPropsInGame);
        }
    }
    RefreshProps();
}

// Continues a finished game with new lives. finishShown_ is reset so that the next game over can
// show its dialog, and each life grows in from nothing.
void Game1Manager::OnFillLife() {
    Settle();
    Game1DataLoader& game = loader();
    game.ResumeWithNewLives();
    TakeEvents();
    finishShown_ = false;
    for (int slot = 0; slot < Game1DataLoader::LIFE_SLOTS; ++slot) GrowLife(slot);
    RefreshScore();
}

// Opens the finish dialog once per ended game. EndStep and StartNewGame both call it, and
// finishShown_ keeps a repeated call from opening a second one. The dialog is given the board's
// largest number, not the score.
void Game1Manager::GameOver() {
    const Game1DataLoader& game = loader();
    if (finishShown_ || busy() || !game.CheckGameOver()) return;
    finishShown_ = true;
    DisarmProp();
    hub::Finish* finish =
        hub::DialogOpeners::ShowFinish(Game1DataLoader::GAME_ID, game.GetMapMaxNumber());
    // Only a count above the limit goes straight to the result; a count equal to it does not.
    if (finish != nullptr && game.FinishCount() > kResultAtOnceAbove) finish->ShowFinish();
}

// Null when the front slot is empty, so comparing a life's address with it then fails and the drag
// is refused.
G1BlockEvent* Game1Manager::FrontLife() const {
    return ComponentOf<G1BlockEvent>(lives_[0]);
}

// A drag starts only with the front life, between steps and with no prop in hand. dragging_
// remembers that, so the later phases of a refused drag are ignored.
void Game1Manager::onBegainDragLife(G1BlockEvent& life, const ui::PointerEventData& /*data*/) {
    if (busy() || &life != FrontLife() || loader().CurPropId() != 0) return;
    dragging_ = true;
    life.transform()->SetAsLastSibling();
}

// The pointer moves in screen units and the life in local ones, so the delta is divided by the
// scale: at scale 2, 10 screen units move the life by 5. A scale of 0 or less is left out, as it
// cannot be divided by.
void Game1Manager::OnDragLife(G1BlockEvent& life, const ui::PointerEventData& data) {
    if (!dragging_ || &life != FrontLife()) return;
    const float scale = ui::ScreenScaleOf(*life.gameObject()).value_or(1.0f);
    if (scale <= 0) return;
    const Vector3 at = life.transform()->localPosition();
    life.transform()->SetLocalPosition(
        {at.x + data.delta.x / scale, at.y + data.delta.y / scale, at.z});
}

// The pointer's position picks the cell, not the centre of the dragged life. MoveBloodToMap checks
// again whether a move is allowed at this moment.
void Game1Manager::OnEndDragLife(G1BlockEvent& life, const ui::PointerEventData& data) {
    if (!dragging_ || &life != FrontLife()) return;
    dragging_ = false;
    for (const Ref<GameObject>& shown : blocks_) {
        GameObject* block = shown.get();
        if (block == nullptr) continue;
        const std::optional<Rect> rect = ui::ScreenRectOf(*block);
        if (rect && rect->Contains(data.position)) {
            if (auto* cell = block->GetComponent<G1Block>()) MoveBloodToMap(*cell);
            return;
        }
    }
    // Let go off the board: the life goes back to its slot.
    DOLocalMove(Ref<Transform>(life.transform()), AtCell(LifePosition(life.slot)), kFlySeconds);
}

// Snapshot of the game for the inspector, with the events recorded so far and the screen positions
// of cells and lives. Both position lists stay empty when the board is missing or has no width.
nlohmann::json Game1Manager::Describe() const {
    const Game1DataLoader& game = loader();
    nlohmann::json cells = nlohmann::json::array();
    nlohmann::json lives = nlohmann::json::array();
    const GameObject* board = m_board.get();
    const std::optional<Rect> boardRect =
        board != nullptr ? ui::ScreenRectOf(*board) : std::nullopt;
    const auto* boardSize = board != nullptr ? board->GetComponent<ui::RectTransform>() : nullptr;
    if (boardRect && boardSize != nullptr && boardSize->sizeDelta.x > 0) {
        // Screen units per board unit: a board 600 wide shown at 300 gives 0.5, so a cell at x
        // -240 lies 120 left of the board's centre on the screen.
        const float unit = boardRect->width / boardSize->sizeDelta.x;
        const Vector2 centre = boardRect->center();
        const auto screen = [&](Vector2 local) {
            return nlohmann::json::array({centre.x + local.x * unit, centre.y + local.y * unit});
        };
        for (int cell = 0; cell < Game1DataLoader::CELL_COUNT; ++cell) {
            cells.push_back(screen(CellPosition(cell)));
        }
        for (int slot = 0; slot < Game1DataLoader::LIFE_SLOTS; ++slot) {
            lives.push_back(screen(LifePosition(slot)));
        }
    }
    return {{"map", game.map()},
            {"bloodList", game.bloodList()},
            {"m_score", game.Score()},
            {"m_maxScore", game.MaxScore()},
            {"m_curPropId", game.CurPropId()},
            {"m_heartIndex", game.HeartIndex()},
            {"isPlaying", game.IsPlaying()},
            {"busy", busy()},
            {"guide", PlayerPrefs::GetInt(Game1DataLoader::GUIDE_KEY, 0) == 0},
            {"gameOver", game.IsGameOver()},
            {"cellScreen", cells},
            {"lifeScreen", lives},
            {"events", events_}};
}

}  // namespace pf::game1
