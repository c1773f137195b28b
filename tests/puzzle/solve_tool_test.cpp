/*
 * Feeds text lines to the solve tool through string streams and compares the JSON it writes, one
 * answer for each input line. An input line is an optional name and a bar, followed by blocks
 * separated by semicolons, with the key block first. Solvable and unsolvable boards give moves,
 * first move and board count, while malformed lines and impossible boards give an error and must
 * not stop the run. With the built-in flag set, the tool answers for its own levels instead.
 */
#include "puzzle/solve_tool.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace pf::puzzle {
namespace {

using nlohmann::json;

// The exit code must be 0 even when lines were refused, since errors are reported in the output.
// json::parse throws on a line that is not valid JSON, so broken output fails the calling test.
std::vector<json> RunTool(const std::string& input, bool builtInLevels = false) {
    std::istringstream in(input);
    std::ostringstream out;
    EXPECT_EQ(RunSolveTool(in, out, builtInLevels), 0);
    std::vector<json> lines;
    std::istringstream written(out.str());
    for (std::string line; std::getline(written, line);) lines.push_back(json::parse(line));
    return lines;
}

TEST(SolveToolTest, AnswersEveryLineAndGoesOnAfterBadOnes) {
    struct Case {
        const char* input;
        json expected;  // fields that must match; an "error" case must carry exactly name+error
    };
    const json null = nullptr;
    // In "walled" two fixed blocks close column 4, so the key block can only stand in columns 0, 1
    // and 2: three boards and no solution. A key block at column 5 counts as already out, with 0
    // moves, while column 6 is refused. Spaces around blocks, one trailing semicolon and a
    // carriage return are accepted, but an empty block between two semicolons is not.
    const Case cases[] = {
        {"Easy 1|H 2,0,2; V 0,2,3; V 0,3,3; V 1,4,2; V 3,4,2; V 3,1,2; H 0,4,2; H 4,2,2",
         {{"name", "Easy 1"},
          {"moves", 18},
          {"first", {{"block", 1}, {"from", "V 0,2,3"}, {"to", "V 1,2,3"}}}}},
        {"  H 2,4,2 ;V 0,0,3;  ",
         {{"name", null},
          {"moves", 1},
          {"first", {{"block", 0}, {"from", "H 2,4,2"}, {"to", "H 2,5,2"}}},
          {"boards", 8}}},
        {"walled|H 2,0,2; V 0,4,3; V 3,4,3\r",
         {{"name", "walled"}, {"moves", null}, {"first", null}, {"boards", 3}}},
        {"out|H 2,5,2; V 0,0,2", {{"name", "out"}, {"moves", 0}, {"first", null}, {"boards", 1}}},
        // Malformed lines.
        {"", {{"name", null}, {"error", "no blocks"}}},
        {"x|", {{"name", "x"}, {"error", "no blocks"}}},
        {"X 2,0,2", {{"name", null}, {"error", "orientation must be H or V in \"X 2,0,2\""}}},
        {"H 2,0", {{"name", null}, {"error", "expected row,column,length in \"H 2,0\""}}},
        {"H 2,0,2,1", {{"name", null}, {"error", "expected row,column,length in \"H 2,0,2,1\""}}},
        {"H 2,zero,2", {{"name", null}, {"error", "not a whole number in \"H 2,zero,2\""}}},
        {"H2,0,2",
         {{"name", null}, {"error", "expected a space after the orientation in \"H2,0,2\""}}},
        {"H 2,0,2;; V 0,0,2", {{"name", null}, {"error", "empty block between separators"}}},
        {"H 2,0,99999999999",
         {{"name", null}, {"error", "not a whole number in \"H 2,0,99999999999\""}}},
        // Boards that cannot occur in play.
        {"o|H 2,0,2; V 1,1,2", {{"name", "o"}, {"error", "blocks 0 and 1 overlap"}}},
        {"H 2,0,2; V 5,3,2", {{"name", null}, {"error", "block 1 is outside the grid"}}},
        {"H 2,0,2; H 0,-1,2", {{"name", null}, {"error", "block 1 is outside the grid"}}},
        {"H 2,6,2", {{"name", null}, {"error", "key block is outside the grid"}}},
        {"V 2,0,2", {{"name", null}, {"error", "key block is not a horizontal 2-block in row 2"}}},
        {"H 3,0,2", {{"name", null}, {"error", "key block is not a horizontal 2-block in row 2"}}},
        {"H 2,0,3", {{"name", null}, {"error", "key block is not a horizontal 2-block in row 2"}}},
        {"H 2,0,2; V 0,5,4", {{"name", null}, {"error", "block 1 has length other than 2 and 3"}}},
        {"H 2,0,2; V 0,5,1", {{"name", null}, {"error", "block 1 has length other than 2 and 3"}}},
    };
    // The cases go in as one input, so an answer to a line after a bad one shows that the tool
    // carried on. The equal counts below also prove that the empty line gets its own answer.
    std::string input;
    for (const Case& c : cases) input += std::string(c.input) + "\n";
    const std::vector<json> lines = RunTool(input);
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(cases[i].input);
        if (cases[i].expected.contains("error")) {
            // Compared as a whole, so an error answer with any further field fails.
            EXPECT_EQ(lines[i], cases[i].expected);
            continue;
        }
        for (const auto& [key, value] : cases[i].expected.items())
            EXPECT_EQ(lines[i][key], value) << key;
        EXPECT_TRUE(lines[i]["boards"].is_number_unsigned());
        // The four fields are name, moves, first and boards. They are present even when there is
        // no solution, with null for moves and first.
        EXPECT_EQ(lines[i].size(), 4u);
    }
}

// Rows and columns at the ends of the int range, where a block's last cell lies past them.
TEST(SolveToolTest, BlocksFarOutsideTheGridAreRefused) {
    struct Case {
        const char* input;
        const char* error;
    };
    // Row 2147483646 with length 3 puts the last cell at 2147483648, one past the largest int.
    // Adding row and length in an int would overflow, so the range check has to come out right
    // without relying on that sum.
    const Case cases[] = {
        {"H 2,0,2; V 2147483647,0,2", "block 1 is outside the grid"},
        {"H 2,0,2; V 2147483646,0,3", "block 1 is outside the grid"},
        {"H 2,0,2; H 0,2147483647,2", "block 1 is outside the grid"},
        {"H 2,0,2; H 0,2147483646,3", "block 1 is outside the grid"},
        {"H 2,0,2; H 2147483647,0,3", "block 1 is outside the grid"},
        {"H 2,0,2; V 0,2147483647,3", "block 1 is outside the grid"},
        {"H 2,0,2; V -2147483648,0,2", "block 1 is outside the grid"},
        {"H 2,0,2; H 0,-2147483648,3", "block 1 is outside the grid"},
        {"H 2,2147483647,2", "key block is outside the grid"},
        {"H 2,-2147483648,2", "key block is outside the grid"},
    };
    std::string input;
    for (const Case& c : cases) input += std::string(c.input) + "\n";
    const std::vector<json> lines = RunTool(input);
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i], json({{"name", nullptr}, {"error", cases[i].error}})) << cases[i].input;
    }
}

TEST(SolveToolTest, NamesThatAreNotUtf8StillGetAnAnswer) {
    // The byte 0xff cannot occur in UTF-8, and the JSON library by default throws when asked to
    // write such a string. The name must therefore be made valid before output. The test leaves
    // open what replaces the byte.
    const std::vector<json> lines = RunTool("bad\xff name|H 2,4,2\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["moves"], 1);
    EXPECT_TRUE(lines[0]["name"].is_string());
}

TEST(SolveToolTest, LevelsSolvesTheTwentyBuiltInLevels) {
    // The input line is given on purpose: 20 answers and not 21 show that it is not answered when
    // the built-in levels are asked for.
    const std::vector<json> lines = RunTool("H 2,4,2\n", true);
    // Shortest solutions in output order: 14 Easy levels, then 3 Medium from index 14 and 3 Hard
    // from index 17.
    const int moves[] = {18, 14, 15, 16, 15, 15, 15, 16, 20, 16,
                         15, 18, 8,  19, 18, 25, 22, 34, 26, 23};
    ASSERT_EQ(lines.size(), std::size(moves));
    EXPECT_EQ(lines[0]["name"], "Easy 1");
    EXPECT_EQ(lines[14]["name"], "Medium 1");
    EXPECT_EQ(lines[19]["name"], "Hard 3");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["moves"], moves[i]) << lines[i]["name"];
        // A shortest solution of n moves passes through n + 1 different boards, so the search must
        // have seen more boards than the solution has moves.
        EXPECT_GT(lines[i]["boards"].get<int>(), moves[i]);
    }
    // Index 17 is Hard 1. Its first move, block 2 from row 2 to row 1, is the same one the board
    // scene gives as its first hint.
    EXPECT_EQ(lines[17]["first"], json({{"block", 2}, {"from", "V 2,5,3"}, {"to", "V 1,5,3"}}));
}

}  // namespace
}  // namespace pf::puzzle
