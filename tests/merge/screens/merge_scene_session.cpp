#include "merge/screens/merge_scene_session.h"

#include <string>

#include "merge/board/dice.h"
#include "merge/board/dice_compound.h"
#include "merge/board/game_manager.h"
#include "merge/board/grid_rows_container.h"
#include "merge/board/grid_tile.h"
#include "merge/board/merger.h"
#include "merge/board/score_handler.h"
#include "merge/screens/gui_panels.h"
#include "platform/audio/audio_system.h"
#include "platform/core/camera.h"
#include "platform/headless/inspector.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"
#include "scenes/merge_scene.h"

namespace pf::merge {

MergeSceneSession::MergeSceneSession() : MergeSceneSession(Options{}) {}

MergeSceneSession::MergeSceneSession(Options options) : log_(std::make_unique<LogCapture>()) {
    ResetMergeStatics();
    EngineConfig config;
    config.seed = options.seed;
    config.networkReachable = options.networkReachable;
    config.systemLanguage = options.language;
    config.prefsPath = options.prefsPath;
    config.assetsPath = options.assetsPath;
    config.now = DateTime{2026, 12, 22, 10, 0, 0};
    engine_ = std::make_unique<Engine>(config);
    for (const auto& [key, value] : options.strings) PlayerPrefs::SetString(key, value);
    for (const auto& [key, value] : options.ints) PlayerPrefs::SetInt(key, value);
    RegisterMergeScene(*engine_);
    engine_->LoadSceneNow("Game");
    runner_ = std::make_unique<HeadlessRunner>(*engine_);
    Frames(1);
}

MergeSceneSession::~MergeSceneSession() = default;

nlohmann::json MergeSceneSession::Send(const nlohmann::json& command) {
    return runner_->Handle(command.dump());
}

nlohmann::json MergeSceneSession::Merge() {
    return Send({{"cmd", "dump"}})["state"]["merge"];
}

void MergeSceneSession::Frames(int frames) {
    Send({{"cmd", "step"}, {"frames", frames}});
}

bool MergeSceneSession::Click(const std::string& path) {
    return Send({{"cmd", "click"}, {"path", path}}).value("ok", false);
}

void MergeSceneSession::TapScreen(float x, float y) {
    Send({{"cmd", "tap"}, {"x", x}, {"y", y}});
}

void MergeSceneSession::Pointer(const std::string& action, float x, float y) {
    Send({{"cmd", "pointer"}, {"action", action}, {"x", x}, {"y", y}});
}

std::string MergeSceneSession::TextAt(const std::string& path) const {
    GameObject* object = engine_->GetSystem<Inspector>().FindByPath(path);
    ui::Text* text = object != nullptr ? object->GetComponent<ui::Text>() : nullptr;
    return text != nullptr ? text->text() : "";
}

void MergeSceneSession::PlayFromMenu() {
    Click("Canvas/MainMenu/PlayButton");
    Frames(2);
    if (Panels()["tutorial"] == true) {
        TapScreen(540, 1700);
        Frames(2);
    }
}

void MergeSceneSession::SetBoard(const std::vector<std::string>& rows) {
    GridRowsContainer* container = GridRowsContainer::instance.get();
    std::vector<std::pair<Ref<Dice>, int>> made;
    for (int r = 0; r < 5; ++r) {
        std::string row = r < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(r)] : "";
        std::erase(row, ' ');
        for (int c = 0; c < 5; ++c) {
            const char token = c < static_cast<int>(row.size()) ? row[static_cast<size_t>(c)] : '.';
            GridTile* tile = container->At(r, c);
            tile->Reset();
            if (token < '1' || token > '7') continue;
            GameObject* die = engine_->InstantiateTemplate("Dice", nullptr);
            Vector3 p = tile->transform()->position();
            p.z = -0.01f;
            die->transform()->SetPosition(p);
            die->tag = "Dice";
            auto* dice = die->GetComponent<Dice>();
            tile->placedDice = dice;
            tile->tileValue = token - '0';
            made.emplace_back(dice, token - '0');
        }
    }
    Frames(1);  // the new dice start and draw values of their own
    for (auto& [ref, value] : made) {
        if (Dice* dice = ref.get()) {
            dice->diceValue = value;
            dice->DestroyPreviousGraphic();
            dice->AssignFg();
        }
    }
    Frames(1);
}

void MergeSceneSession::SetSingleDie(int value) {
    GameManager* game = GameManager::instance.get();
    DiceCompound* piece = DiceCompound::instance.get();
    const int keep = game->spawnerCompoundPercentage;
    game->spawnerCompoundPercentage = -1;
    piece->RespawnDiceCompound(GameManager::SINGLE_DICE_TYPE);
    game->spawnerCompoundPercentage = keep;
    Frames(1);
    for (Dice* dice : piece->pieceDices()) {
        dice->diceValue = value;
        dice->DestroyPreviousGraphic();
        dice->AssignFg();
    }
    Frames(30);
}

void MergeSceneSession::DropOn(int row, int column) {
    DiceCompound* piece = DiceCompound::instance.get();
    Camera* camera = Camera::main();
    const Vector3 home = piece->compoundStartPosition;
    const Vector3 pieceScreen = camera->WorldToScreenPoint(piece->transform()->position());
    const Vector3 dieScreen =
        camera->WorldToScreenPoint(piece->pieceDices().front()->transform()->position());
    const Vector3 tile = camera->WorldToScreenPoint(
        GridRowsContainer::instance->At(row, column)->transform()->position());
    // Once lifted, the piece rides dragUpperOffset pixels above the pointer.
    const Vector3 target{tile.x - (dieScreen.x - pieceScreen.x),
                         tile.y - (dieScreen.y - pieceScreen.y) - piece->dragUpperOffset, 0};
    Pointer("down", home.x, home.y);
    Frames(1);
    for (int i = 1; i <= 8; ++i) {
        const float t = static_cast<float>(i) / 8;
        Pointer("move", home.x + (target.x - home.x) * t, home.y + (target.y - home.y) * t);
        Frames(1);
    }
    Frames(12);  // the lift settles
    Pointer("up", target.x, target.y);
    Frames(2);
    StepUntil([] {
        DiceCompound* p = DiceCompound::instance.get();
        Merger* m = Merger::instance.get();
        return !p->isDropping && !m->resolving;
    });
    Frames(2);
}

void MergeSceneSession::FillAndEnd(int score) {
    // Columns alternate 1 and 2 and rows shift by one: no two equal dice touch.
    SetBoard({"12121", "21212", "12121", "21212", "1212."});
    SetSingleDie(3);
    ScoreHandler* scores = ScoreHandler::instance.get();
    scores->increaseScore(score - scores->score);
    DropOn(4, 4);
}

int MergeSceneSession::Played(const std::string& clip) const {
    int n = 0;
    for (const PlayedSound& s : engine_->GetSystem<AudioSystem>().played()) {
        if (s.name == clip) ++n;
    }
    return n;
}

}  // namespace pf::merge
