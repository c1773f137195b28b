#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/inspector.h"
#include "platform/log/log.h"
#include "puzzle/play/block_movement.h"
#include "puzzle/play/game_controller.h"
#include "scenes/puzzle_home_scene.h"
#include "scenes/slidora_scene.h"

namespace pf::puzzle::testing {

// An engine with the puzzle's two scenes and an empty stand-in for the start scene at build
// index 0, driven frame by frame with pointer input as the window or the headless runner does.
class PuzzleScene : public ::testing::Test {
protected:
    static constexpr int kFps = 60;

    PuzzleScene() {
        engine_ = std::make_unique<Engine>();
        engine_->RegisterScene("Start", 0, [](Engine& e) { e.CreateObject("StartMarker"); });
        RegisterSlidoraScene(*engine_);
        RegisterPuzzleHomeScene(*engine_);
    }

    Engine& engine() { return *engine_; }
    void Step(int frames = 1) { engine_->StepFrames(frames); }
    // Enough frames for a block to slide to its cell and report its move.
    void Settle() { Step(16); }

    // Opens the board at `difficulty` and runs its first frame.
    void OpenBoard(GameController::Difficulty difficulty) {
        GameController::currDifficulty = difficulty;
        ASSERT_TRUE(engine_->LoadSceneNow("Slidora"));
        Step();
    }

    // Lays out `board` in place of the level, as a level load does.
    void LayOut(const Board& board) {
        GameController::GameBoard = board;
        controller().SetPuzzle(board);
        Step();
    }

    GameController& controller() {
        GameController* c = GameController::GameControllerObj();
        EXPECT_NE(c, nullptr);
        return *c;
    }

    nlohmann::json Dump() { return engine_->GetSystem<Inspector>().Dump(); }
    nlohmann::json Section() { return Dump()["puzzle"]; }

    Vector2 ScreenOf(Vector3 world) { return Vector2(Camera::main()->WorldToScreenPoint(world)); }

    Vector2 BlockCentre(int index) {
        const Rect r =
            engine_->GetSystem<Inspector>().ScreenRect(*GameController::gameObjs.at(index).get());
        return r.center();
    }

    // A tap on the named object's centre: down, a frame, up, a frame.
    void Tap(const std::string& path) {
        GameObject* object = engine_->GetSystem<Inspector>().FindByPath(path);
        ASSERT_NE(object, nullptr) << path;
        const Vector2 at = engine_->GetSystem<Inspector>().ScreenRect(*object).center();
        engine_->input().QueuePointerDown(at);
        Step();
        engine_->input().QueuePointerUp(at);
        Step();
    }

    // A swipe from `from` by `offset` pixels: down, a short move that starts the swipe on the
    // block, the finger held at the offset for `holdFrames`, then released there.
    void Swipe(Vector2 from, Vector2 offset, int holdFrames = 10) {
        InputState& input = engine_->input();
        input.QueuePointerDown(from);
        Step();
        const float len = std::sqrt(offset.x * offset.x + offset.y * offset.y);
        const Vector2 nudge = len > 0 ? offset * (12.0f / len) : Vector2{12, 0};
        input.QueuePointerMove(from + nudge);
        Step();
        input.QueuePointerMove(from + nudge + offset);
        Step(holdFrames);
        input.QueuePointerUp(from + nudge + offset);
        Step();
    }

    // Slides block `index` by `cells` along its axis (positive: right or down) with a swipe that
    // leaves the throw to land it there, then lets it settle.
    void Slide(int index, int cells) {
        const Block block = GameController::GameBoard.Blocks().at(static_cast<size_t>(index));
        // Held for N frames the block follows by N * d / 30 and is thrown on by 6 d / (N + 1).
        constexpr int kHold = 10;
        const float perUnit =
            static_cast<float>(kHold) / 30.0f + 6.0f / static_cast<float>(kHold + 1);
        const float world = GameController::BoxSize / 100.0f * static_cast<float>(cells) / perUnit;
        const float pixels = world * PixelsPerUnit();
        const Vector2 offset = block.IsHorizontal() ? Vector2{pixels, 0} : Vector2{0, -pixels};
        Swipe(BlockCentre(index), offset, kHold);
        Settle();
    }

    // Runs frames until `done` holds; false when it does not within `seconds` of real time.
    // The search runs on a real thread, which a busy machine may hold up for any number of
    // frames, so the frames are paced rather than counted.
    template <typename Done>
    bool StepUntil(Done done, double seconds = 20) {
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(seconds));
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step();
            if (!done()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    // Runs frames until hint mode is on; false when it does not come.
    bool WaitForHint() {
        return StepUntil([] { return GameController::HintMode; });
    }

    // Makes the hinted move: slides the marked block onto the ghost.
    void FollowHint() {
        const int index = GameController::HintBlockIndex();
        ASSERT_GE(index, 0);
        ASSERT_TRUE(controller().ghostBlock());
        const Block now = GameController::GameBoard.Blocks().at(static_cast<size_t>(index));
        Slide(index, controller().ghostBlock()->Position() - now.Position());
    }

    // Loads level `level` of the current difficulty as the level buttons do.
    void GoToLevel(int level) {
        controller().currLevel = level;
        controller().SetNewLevel();
        Step();
    }

    float PixelsPerUnit() { return ScreenOf({1, 0, 0}).x - ScreenOf({0, 0, 0}).x; }

    LogCapture log_;

private:
    std::unique_ptr<Engine> engine_;
};

}  // namespace pf::puzzle::testing
