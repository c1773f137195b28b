#pragma once

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hub/rewards/achive_data.h"
#include "hub/rewards/task_data.h"
#include "hub/state/configs.h"
#include "hub/state/gm.h"
#include "minigames/game1/rules/game1_data_loader.h"
#include "platform/core/engine.h"
#include "platform/prefs/player_prefs.h"

namespace pf::game1::test {

using Board = std::array<int, Game1DataLoader::CELL_COUNT>;

// A board without any two equal neighbours, all numbers 6 to 10 (above every new number and
// life), so a test's own small numbers meet nothing by chance.
inline Board QuietBoard() {
    Board board{};
    for (int i = 0; i < Game1DataLoader::CELL_COUNT; ++i) {
        board[i] = 6 + (2 * Game1DataLoader::GetRow(i) + Game1DataLoader::GetCol(i)) % 5;
    }
    return board;
}

// The board as the loader saves it.
inline std::string BoardText(const Board& board) {
    std::string text;
    for (int n : board) text += (text.empty() ? "" : ",") + std::to_string(n);
    return text;
}

// The loader of a fresh engine with in-memory stored settings, a small life table and the daily
// tasks and achievement kinds the game counts, with targets it never reaches.
class Game1Test : public ::testing::Test {
protected:
    void SetUp() override {
        engine_ = std::make_unique<Engine>();
        // Lives 1 to 3, weighted 50, 30 and 20.
        hub::Configs::TLifes.Put("1", {1, 1, 50});
        hub::Configs::TLifes.Put("2", {2, 2, 30});
        hub::Configs::TLifes.Put("3", {3, 3, 20});
        for (int id : {Game1DataLoader::TASK_CLEAR, Game1DataLoader::TASK_LIFE_PLACED,
                       Game1DataLoader::TASK_MAX_VALUE}) {
            hub::Configs::TTasks.Put(std::to_string(id), {id, 1000000, 1, ""});
        }
        for (int type : {Game1DataLoader::ACHIVE_CLEAR, Game1DataLoader::ACHIVE_MAX_VALUE,
                         Game1DataLoader::ACHIVE_PROP_USED, Game1DataLoader::ACHIVE_SCORE}) {
            hub::Configs::TAchives.Put(std::to_string(type), {type, type, 0, 1000000, 1, "", ""});
        }
        hub::GM::GetInstance().Init();
        hub::TaskData::Initialize();
        hub::AchiveData::Initialize();
        loader().SetSeed(7);
    }
    void TearDown() override { engine_.reset(); }
    // A fresh engine (empty stored settings) for the next case of a table.
    void Restart() {
        TearDown();
        SetUp();
    }

    static Game1DataLoader& loader() { return Game1DataLoader::GetInstance(); }
    static hub::GM& gm() { return hub::GM::GetInstance(); }

    // A started game past the guide, on `board` with `lives`.
    static void StartOn(const Board& board, std::array<int, 5> lives = {1, 1, 1, 1, 1}) {
        PlayerPrefs::SetInt(Game1DataLoader::GUIDE_KEY, 1);
        loader().Start();
        loader().SetBoard(board);
        loader().SetLives(lives);
        loader().SetHeartIndex(-1);
        loader().SaveGame();
    }

    static int Task(int id) { return hub::TaskData::GetInstance().Get(id).value; }
    static int Achive(int type) { return hub::AchiveData::GetInstance().Get(type).value; }

    // The recorded events of one kind, taken from the loader (the others are dropped).
    static std::vector<Game1Event> Take(Game1Event::Kind kind) {
        std::vector<Game1Event> kept;
        for (Game1Event& e : loader().TakeEvents()) {
            if (e.kind == kind) kept.push_back(std::move(e));
        }
        return kept;
    }

private:
    std::unique_ptr<Engine> engine_;
};

}  // namespace pf::game1::test
