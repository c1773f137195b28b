// The hub's design tables (assets/Config/*.json), loaded by Configs::LoadConfig from an assets
// folder of their own, then checked by the tables tool and used the way the games use them: the
// profile's levels, the reward stores' targets and mini-game 1's life draw. The first byte picks
// the table (in the order of Configs::ResourcePaths), the rest is its file; the other nine are
// the shipped ones.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "hub/rewards/rewards.h"
#include "hub/state/configs.h"
#include "hub/state/gm.h"
#include "hub/state/tables_tool.h"
#include "minigames/game1/rules/game1_data_loader.h"
#include "platform/core/engine.h"
#include "quiet_log.h"
#include "shipped_tables.h"

namespace {

namespace fs = std::filesystem;

// An assets folder holding only the table under test: the other nine are missing from it and
// come from the shipped set once loaded, so an input costs the parse of its own table alone.
const fs::path& AssetsFolder() {
    static const fs::path folder = [] {
        const fs::path assets = pf::fuzz::Scratch().path() / "assets";
        fs::create_directories(assets / "Config");
        return assets;
    }();
    return folder;
}

void WriteFile(const fs::path& path, std::string_view text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pf::fuzz::QuietLog();
    if (size == 0) return 0;
    const pf::fuzz::ShippedTables& shipped = pf::fuzz::ShippedTables::Get();
    const std::vector<std::string>& paths = pf::hub::Configs::ResourcePaths();
    const size_t table = data[0] % paths.size();
    const fs::path file = AssetsFolder() / (paths[table] + ".json");
    WriteFile(file, pf::fuzz::AsText(data + 1, size - 1));
    {
        pf::EngineConfig config;
        config.assetsPath = AssetsFolder().string();
        config.now = pf::DateTime{2026, 12, 22, 10, 0, 0};
        pf::Engine engine(config);
        pf::hub::Configs::LoadConfig();
        shipped.PutInto(table);
        static_cast<void>(pf::hub::FindTableProblems());
        pf::hub::GM& gm = pf::hub::GM::GetInstance();
        gm.Init();
        pf::hub::InitializeRewards();
        for (int gain : {1, 100, 100000, 2000000000}) gm.AddExp(gain);
        pf::game1::Game1DataLoader& game = pf::game1::Game1DataLoader::GetInstance();
        for (int draw = 0; draw < 4; ++draw) game.RandomBlood();
        game.Start();
        game.PlaceAndResolve(12);
        static_cast<void>(pf::hub::DescribeRewards());
    }
    fs::remove(file);
    return 0;
}
