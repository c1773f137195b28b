/*
 * Runs the table checker over the app's own tables and over a damaged copy, and reads its exit
 * code and printed lines. The shipped set must give code 0 and no problem. For the damaged set the
 * shipped files are copied to a temporary folder, some records are changed or dropped there, and
 * the report must list the resulting problems with code 1. The shipped files themselves are only
 * read.
 */
#include "hub/state/tables_tool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "hub/state/hub_test_support.h"

namespace pf::hub {
namespace {

using nlohmann::json;

std::filesystem::path ShippedConfig() {
    return std::filesystem::path(PF_ASSETS_DIR) / "Config";
}

json ReadShipped(const std::string& table) {
    std::ifstream in(ShippedConfig() / (table + ".json"));
    return json::parse(in);
}

// Drops every record whose `field` equals `value`.
void Drop(json& table, const char* field, const json& value) {
    // Starting from an array keeps the table a valid empty array even when every record is
    // dropped.
    json kept = json::array();
    for (const json& record : table) {
        if (record.at(field) != value) kept.push_back(record);
    }
    table = kept;
}

// The result refers into the table, so it must be used before the table changes again. Drop
// replaces the whole table, so drop first and edit afterwards, as the test below does. With no
// match the test fails and a shared dummy takes the write.
json& Record(json& table, const char* field, const json& value) {
    for (json& record : table) {
        if (record.at(field) == value) return record;
    }
    ADD_FAILURE() << "no record " << value.dump();
    static json none;
    return none;
}

TEST(TablesToolTest, TheShippedTablesHaveNoProblem) {
    std::ostringstream out;
    const int code = RunTablesTool(out, PF_ASSETS_DIR);
    EXPECT_EQ(code, 0) << out.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("Config/Player: 120 records\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Config/Task: 5 records\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Config/Activity: 7 records\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("problem:"), std::string::npos) << text;
    EXPECT_NE(text.find("no problems\n"), std::string::npos) << text;
}

TEST(TablesToolTest, ABrokenSetReportsEachKindOfProblem) {
    test::TempDir assets;
    for (const auto& entry : std::filesystem::directory_iterator(ShippedConfig())) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        assets.Write("Config/" + entry.path().filename().string(), text.str());
    }
    const auto write = [&](const std::string& table, const json& records) {
        assets.Write("Config/" + table + ".json", records.dump(1));
    };

    json players = ReadShipped("Player");
    Drop(players, "ID", 7);
    // An Exp of 1 puts level 9 below level 8, which is still there; the dropped level 7 takes the
    // count from 120 to 119.
    Record(players, "ID", 9)["Exp"] = 1;
    write("Player", players);

    json tasks = ReadShipped("Task");
    Drop(tasks, "ID", 100105);
    write("Task", tasks);

    json achievements = ReadShipped("Achive");
    for (int id = 601; id <= 606; ++id) Drop(achievements, "ID", id);
    // This one edit gives two problems: 203 points to a missing 299, and 204 is no longer reached
    // from it.
    Record(achievements, "ID", 203)["Next"] = 299;
    write("Achive", achievements);

    json sounds = ReadShipped("Sound");
    Drop(sounds, "ID", "sound_eff_achive");
    Record(sounds, "ID", "sound_eff_coin")["Path"] = "no_such_clip";
    write("Sound", sounds);

    json texts = ReadShipped("Language");
    Drop(texts, "ID", "TXT_NO_50037");
    Record(texts, "ID", "TXT_NO_20001")["L_HI"] = "";
    write("Language", texts);

    // The array is cut off, so the table fails to parse and is also reported as having no life to
    // draw.
    assets.Write("Config/Life2.json", "[{\"ID\": 1, \"Number\": 1,");
    // Without this table there are 0 records, and a level of mini-game 3 is left with a missing
    // category.
    std::filesystem::remove(assets.path() / "Config/G003.json");

    std::ostringstream out;
    const int code = RunTablesTool(out, assets.path().string());
    EXPECT_EQ(code, 1);
    const std::string text = out.str();
    // Each line is searched for on its own, so their order is free and further lines do not fail
    // the test. The closing newline makes a match reach the end of the line.
    const char* expected[] = {
        "Config/Player: 119 records\n",
        "Config/G003: 0 records\n",
        "problem: Configs: the design table Config/Life2 is not a valid JSON array\n",
        "problem: Configs: the design table Config/G003 is missing\n",
        "problem: level 7 is missing from Config/Player\n",
        "problem: level 9 needs less experience than level 8\n",
        "problem: task 100105 is missing from Config/Task\n",
        "problem: achievement kind 6 has no step in Config/Achive\n",
        "problem: achievement 203 leads to 299, which is missing\n",
        "problem: achievement 204 is on no chain of its kind\n",
        "problem: sound sound_eff_achive is missing from Config/Sound\n",
        "problem: sound sound_eff_coin plays no_such_clip, which is no sound of the app\n",
        "problem: text key TXT_NO_50037 (used by the hub) is missing from Config/Language\n",
        "problem: text key TXT_NO_20001 has an empty L_HI\n",
        "problem: Config/Life2 has no life that can be drawn\n",
        "problem: mini-game 3 level 1001 belongs to the missing category 1\n",
    };
    for (const char* line : expected) {
        EXPECT_NE(text.find(line), std::string::npos) << "missing: " << line << "in:\n" << text;
    }
    EXPECT_EQ(text.find("no problems"), std::string::npos);
}

}  // namespace
}  // namespace pf::hub
