#include "merge/board/board_session.h"

#include <string>

#include "merge/board/dice.h"
#include "merge/board/dice_compound.h"
#include "merge/board/explode_skill.h"
#include "merge/board/game_manager.h"
#include "merge/board/grid_rows_container.h"
#include "merge/board/grid_tile.h"
#include "merge/board/merger.h"
#include "platform/audio/audio_system.h"
#include "platform/core/camera.h"
#include "platform/prefs/player_prefs.h"

namespace pf::merge {

BoardSession::BoardSession() : BoardSession(Options{}) {}

BoardSession::BoardSession(Options options) : log_(std::make_unique<LogCapture>()) {
    EngineConfig config;
    config.seed = options.seed;
    config.networkReachable = options.networkReachable;
    config.now = DateTime{2026, 12, 22, 10, 0, 0};
    engine_ = std::make_unique<Engine>(config);
    for (const auto& [key, value] : options.strings) PlayerPrefs::SetString(key, value);
    for (const auto& [key, value] : options.ints) PlayerPrefs::SetInt(key, value);
    const BoardLayout layout = options.layout;
    engine_->RegisterScene("Board", 0,
                           [this, layout](Engine& e) { objects_ = BuildBoard(e, layout); });
    engine_->LoadSceneNow("Board");
    runner_ = std::make_unique<HeadlessRunner>(*engine_);
    Frames(2);  // the board is built and the first die has drawn its value
}

BoardSession::~BoardSession() = default;

nlohmann::json BoardSession::Merge() {
    return Send(R"({"cmd":"dump"})")["state"]["merge"];
}

void BoardSession::Frames(int frames) {
    Send(nlohmann::json{{"cmd", "step"}, {"frames", frames}}.dump());
}

void BoardSession::Pointer(const std::string& action, float x, float y) {
    Send(nlohmann::json{{"cmd", "pointer"}, {"action", action}, {"x", x}, {"y", y}}.dump());
}

void BoardSession::Tap(Vector3 screen) {
    Send(nlohmann::json{{"cmd", "tap"}, {"x", screen.x}, {"y", screen.y}}.dump());
}

GridTile* BoardSession::Tile(int row, int column) const {
    GridRowsContainer* rows = GridRowsContainer::instance.get();
    return rows != nullptr ? rows->At(row, column) : nullptr;
}

Vector3 BoardSession::TileWorld(int row, int column) const {
    return Tile(row, column)->transform()->position();
}

Vector3 BoardSession::Screen(Vector3 world) const {
    return Camera::main()->WorldToScreenPoint(world);
}

void BoardSession::SetBoard(const std::vector<std::string>& rows) {
    std::vector<std::pair<Ref<Dice>, int>> made;
    for (int r = 0; r < 5; ++r) {
        std::string row = r < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(r)] : "";
        std::erase(row, ' ');
        for (int c = 0; c < 5; ++c) {
            const char token = c < static_cast<int>(row.size()) ? row[static_cast<size_t>(c)] : '.';
            GridTile* tile = Tile(r, c);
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
            tile->tileValue = value;
            made.emplace_back(dice, value);
        }
    }
    Frames(12);  // the new dice start (drawing values of their own) and grow in
    for (auto& [ref, value] : made) {
        if (Dice* dice = ref.get()) {
            dice->diceValue = value;
            dice->DestroyPreviousGraphic();
            dice->AssignFg();
        }
    }
    Frames(1);
}

std::vector<std::vector<int>> BoardSession::Board() {
    return Merge()["board"].get<std::vector<std::vector<int>>>();
}

std::vector<Dice*> BoardSession::PieceDice() const {
    DiceCompound* piece = DiceCompound::instance.get();
    return piece != nullptr ? piece->pieceDices() : std::vector<Dice*>{};
}

void BoardSession::SetPiece(const std::vector<int>& values) {
    GameManager* game = GameManager::instance.get();
    DiceCompound* piece = DiceCompound::instance.get();
    const int keep = game->spawnerCompoundPercentage;
    game->spawnerCompoundPercentage = values.size() >= 2 ? 1000 : -1;
    piece->RespawnDiceCompound(GameManager::RANDOM_DICE_TYPE);
    game->spawnerCompoundPercentage = keep;
    Frames(12);  // grown in
    std::vector<Dice*> dice = PieceDice();
    for (size_t i = 0; i < dice.size() && i < values.size(); ++i) {
        dice[i]->diceValue = values[i];
        dice[i]->DestroyPreviousGraphic();
        dice[i]->AssignFg();
    }
    Frames(30);  // grown in, and the flight home (if any) is over
}

void BoardSession::DragFrom(Vector3 grab, Vector3 target) {
    Pointer("down", grab.x, grab.y);
    Frames(1);
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        Pointer("move", grab.x + (target.x - grab.x) * t, grab.y + (target.y - grab.y) * t);
        Frames(1);
    }
    Frames(12);  // the lift settles
    Pointer("up", target.x, target.y);
    Frames(1);
}

void BoardSession::DragFirstDieTo(Vector3 world, bool wait) {
    DiceCompound* piece = DiceCompound::instance.get();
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

void BoardSession::DragBombTo(Vector3 world) {
    ExplodeSkill* bomb = ExplodeSkill::instance.get();
    const Vector3 home = bomb->skillButtonStartPosition;
    const Vector3 target = Screen(world);
    DragFrom(home, {target.x, target.y - bomb->dragUpperOffset, 0});
    Frames(1);
}

bool BoardSession::WaitResolved(int limit) {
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

int BoardSession::Played(const std::string& clip) const {
    int n = 0;
    for (const PlayedSound& s : engine_->GetSystem<AudioSystem>().played()) {
        if (s.name == clip) ++n;
    }
    return n;
}

}  // namespace pf::merge
