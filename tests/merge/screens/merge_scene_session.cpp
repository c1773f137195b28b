/*
 * Starts the merge scene in an engine configured from the options and turns test steps into
 * clicks, taps and drags on it. State comes back through dumps and label texts, while the board
 * and piece helpers set up a position directly. The board, piece and drop helpers need a game
 * already running, so PlayFromMenu comes first.
 */
#include "merge/screens/merge_scene_session.h"

#include <string>

#include "merge/board/game_manager.h"
#include "merge/board/score_handler.h"
#include "platform/app/app_settings.h"
#include "platform/core/inspector.h"
#include "platform/ui/text.h"
#include "scenes/merge_scene.h"

namespace pf::merge {

MergeSceneSession::MergeSceneSession() : MergeSceneSession(Options{}) {}

MergeSceneSession::MergeSceneSession(Options options) {
    EngineConfig config = Config(options.seed, options.networkReachable);
    config.systemLanguage = options.language;
    config.screenWidth = options.screenWidth;
    config.screenHeight = options.screenHeight;
    config.prefsPath = options.prefsPath;
    config.assetsPath = options.assetsPath;
    // The setup callback holds the options by reference, so it may run only while this constructor
    // does. Settings text is loaded before the scene is registered; empty text leaves the
    // defaults.
    Start(
        config, options.strings, options.ints,
        [&options](Engine& engine) {
            if (!options.settingsJson.empty()) {
                engine.GetSystem<AppSettings>().LoadText(options.settingsJson, "test settings");
            }
            RegisterMergeScene(engine);
        },
        "Game", 1);
}

MergeSceneSession::~MergeSceneSession() = default;

bool MergeSceneSession::Click(const std::string& path) {
    // A reply without an "ok" entry counts as not found.
    return Send({{"cmd", "click"}, {"path", path}}).value("ok", false);
}

std::string MergeSceneSession::TextAt(const std::string& path) const {
    GameObject* object = engine().GetSystem<Inspector>().FindByPath(path);
    ui::Text* text = object != nullptr ? object->GetComponent<ui::Text>() : nullptr;
    return text != nullptr ? text->text() : "";
}

void MergeSceneSession::PlayFromMenu() {
    Click("Canvas/MainMenu/PlayButton");
    Frames(2);
    // With TUTORIALSHOWN stored as 1 no introduction opens, and the tap is skipped so that it does
    // not reach the board.
    if (Panels()["tutorial"] == true) {
        TapScreen(540, 1700);
        Frames(2);
    }
}

void MergeSceneSession::SetBoard(const std::vector<std::string>& rows) {
    PlaceDice(rows, 1);  // the new dice start and draw values of their own
}

void MergeSceneSession::SetSingleDie(int value) {
    RespawnPiece(GameManager::SINGLE_DICE_TYPE, -1, 1, {value});
}

void MergeSceneSession::DropOn(int row, int column) {
    DragFirstDieTo(TileWorld(row, column), false);
    Frames(1);  // the drop is first looked at two frames after the release
    if (!WaitResolved(2000)) Frames(2);
}

void MergeSceneSession::FillAndEnd(int score) {
    // Columns alternate 1 and 2 and rows shift by one: no two equal dice touch.
    SetBoard({"12121", "21212", "12121", "21212", "1212."});
    SetSingleDie(3);
    ScoreHandler* scores = ScoreHandler::instance.get();
    // Only the difference is added, so the total becomes exactly the wanted score: 9 points on the
    // counter and 400 wanted adds 391. The 3 then lands at (4, 4) beside two 2s and merges with
    // nothing.
    scores->increaseScore(score - scores->score);
    DropOn(4, 4);
}

}  // namespace pf::merge
