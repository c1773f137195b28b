#include "puzzle/fast_solver.h"

#include <algorithm>

#include "puzzle/board_check.h"

namespace pf::puzzle {
namespace {

constexpr int kBitsPerBlock = 3;
constexpr std::uint64_t kPositionMask = (1u << kBitsPerBlock) - 1;
constexpr int kRowStride = 8;
constexpr int kMaxPositions = 8;
constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
constexpr std::size_t kInitialTableSize = 1u << 13;

constexpr std::uint64_t CellBit(int row, int col) {
    return std::uint64_t{1} << (row * kRowStride + col);
}

inline std::size_t Slot(std::uint64_t state, std::size_t mask) {
    std::uint64_t h = state * 0x9E3779B97F4A7C15ULL;
    h ^= h >> 31;
    return static_cast<std::size_t>(h) & mask;
}

}  // namespace

bool FastSolver::Prepare(const Board& initial) {
    if (FindBoardProblem(initial)) return false;
    const std::vector<Block>& blocks = initial.Blocks();
    // A valid board has at most 18 blocks, so every position fits into one word.
    if (blocks.size() * kBitsPerBlock > 64) return false;
    pieces_.clear();
    cellMasks_.assign(blocks.size() * kMaxPositions, 0);
    templates_ = blocks;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Block& b = blocks[i];
        Piece piece{b.IsHorizontal(), b.IsHorizontal() ? b.Row() : b.Column(), b.Length(), 0};
        const int extent = b.IsHorizontal() ? Board::Width : Board::Height;
        piece.maxPosition = extent - b.Length() + (i == Board::KeyIndex ? 1 : 0);
        for (int p = 0; p <= piece.maxPosition; ++p) {
            std::uint64_t mask = 0;
            for (int k = 0; k < b.Length(); ++k) {
                mask |=
                    piece.horizontal ? CellBit(piece.fixed, p + k) : CellBit(p + k, piece.fixed);
            }
            cellMasks_[i * kMaxPositions + static_cast<std::size_t>(p)] = mask;
        }
        pieces_.push_back(piece);
    }
    return true;
}

FastSolver::State FastSolver::Encode(const std::vector<Block>& blocks) const {
    State state = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        state |= static_cast<State>(blocks[i].Position()) << (i * kBitsPerBlock);
    }
    return state;
}

std::vector<Block> FastSolver::Decode(State state) const {
    std::vector<Block> blocks = templates_;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        blocks[i] =
            blocks[i].MovedTo(static_cast<int>((state >> (i * kBitsPerBlock)) & kPositionMask));
    }
    return blocks;
}

std::uint64_t FastSolver::Occupancy(State state) const {
    std::uint64_t occupied = 0;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        occupied |=
            cellMasks_[i * kMaxPositions + ((state >> (i * kBitsPerBlock)) & kPositionMask)];
    }
    return occupied;
}

void FastSolver::Grow() {
    std::vector<State> old(table_.size() * 2, kEmpty);
    old.swap(table_);
    const std::size_t mask = table_.size() - 1;
    for (State s : old) {
        if (s == kEmpty) continue;
        std::size_t slot = Slot(s, mask);
        while (table_[slot] != kEmpty) slot = (slot + 1) & mask;
        table_[slot] = s;
    }
}

bool FastSolver::Insert(State state) {
    const std::size_t mask = table_.size() - 1;
    std::size_t slot = Slot(state, mask);
    while (true) {
        const State at = table_[slot];
        if (at == state) return false;
        if (at == kEmpty) break;
        slot = (slot + 1) & mask;
    }
    table_[slot] = state;
    if (++tableCount_ * 2 > table_.size()) Grow();
    return true;
}

SearchResult FastSolver::Solve(const Board& initial) {
    SearchResult result;
    if (!Prepare(initial)) return result;

    table_.assign(kInitialTableSize, kEmpty);
    tableCount_ = 0;
    nodes_.clear();
    nodes_.reserve(1024);

    // Unlike a search that leaves the start board out of its known set, this one marks it at
    // once. That changes nothing found: the start board is met again among its successors'
    // successors, and expanding it a second time would only yield boards known already.
    const State start = Encode(initial.Blocks());
    Insert(start);
    nodes_.push_back(Node{start, 0, -1, 0});

    const std::size_t keyShift = Board::KeyIndex * kBitsPerBlock;
    constexpr std::size_t kNoGoal = ~std::size_t{0};
    std::size_t goal = kNoGoal;
    for (std::size_t head = 0; head < nodes_.size(); ++head) {
        const Node node = nodes_[head];
        const State state = node.state;
        if (static_cast<int>((state >> keyShift) & kPositionMask) >= Board::SolvedColumn) {
            goal = head;
            break;
        }
        const std::uint64_t occupied = Occupancy(state);
        for (std::size_t i = 0; i < pieces_.size(); ++i) {
            const Piece& piece = pieces_[i];
            const std::size_t shift = i * kBitsPerBlock;
            const int at = static_cast<int>((state >> shift) & kPositionMask);
            // The cell a block enters when it moves to position p, leading edge first.
            auto enteredCell = [&](int p, bool forward) {
                const int cell = forward ? p + piece.length - 1 : p;
                return piece.horizontal ? CellBit(piece.fixed, cell) : CellBit(cell, piece.fixed);
            };
            int forward = 0;  // towards higher positions: right or down
            while (at + forward + 1 <= piece.maxPosition &&
                   !(occupied & enteredCell(at + forward + 1, true))) {
                ++forward;
            }
            int backward = 0;  // towards position 0: left or up
            while (at - backward - 1 >= 0 && !(occupied & enteredCell(at - backward - 1, false))) {
                ++backward;
            }
            const State cleared = state & ~(kPositionMask << shift);
            auto emit = [&](int position) {
                const State next = cleared | (static_cast<State>(position) << shift);
                if (!Insert(next)) return;
                nodes_.push_back(Node{next, static_cast<std::uint32_t>(head),
                                      static_cast<std::int8_t>(i),
                                      static_cast<std::uint16_t>(node.depth + 1)});
            };
            // Horizontal blocks go right then left, vertical ones up then down; farthest first.
            if (piece.horizontal) {
                for (int k = forward; k >= 1; --k) emit(at + k);
                for (int k = backward; k >= 1; --k) emit(at - k);
            } else {
                for (int k = backward; k >= 1; --k) emit(at - k);
                for (int k = forward; k >= 1; --k) emit(at + k);
            }
        }
    }
    result.boardsMet = tableCount_;
    if (goal == kNoGoal) return result;

    BoardSolution solution;
    solution.MoveCount = nodes_[goal].depth;
    solution.Moves.resize(static_cast<std::size_t>(solution.MoveCount) + 1);
    std::size_t index = goal;
    for (std::size_t k = solution.Moves.size(); k-- > 0;) {
        const Node& node = nodes_[index];
        const int highlight = index == 0 ? initial.HighlightIndex() : node.movedBlock;
        solution.Moves[k] = Board(highlight, Decode(node.state));
        index = node.parent;
    }
    result.solution = std::move(solution);
    return result;
}

}  // namespace pf::puzzle
