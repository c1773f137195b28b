/*
 * These tests write JSON design tables into a temporary asset folder, start an engine on that
 * folder and load the tables with Configs::LoadConfig. They check how records are keyed, ordered
 * and replaced, how badly typed fields and items are treated, and that a table which cannot be
 * read ends up empty with one error line. UseAssets has to run before the load, while table files
 * may be rewritten between loads because each load reads them again.
 */
#include "hub/state/configs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hub/state/hub_test_support.h"
#include "platform/log/log.h"

namespace pf::hub {
namespace {

class ConfigsTest : public test::HubTest {
protected:
    // An engine whose assets are the temporary folder.
    void UseAssets() {
        // The asset path is part of the configuration the engine starts with, so it is set before
        // StartEngine.
        EngineConfig config = DefaultConfig();
        config.assetsPath = assets.path().string();
        StartEngine(config);
    }
    // Picks the error lines out of the captured log in the order they were written, which lets a
    // test compare load order as well as content.
    std::vector<std::string> Errors() const {
        std::vector<std::string> lines;
        for (const LogLine& line : log.Lines()) {
            if (line.level == LogLevel::Error) lines.push_back(line.text);
        }
        return lines;
    }

    test::TempDir assets;
    LogCapture log;
};

TEST_F(ConfigsTest, RecordsAreKeyedByTheirFirstFieldAndALaterDuplicateReplaces) {
    assets.Write("Config/Player.json", R"([
        {"ID": 2, "Lv": 2, "Exp": 80, "Item": 10},
        {"ID": 1, "Lv": 1, "Exp": 60, "Item": 0},
        {"ID": 2, "Lv": 2, "Exp": 99, "Item": 11}
    ])");
    assets.Write("Config/Sound.json", R"([{"ID": "sound_eff_coin", "Type": 1, "Path": "coin"}])");
    assets.Write("Config/Achive.json",
                 R"([{"ID": 101, "Type": 1, "Next": 0, "Value": "lots", "Item": 20,
                      "Title": "TXT_NO_1", "Desc": 7}, 3, "text"])");
    UseAssets();
    Configs::LoadConfig();

    ASSERT_EQ(Configs::TPlayers.size(), 2u);
    // ID 2 occurs twice, with Exp 80 and then 99, and the later record wins. Find accepts the
    // number or its text form for the same key.
    EXPECT_EQ(Configs::TPlayers.Find(2)->Exp, 99);
    EXPECT_EQ(Configs::TPlayers.Find("2")->Item, 11);
    std::vector<std::string> order;
    for (const auto& [key, record] : Configs::TPlayers) order.push_back(key);
    EXPECT_EQ(order, (std::vector<std::string>{"2", "1"})) << "a replacement keeps its place";
    EXPECT_EQ(Configs::TSounds.Find("sound_eff_coin")->Path, "coin");

    ASSERT_EQ(Configs::TAchives.size(), 1u) << "items that are no records are skipped";
    const TAchive* step = Configs::TAchives.Find(101);
    EXPECT_EQ(step->Value, 0) << "a field of the wrong kind keeps its default";
    EXPECT_EQ(step->Title, "TXT_NO_1");
    // The number 7 in a text field is kept as "7", whereas the text "lots" in a number field falls
    // back to 0.
    EXPECT_EQ(step->Desc, "7");
}

TEST_F(ConfigsTest, AMissingOrBrokenTableIsEmptyWithOneErrorLine) {
    assets.Write("Config/Player.json", R"([{"ID": 1, "Lv": 1, "Exp": 60, "Item": 0}])");
    assets.Write("Config/Task.json", R"([{"ID": 100101, "Value": 5, "Item": 1, "Desc": "x"}])");
    UseAssets();
    Configs::LoadConfig();
    ASSERT_EQ(Configs::TTasks.size(), 1u);
    // Only the Player and Task files were written, so the other eight tables are reported.
    const std::vector<std::string> everyTableMissing = {
        "Configs: the design table Config/Life is missing",
        "Configs: the design table Config/Life2 is missing",
        "Configs: the design table Config/Achive is missing",
        "Configs: the design table Config/Activity is missing",
        "Configs: the design table Config/Sound is missing",
        "Configs: the design table Config/Language is missing",
        "Configs: the design table Config/G003 is missing",
        "Configs: the design table Config/G00301 is missing",
    };
    EXPECT_EQ(Errors(), everyTableMissing) << "one line per table, in load order";

    const char* broken[] = {
        R"([{"ID": 100101, "Value": 5,)",  // cut off
        R"({"ID": 100101})",               // an object, not a list
        "",
        "not json at all",
        R"([], "Extra": [])",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        // A good table is loaded first in each round, so the empty table checked below proves that
        // the failed load dropped its record.
        assets.Write("Config/Task.json", R"([{"ID": 100101, "Value": 5, "Item": 1}])");
        Configs::LoadConfig();
        ASSERT_EQ(Configs::TTasks.size(), 1u);
        // Discards the lines of the good load, which reports the missing tables again, so that
        // only the broken load is counted.
        log.Take();
        assets.Write("Config/Task.json", text);
        Configs::LoadConfig();
        EXPECT_TRUE(Configs::TTasks.empty()) << "the earlier records are gone too";
        EXPECT_EQ(Configs::TPlayers.size(), 1u);
        int taskErrors = 0;
        for (const LogLine& line : log.Take()) {
            if (line.level == LogLevel::Error &&
                line.text.find("Config/Task") != std::string::npos) {
                ++taskErrors;
            }
        }
        EXPECT_EQ(taskErrors, 1);
    }
}

}  // namespace
}  // namespace pf::hub
