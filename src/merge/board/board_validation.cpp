/*
 * Checks the merge board against its rules and describes what is broken in plain lines. ReadBoard
 * copies the live board into one TileState per place, and ValidateBoard works on those copies
 * alone, so it can also judge a board made by hand. It goes on after a broken rule, and one tile
 * can add several lines.
 */
#include "merge/board/board_validation.h"

#include <cmath>
#include <map>

#include "merge/board/dice.h"
#include "merge/board/grid_rows_container.h"
#include "merge/board/grid_tile.h"
#include "platform/core/game_object.h"

namespace pf::merge {
namespace {

std::string Place(int row, int column) {
    return "(" + std::to_string(row) + ", " + std::to_string(column) + ")";
}

}  // namespace

std::vector<std::string> ValidateBoard(const std::vector<TileState>& tiles, int maximum) {
    std::vector<std::string> problems;
    // Only places held by a tile get marked; the loop at the end reports the rest, which covers
    // both tiles marked absent and places not listed.
    bool seen[5][5] = {};
    std::map<const void*, std::string> dieOwner;
    for (const TileState& t : tiles) {
        const std::string at = "tile " + Place(t.row, t.column);
        if (t.row < 0 || t.row > 4 || t.column < 0 || t.column > 4) {
            problems.push_back(at + " lies outside the board");
            continue;
        }
        if (!t.present) continue;
        seen[t.row][t.column] = true;
        if (t.rowIndex != t.row || t.tileIndex != t.column) {
            problems.push_back(at + " calls itself " + Place(t.rowIndex, t.tileIndex));
        }
        const bool inRange = t.tileValue >= 0 && t.tileValue <= maximum;
        if (!inRange) problems.push_back(at + " holds the value " + std::to_string(t.tileValue));
        if (t.die == nullptr) {
            if (t.tileValue != 0) {
                // A value can break two rules: with a maximum of 7, a 9 without a die is reported
                // as out of range and again here.
                problems.push_back(at + " holds the value " + std::to_string(t.tileValue) +
                                   " without a die");
            }
            continue;
        }
        if (t.tileValue == 0) problems.push_back(at + " is empty but holds a die");
        // Values out of range and empty tiles that hold a die are reported above, so they are not
        // compared with the die's number as well.
        if (inRange && t.tileValue != 0 && t.diceValue != t.tileValue) {
            problems.push_back("the die on " + at + " shows " + std::to_string(t.diceValue) +
                               " on a tile of " + std::to_string(t.tileValue));
        }
        if (!t.dieTagged) problems.push_back("the die on " + at + " is not tagged as a board die");
        if (std::abs(t.diePosition.x - t.tilePosition.x) > 1e-3f ||
            std::abs(t.diePosition.y - t.tilePosition.y) > 1e-3f) {
            problems.push_back("the die on " + at + " stands away from it");
        }
        auto [owner, fresh] = dieOwner.emplace(t.die, at);
        // The map keeps the first tile that held the die, so if three tiles share one die, both
        // lines name the first of them.
        if (!fresh) problems.push_back(owner->second + " and " + at + " hold the same die");
    }
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            if (!seen[r][c]) problems.push_back("tile " + Place(r, c) + " is missing");
        }
    }
    return problems;
}

std::vector<TileState> ReadBoard(const GridRowsContainer& rows) {
    std::vector<TileState> tiles;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            TileState state;
            state.row = r;
            state.column = c;
            GridTile* tile = rows.At(r, c);
            // A place without a tile still yields an entry, so the result has 25, with row r and
            // column c at 5 * r + c.
            state.present = tile != nullptr;
            if (tile != nullptr) {
                state.rowIndex = tile->rowIndex;
                state.tileIndex = tile->tileIndex;
                state.tileValue = tile->tileValue;
                const Vector3 p = tile->transform()->position();
                state.tilePosition = {p.x, p.y};
                if (Dice* dice = tile->placedDice.get()) {
                    state.die = dice;
                    state.diceValue = dice->diceValue;
                    state.dieTagged = dice->gameObject()->tag == "Dice";
                    const Vector3 d = dice->transform()->position();
                    state.diePosition = {d.x, d.y};
                }
            }
            tiles.push_back(state);
        }
    }
    return tiles;
}

}  // namespace pf::merge
