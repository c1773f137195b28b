// The puzzle's level notation ("H 2,0,2; V 0,2,3; ..."): ParseBlocks, and the `solve` tool,
// which reads one board per line (optionally "name|board") and checks and solves it.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "puzzle/board.h"
#include "puzzle/notation.h"
#include "puzzle/solve_tool.h"

namespace {

using pf::puzzle::Block;
using pf::puzzle::Board;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(pf::fuzz::AsText(data, size));
    const auto parsed = pf::puzzle::ParseBlocks(text);
    if (const auto* blocks = std::get_if<std::vector<Block>>(&parsed)) {
        // A board's notation reads back as the same board.
        const Board board(*blocks);
        const auto again = pf::puzzle::ParseBlocks(pf::puzzle::ToNotation(board));
        const auto* blocksAgain = std::get_if<std::vector<Block>>(&again);
        if (blocksAgain == nullptr || !(Board(*blocksAgain) == board)) {
            pf::fuzz::Fail("a board's notation does not read back as the board");
        }
    }
    // The tool on the same text, a few lines at most (each line is a search): one JSON object
    // per line that is not blank.
    std::istringstream in(text);
    std::ostringstream lines;
    std::string line;
    for (int count = 0; count < 4 && std::getline(in, line); ++count) lines << line << '\n';
    std::istringstream toolIn(lines.str());
    std::ostringstream toolOut;
    pf::puzzle::RunSolveTool(toolIn, toolOut, false);
    std::istringstream answers(toolOut.str());
    while (std::getline(answers, line)) {
        const nlohmann::json answer = nlohmann::json::parse(line, nullptr, false);
        if (answer.is_discarded() || !answer.is_object() || !answer.contains("name")) {
            pf::fuzz::Fail("a line of the solve tool is no answer");
        }
    }
    return 0;
}
