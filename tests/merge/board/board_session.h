#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "merge/board/board_scene.h"
#include "merge/board/game_manager.h"
#include "merge/merge_session.h"

namespace pf::merge {

// The board's part of the game scene, as BuildBoard builds it, in an engine of its own: pointer
// commands in, the `merge` dump section out.
class BoardSession : public MergeSession {
public:
    struct Options {
        uint32_t seed = 1;
        bool networkReachable = true;
        BoardDef board;
        // Stored settings in place before the scene starts (hint flags, coins).
        StoredStrings strings;
        StoredInts ints;
        // Runs on the new engine before the scene loads.
        std::function<void(Engine&)> beforeLoad;
    };

    BoardSession();
    explicit BoardSession(Options options);
    ~BoardSession();

    const BoardObjects& objects() const { return objects_; }

    void Tap(Vector3 screen) { TapScreen(screen.x, screen.y); }

    // Rows of five characters: a value 1..7 or "." for an empty tile (spaces are ignored). Dice are
    // made for the values.
    void SetBoard(const std::vector<std::string>& rows);
    std::vector<std::vector<int>> Board();
    // Replaces the piece with dice of these values (one or two), at home, unturned.
    void SetPiece(const std::vector<int>& values);

    void DropOn(int row, int column) { DragFirstDieTo(TileWorld(row, column)); }
    // Drags the bomb from its home to `world` and releases it there.
    void DragBombTo(Vector3 world);

private:
    BoardObjects objects_;
};

// The opening most board tests share: the board's scene, a game started and its first piece
// grown in. Suites that need other stored settings pass their options.
class BoardGameTest : public ::testing::Test {
protected:
    BoardGameTest() : BoardGameTest(BoardSession::Options{}) {}
    explicit BoardGameTest(BoardSession::Options options) : s(std::move(options)) {}
    void SetUp() override {
        GameManager::instance->StartGame();
        s.Frames(30);
    }
    BoardSession s;
};

// The same opening for a table of cases.
template <class Case>
class BoardGameTestWithParam : public BoardGameTest, public ::testing::WithParamInterface<Case> {
protected:
    using BoardGameTest::BoardGameTest;
};

}  // namespace pf::merge
