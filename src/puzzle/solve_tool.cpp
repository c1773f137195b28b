/*
 * Answers sliding-block boards with one JSON line each, taken either from the built-in lists or
 * from text lines. A text line is split into name and notation, parsed, checked and then solved; a
 * failure at parsing or checking becomes an error line and the loop goes on. Both sources end in
 * the same solving step and share one solver object.
 */
#include "puzzle/solve_tool.h"

#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>

#include "puzzle/board_check.h"
#include "puzzle/fast_solver.h"
#include "puzzle/notation.h"
#include "puzzle/puzzle.h"

namespace pf::puzzle {
namespace {

using nlohmann::json;

// Indent -1 keeps the JSON on a single line and the library escapes line breaks inside strings, so
// one call gives exactly one output line.
void WriteLine(std::ostream& out, const json& line) {
    // Names come from the input as they are; bytes that are not UTF-8 must not stop the tool.
    out << line.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
}

json NameValue(std::string_view name, bool hasName) {
    return hasName ? json(std::string(name)) : json(nullptr);
}

json SolveBoard(FastSolver& solver, const json& name, const Board& board) {
    if (auto problem = FindBoardProblem(board)) return {{"name", name}, {"error", *problem}};
    const SearchResult result = solver.Solve(board);
    json line = {
        {"name", name}, {"moves", nullptr}, {"first", nullptr}, {"boards", result.boardsMet}};
    // An unsolvable board is not an error: moves and first stay null while boards still tells how
    // many were met.
    if (!result.solution) return line;
    const BoardSolution& solution = *result.solution;
    line["moves"] = solution.MoveCount;
    // A board that is already solved reports 0 moves and leaves first null, as there is no second
    // board to read.
    if (solution.MoveCount > 0) {
        const Board& after = solution.Moves[1];
        // The highlight index of the board after the first move picks the moved block; the same
        // index into both boards gives its place before and after.
        const auto block = static_cast<std::size_t>(after.HighlightIndex());
        line["first"] = {{"block", block},
                         {"from", ToNotation(board.Blocks()[block])},
                         {"to", ToNotation(after.Blocks()[block])}};
    }
    return line;
}

json SolveLine(FastSolver& solver, std::string_view text) {
    // The first bar splits the line. Without one the name is null and the whole text is the board;
    // with nothing before it the name is an empty string.
    const std::size_t bar = text.find('|');
    const bool hasName = bar != std::string_view::npos;
    std::string_view name = hasName ? text.substr(0, bar) : std::string_view{};
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
    const json nameValue = NameValue(name, hasName);
    auto parsed = ParseBlocks(hasName ? text.substr(bar + 1) : text);
    if (auto* error = std::get_if<NotationError>(&parsed)) {
        return {{"name", nameValue}, {"error", error->message}};
    }
    return SolveBoard(solver, nameValue, Board(std::move(std::get<std::vector<Block>>(parsed))));
}

}  // namespace

int RunSolveTool(std::istream& in, std::ostream& out, bool builtInLevels) {
    FastSolver solver;
    if (builtInLevels) {
        const std::pair<const char*, std::vector<Board>> lists[] = {
            {"Easy", Puzzle::EasyPuzzles()},
            {"Medium", Puzzle::MediumPuzzles()},
            {"Hard", Puzzle::HardPuzzles()}};
        for (const auto& [difficulty, levels] : lists) {
            for (std::size_t i = 0; i < levels.size(); ++i) {
                const std::string name = std::string(difficulty) + " " + std::to_string(i + 1);
                WriteLine(out, SolveBoard(solver, name, levels[i]));
            }
        }
        out.flush();
        return 0;
    }
    std::string text;
    while (std::getline(in, text)) {
        WriteLine(out, SolveLine(solver, text));
        // One answer per line as soon as it is known, so a caller can talk to the tool line by
        // line through a pipe.
        out.flush();
    }
    return 0;
}

}  // namespace pf::puzzle
