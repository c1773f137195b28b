// Mini-game 1's saved game: the board and lives texts of the hub's saved-game slot (GM), read
// by Game1DataLoader::Start, then played (placements and props) and resumed again. The input
// is the board text, the lives text and the moves, as FuzzedDataProvider reads them.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "hub/rewards/rewards.h"
#include "hub/state/configs.h"
#include "hub/state/gm.h"
#include "minigames/game1/rules/game1_data_loader.h"
#include "platform/core/engine.h"
#include "platform/prefs/player_prefs.h"
#include "quiet_log.h"
#include "shipped_tables.h"

namespace {

using pf::game1::Game1DataLoader;

// The slot's keys, as the profile stores them.
constexpr const char* kGameIdKey = "LocalData_GameId";
constexpr const char* kBoardKey = "LocalData_OldGame";
constexpr const char* kLivesKey = "LocalData_OldLife";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pf::fuzz::QuietLog();
    FuzzedDataProvider input(data, size);
    const pf::fuzz::ShippedTables& tables = pf::fuzz::ShippedTables::Get();
    pf::EngineConfig config;
    config.now = pf::DateTime{2026, 12, 22, 10, 0, 0};
    pf::Engine engine(config);
    tables.PutInto();
    pf::hub::GM& gm = pf::hub::GM::GetInstance();
    gm.Init();
    pf::hub::InitializeRewards();
    pf::PlayerPrefs::SetInt(kGameIdKey, input.ConsumeBool() ? Game1DataLoader::GAME_ID : 2);
    pf::PlayerPrefs::SetString(kBoardKey, input.ConsumeRandomLengthString(256));
    pf::PlayerPrefs::SetString(kLivesKey, input.ConsumeRandomLengthString(64));
    pf::PlayerPrefs::SetInt(Game1DataLoader::GUIDE_KEY, input.ConsumeIntegralInRange(0, 1));
    gm.AddDiamondBase(input.ConsumeIntegralInRange(0, 1000));

    Game1DataLoader& game = Game1DataLoader::GetInstance();
    game.SetSeed(input.ConsumeIntegral<uint32_t>());
    game.Start();
    for (int move = 0; move < 24 && input.remaining_bytes() > 0; ++move) {
        const int cell = input.ConsumeIntegralInRange(0, Game1DataLoader::CELL_COUNT - 1);
        switch (input.ConsumeIntegralInRange(0, 3)) {
            case 0:
            case 1:
                game.PlaceAndResolve(cell);
                break;
            case 2:
                game.OnClickProp(input.ConsumeIntegralInRange(1, 3));
                if (game.CurPropId() == 1 || input.ConsumeBool()) game.OnPropVideoRewarded();
                game.UsePropAndResolve(cell);
                break;
            default:
                game.ResumeWithNewLives();
                break;
        }
        for (const int number : game.map()) {
            if (number < 0) pf::fuzz::Fail("a cell holds a negative number");
        }
    }
    // What was saved is what a resumed game plays.
    const std::string board = game.BoardText(), lives = game.LifeText();
    Game1DataLoader::ResetInstance();
    Game1DataLoader& resumed = Game1DataLoader::GetInstance();
    resumed.Start();
    if (resumed.BoardText() != board) pf::fuzz::Fail("the resumed board is not the saved one");
    if (resumed.LifeText() != lives) pf::fuzz::Fail("the resumed lives are not the saved ones");
    return 0;
}
