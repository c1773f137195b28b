/*
 * Writes blocks and boards as level text and reads such text back. Reading narrows step by step:
 * ParseBlocks cuts the text at semicolons, ParseBlock checks one piece, and Trim drops the blanks
 * around pieces and numbers. The first malformed piece ends the parse, so a caller gets the full
 * list or an error, not a partial list. A board without blocks is written as empty text, which
 * ParseBlocks rejects.
 */
#include "puzzle/notation.h"

#include <optional>

#include "platform/core/parse_int.h"

namespace pf::puzzle {
namespace {

std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::variant<Block, NotationError> ParseBlock(std::string_view item) {
    const auto fail = [&](std::string_view why) {
        return NotationError{std::string(why) + " in \"" + std::string(item) + "\""};
    };
    if (item.empty()) return fail("empty block");
    BlockOrientation::Orientation orientation;
    switch (item.front()) {
        case 'H':
            orientation = BlockOrientation::Horizontal;
            break;
        case 'V':
            orientation = BlockOrientation::Vertical;
            break;
        default:
            return fail("orientation must be H or V");
    }
    std::string_view rest = item.substr(1);
    // The blank is required, so "H2,0,2" is refused.
    if (rest.empty() || (rest.front() != ' ' && rest.front() != '\t')) {
        return fail("expected a space after the orientation");
    }
    int numbers[3] = {};
    for (int k = 0; k < 3; ++k) {
        const std::size_t comma = rest.find(',');
        const bool last = k == 2;
        // The first two numbers must be followed by a comma and the third must not: "2,0" fails at
        // the second number and "2,0,2,1" at the third.
        if (last != (comma == std::string_view::npos)) return fail("expected row,column,length");
        const std::optional<int> number = ParseInt(Trim(rest.substr(0, comma)));
        if (!number) return fail("not a whole number");
        numbers[k] = *number;
        rest = last ? std::string_view{} : rest.substr(comma + 1);
    }
    // The numbers are passed on without a range check.
    return Block(orientation, numbers[0], numbers[1], numbers[2]);
}

}  // namespace

std::string ToNotation(const Block& block) {
    std::string text = block.IsHorizontal() ? "H " : "V ";
    text += std::to_string(block.Row()) + "," + std::to_string(block.Column()) + "," +
            std::to_string(block.Length());
    return text;
}

std::string ToNotation(const Board& board) {
    std::string text;
    for (const Block& block : board.Blocks()) {
        if (!text.empty()) text += "; ";
        text += ToNotation(block);
    }
    return text;
}

std::variant<std::vector<Block>, NotationError> ParseBlocks(std::string_view text) {
    std::vector<Block> blocks;
    text = Trim(text);
    if (text.empty()) return NotationError{"no blocks"};
    while (!text.empty()) {
        const std::size_t semicolon = text.find(';');
        const std::string_view item = Trim(text.substr(0, semicolon));
        const bool lastItem = semicolon == std::string_view::npos;
        // Trimming the remainder means that "H 2,0,2; " leaves nothing after its block, and the
        // loop ends there.
        text = lastItem ? std::string_view{} : Trim(text.substr(semicolon + 1));
        // Only a trailing separator may leave an item empty.
        if (item.empty() && !(text.empty() && !blocks.empty())) {
            return NotationError{"empty block between separators"};
        }
        if (item.empty()) break;
        auto parsed = ParseBlock(item);
        if (auto* error = std::get_if<NotationError>(&parsed)) return *error;
        blocks.push_back(std::get<Block>(parsed));
    }
    return blocks;
}

}  // namespace pf::puzzle
