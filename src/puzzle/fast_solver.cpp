#include "puzzle/fast_solver.h"

#include <algorithm>
#include <bit>

#include "puzzle/board_check.h"

namespace pf::puzzle {
namespace {

constexpr int kBitsPerBlock = 3;
constexpr std::uint64_t kPositionMask = (1u << kBitsPerBlock) - 1;
constexpr int kLineBits = 8;
constexpr int kMaxPositions = 8;
// States use at most 18 * 3 = 54 bits; the table's generation tag sits above them.
constexpr int kTagShift = 56;
constexpr std::uint64_t kMaxGeneration = 0xFF;
constexpr std::size_t kInitialTableSize = 1u << 12;

constexpr std::uint64_t Bit(int line, int cell) {
    return std::uint64_t{1} << (line * kLineBits + cell);
}

inline std::size_t Slot(std::uint64_t state, std::size_t mask) {
    // States differ only in a few 3-bit fields, so every bit is mixed into the bits used.
    std::uint64_t h = state;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    return static_cast<std::size_t>(h) & mask;
}

}  // namespace

bool FastSolver::Prepare(const Board& initial) {
    if (FindBoardProblem(initial)) return false;
    const std::vector<Block>& blocks = initial.Blocks();
    if (blocks.size() * kBitsPerBlock > kTagShift) return false;
    pieces_.clear();
    cellMasks_.assign(blocks.size() * kMaxPositions, CellMasks{0, 0});
    templates_ = blocks;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Block& b = blocks[i];
        const bool horizontal = b.IsHorizontal();
        const int line = horizontal ? b.Row() : b.Column();
        // The key block may stand one cell past the grid's edge.
        const int extent =
            (horizontal ? Board::Width : Board::Height) + (i == Board::KeyIndex ? 1 : 0);
        pieces_.push_back(
            Piece{horizontal, b.Length(), line * kLineBits, (0xFFu << extent) & 0xFFu});
        for (int p = 0; p + b.Length() <= extent; ++p) {
            CellMasks& masks = cellMasks_[i * kMaxPositions + static_cast<std::size_t>(p)];
            for (int k = 0; k < b.Length(); ++k) {
                const int row = horizontal ? line : p + k;
                const int col = horizontal ? p + k : line;
                masks.byRow |= Bit(row, col);
                masks.byColumn |= Bit(col, row);
            }
        }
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

void FastSolver::ClearTable() {
    if (table_.empty() || generation_ == kMaxGeneration) {
        table_.assign(std::max(table_.size(), kInitialTableSize), 0);
        generation_ = 0;
    }
    ++generation_;
    tableCount_ = 0;
}

void FastSolver::Grow() {
    std::vector<std::uint64_t> old(table_.size() * 2, 0);
    old.swap(table_);
    const std::size_t mask = table_.size() - 1;
    for (std::uint64_t entry : old) {
        if ((entry >> kTagShift) != generation_) continue;
        std::size_t slot = Slot(entry & ((std::uint64_t{1} << kTagShift) - 1), mask);
        while ((table_[slot] >> kTagShift) == generation_) slot = (slot + 1) & mask;
        table_[slot] = entry;
    }
}

bool FastSolver::Insert(State state) {
    const std::uint64_t tagged = state | (generation_ << kTagShift);
    const std::size_t mask = table_.size() - 1;
    std::size_t slot = Slot(state, mask);
    while (true) {
        const std::uint64_t at = table_[slot];
        if (at == tagged) return false;
        if ((at >> kTagShift) != generation_) break;
        slot = (slot + 1) & mask;
    }
    table_[slot] = tagged;
    if (++tableCount_ * 2 > table_.size()) Grow();
    return true;
}

[[gnu::always_inline]] inline bool FastSolver::InsertLocal(State state, std::uint64_t*& table,
                                                           std::size_t& mask, std::size_t& count) {
    const std::uint64_t tag = generation_ << kTagShift;
    const std::uint64_t tagged = state | tag;
    std::size_t slot = Slot(state, mask);
    while (true) {
        const std::uint64_t at = table[slot];
        if (at == tagged) return false;
        if ((at & ~((std::uint64_t{1} << kTagShift) - 1)) != tag) break;
        slot = (slot + 1) & mask;
    }
    table[slot] = tagged;
    if (++count * 2 > mask + 1) {
        tableCount_ = count;
        Grow();
        table = table_.data();
        mask = table_.size() - 1;
    }
    return true;
}

SearchResult FastSolver::Solve(const Board& initial) {
    SearchResult result;
    if (!Prepare(initial)) return result;
    ClearTable();
    nodes_.clear();
    nodes_.reserve(1024);

    // Unlike a search that leaves the start board out of its known set, this one marks it at
    // once. That changes nothing found: the start board is met again among its successors'
    // successors, and expanding it a second time would only yield boards known already.
    const State start = Encode(initial.Blocks());
    Insert(start);
    nodes_.push_back(Node{start, 0, 0, 0});

    const std::size_t pieceCount = pieces_.size();
    std::uint64_t* table = table_.data();
    std::size_t mask = table_.size() - 1;
    std::size_t known = tableCount_;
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
        std::uint64_t byRow = 0;
        std::uint64_t byColumn = 0;
        for (std::size_t i = 0; i < pieceCount; ++i) {
            const CellMasks& m =
                cellMasks_[i * kMaxPositions + ((state >> (i * kBitsPerBlock)) & kPositionMask)];
            byRow |= m.byRow;
            byColumn |= m.byColumn;
        }
        const auto depth = static_cast<std::uint16_t>(node.depth + 1);
        for (std::size_t i = 0; i < pieceCount; ++i) {
            const Piece& piece = pieces_[i];
            const std::size_t shift = i * kBitsPerBlock;
            const int at = static_cast<int>((state >> shift) & kPositionMask);
            // The block's own row (or column) of cells, the cells past its end marked taken.
            const std::uint32_t line =
                static_cast<std::uint32_t>(
                    ((piece.horizontal ? byRow : byColumn) >> piece.lineShift) & 0xFFu) |
                piece.wall;
            // Free cells after the block's far end (right or down) and before its first cell.
            const int forward = std::countr_zero(line >> (at + piece.length));
            const int backward = at - std::bit_width(line & ((1u << at) - 1u));
            if ((forward | backward) == 0) continue;
            const State cleared = state & ~(kPositionMask << shift);
            // Horizontal blocks go right then left, vertical ones up then down; farthest first.
            const int firstCount = piece.horizontal ? forward : backward;
            const int secondCount = piece.horizontal ? backward : forward;
            const int step = piece.horizontal ? 1 : -1;
            const auto block = static_cast<std::uint16_t>(i);
            for (int k = firstCount; k >= 1; --k) {
                const State next = cleared | (static_cast<State>(at + step * k) << shift);
                if (InsertLocal(next, table, mask, known)) {
                    nodes_.push_back(Node{next, static_cast<std::uint32_t>(head), block, depth});
                }
            }
            for (int k = secondCount; k >= 1; --k) {
                const State next = cleared | (static_cast<State>(at - step * k) << shift);
                if (InsertLocal(next, table, mask, known)) {
                    nodes_.push_back(Node{next, static_cast<std::uint32_t>(head), block, depth});
                }
            }
        }
    }
    tableCount_ = known;
    result.boardsMet = known;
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
