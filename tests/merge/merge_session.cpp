/*
 * Runs one merge game inside a test and gives the test its hands and eyes. Start builds the
 * engine, fills the stored settings, loads the scene and only then creates the runner; until it
 * has been called, engine_ and runner_ are null and the helpers can't be used. Stepping, pointer
 * input and state dumps travel as JSON commands through Send, while the board and piece helpers
 * reach straight into the scene's single instances. PlaceDice and RespawnPiece share one pattern:
 * make the dice, let frames pass, then overwrite the values they drew.
 */
#include "merge/merge_session.h"

#include <string>

#include <gtest/gtest.h>

#include "merge/board/dice.h"
#include "merge/board/dice_compound.h"
#include "merge/board/game_manager.h"
#include "merge/board/grid_rows_container.h"
#include "merge/board/grid_tile.h"
#include "merge/board/merger.h"
#include "platform/audio/audio_system.h"
#include "platform/core/camera.h"
#include "platform/prefs/player_prefs.h"

namespace pf::merge {

namespace {

// A die made or respawned draws a value of its own; the test's value replaces it, and its face.
void GiveValue(Dice* dice, int value) {
    dice->diceValue = value;
    // The old face goes before AssignFg makes the next one, and diceValue is set first because
    // AssignFg takes no value of its own.
    dice->DestroyPreviousGraphic();
    dice->AssignFg();
}

}  // namespace

MergeSession::MergeSession() : log_(std::make_unique<LogCapture>()) {}

MergeSession::~MergeSession() {
    // Debug and sanitizer builds check the board after every merge step: no session may end
    // with a board the game itself broke.
    if (log_) {
        // This body runs before the members are destroyed, so the check covers what was logged up
        // to here and not the engine's own teardown. Searching with rfind from position 0 tests
        // the start of the line only.
        for (const LogLine& line : log_->Take()) {
            EXPECT_EQ(line.text.rfind("Board after a merge step", 0), std::string::npos)
                << line.text;
        }
    }
}

EngineConfig MergeSession::Config(uint32_t seed, bool networkReachable) {
    EngineConfig config;
    config.seed = seed;
    config.networkReachable = networkReachable;
    config.now = DateTime{2026, 12, 22, 10, 0, 0};
    return config;
}

void MergeSession::Start(const EngineConfig& config, const StoredStrings& strings,
                         const StoredInts& ints, const std::function<void(Engine&)>& registerScenes,
                         const std::string& scene, int settleFrames) {
    engine_ = std::make_unique<Engine>(config);
    // The settings go in after the engine is made and before the scene loads, so that objects
    // which read them while loading already find them.
    for (const auto& [key, value] : strings) PlayerPrefs::SetString(key, value);
    for (const auto& [key, value] : ints) PlayerPrefs::SetInt(key, value);
    registerScenes(*engine_);
    engine_->LoadSceneNow(scene);
    // Frames works through runner_, so the runner has to exist before the settling frames.
    runner_ = std::make_unique<HeadlessRunner>(*engine_);
    Frames(settleFrames);
}

nlohmann::json MergeSession::Send(const nlohmann::json& command) {
    return runner_->Handle(command.dump());
}

nlohmann::json MergeSession::Merge() {
    // The reply is not const, so a key that is absent from an object yields null here instead of
    // an error.
    return Send({{"cmd", "dump"}})["state"]["merge"];
}

void MergeSession::Frames(int frames) {
    Send({{"cmd", "step"}, {"frames", frames}});
}

void MergeSession::Pointer(const std::string& action, float x, float y) {
    Send({{"cmd", "pointer"}, {"action", action}, {"x", x}, {"y", y}});
}

void MergeSession::TapScreen(float x, float y) {
    Send({{"cmd", "tap"}, {"x", x}, {"y", y}});
}

// Null when the scene has no grid. TileWorld and PlaceDice use the result directly, so they need a
// scene whose board is loaded.
GridTile* MergeSession::Tile(int row, int column) const {
    GridRowsContainer* rows = GridRowsContainer::instance.get();
    return rows != nullptr ? rows->At(row, column) : nullptr;
}

Vector3 MergeSession::TileWorld(int row, int column) const {
    return Tile(row, column)->transform()->position();
}

Vector3 MergeSession::Screen(Vector3 world) const {
    return Camera::main()->WorldToScreenPoint(world);
}

// Without a piece the list is empty, so a caller that takes front() must know that a piece is
// there.
std::vector<Dice*> MergeSession::PieceDice() const {
    DiceCompound* piece = DiceCompound::instance.get();
    return piece != nullptr ? piece->pieceDices() : std::vector<Dice*>{};
}

void MergeSession::PlaceDice(const std::vector<std::string>& rows, int startFrames) {
    // References rather than plain pointers, because a die may be destroyed during the start
    // frames; get() then gives null and the die is passed over below.
    std::vector<std::pair<Ref<Dice>, int>> made;
    for (int r = 0; r < 5; ++r) {
        std::string row = r < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(r)] : "";
        // Spaces are removed before columns are counted, and short input is padded with empty
        // tiles: "1 2" becomes "12", giving values 1 and 2 in columns 0 and 1 and nothing in
        // columns 2 to 4.
        std::erase(row, ' ');
        for (int c = 0; c < 5; ++c) {
            const char token = c < static_cast<int>(row.size()) ? row[static_cast<size_t>(c)] : '.';
            GridTile* tile = Tile(r, c);
            // Each of the 25 tiles is reset, also those that stay empty, so nothing of an earlier
            // board is left behind.
            tile->Reset();
            if (token < '1' || token > '7') continue;
            const int value = token - '0';
            GameObject* die = engine_->InstantiateTemplate("Dice", nullptr);
            Vector3 p = tile->transform()->position();
            p.z = -0.01f;
            die->transform()->SetPosition(p);
            die->tag = "Dice";
            auto* dice = die->GetComponent<Dice>();
            tile->placedDice = dice;
            // The tile holds the wanted value at once; the die gets it only after the start
            // frames, since it draws its own until then.
            tile->tileValue = value;
            made.emplace_back(dice, value);
        }
    }
    Frames(startFrames);
    for (auto& [ref, value] : made) {
        if (Dice* dice = ref.get()) GiveValue(dice, value);
    }
    Frames(1);
}

void MergeSession::RespawnPiece(int diceType, int compoundPercentage, int startFrames,
                                const std::vector<int>& values) {
    GameManager* game = GameManager::instance.get();
    const int keep = game->spawnerCompoundPercentage;
    game->spawnerCompoundPercentage = compoundPercentage;
    DiceCompound::instance->RespawnDiceCompound(diceType);
    // The chance is overridden for this one call, so later spawns use the scene's own percentage
    // again.
    game->spawnerCompoundPercentage = keep;
    Frames(startFrames);
    std::vector<Dice*> dice = PieceDice();
    // Values go to dice by index and a surplus on either side is ignored: one value for a pair
    // leaves the second die with the value it drew.
    for (size_t i = 0; i < dice.size() && i < values.size(); ++i) GiveValue(dice[i], values[i]);
    Frames(30);  // grown in, and the flight home (if any) is over
}

void MergeSession::DragFrom(Vector3 grab, Vector3 target) {
    Pointer("down", grab.x, grab.y);
    Frames(1);
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        // The cast keeps this from being an integer division, which would be 0 until the last
        // step. Dragging from x 540 to 140 visits 490, 440 and so on, and ends exactly on 140.
        const float t = static_cast<float>(i) / steps;
        Pointer("move", grab.x + (target.x - grab.x) * t, grab.y + (target.y - grab.y) * t);
        Frames(1);
    }
    Frames(12);  // the lift settles
    Pointer("up", target.x, target.y);
    Frames(1);
}

void MergeSession::DragFirstDieTo(Vector3 world, bool wait) {
    DiceCompound* piece = DiceCompound::instance.get();
    // The home is handed to the pointer as it stands, in screen pixels, whereas the positions of
    // the piece, the die and the target are converted from the world first.
    const Vector3 home = piece->compoundStartPosition;
    const Vector3 pieceScreen = Screen(piece->transform()->position());
    const Vector3 dieScreen = Screen(PieceDice().front()->transform()->position());
    const Vector3 target = Screen(world);
    // Once lifted, the piece rides dragUpperOffset pixels above the pointer.
    const Vector3 pointer{target.x - (dieScreen.x - pieceScreen.x),
                          target.y - (dieScreen.y - pieceScreen.y) - piece->dragUpperOffset, 0};
    DragFrom(home, pointer);
    if (wait) WaitResolved();
}

// The state is checked before each step, and both the drop and the merging must have ended; two
// more frames then pass before it answers. After the last allowed frame it gives false without
// another look.
bool MergeSession::WaitResolved(int limit) {
    for (int i = 0; i < limit; ++i) {
        DiceCompound* piece = DiceCompound::instance.get();
        Merger* merger = Merger::instance.get();
        if (!piece->isDropping && !merger->resolving) {
            Frames(2);
            return true;
        }
        Frames(1);
    }
    return false;
}

// Names must match exactly, so a misspelt clip gives 0 just like one that was not played.
int MergeSession::Played(const std::string& clip) const {
    int n = 0;
    for (const PlayedSound& s : engine_->GetSystem<AudioSystem>().played()) {
        if (s.name == clip) ++n;
    }
    return n;
}

}  // namespace pf::merge
