#include "puzzle/fast_solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "puzzle/board_check.h"

namespace pf::puzzle {
namespace {

constexpr int kBitsPerBlock = 3;
constexpr std::uint64_t kPositionMask = (1u << kBitsPerBlock) - 1;
constexpr int kMaxPositions = 8;
// A block has at most six positions (the key block), so at most five other ones to move to.
constexpr int kMaxTargets = 5;
// States use at most 18 * 3 = 54 bits; the table's generation tag sits above them.
constexpr int kTagShift = 56;
constexpr std::uint64_t kStateMask = (std::uint64_t{1} << kTagShift) - 1;
constexpr std::uint64_t kMaxGeneration = 0xFF;
// A new solver starts small, so that one made for a single search (a hint) allocates little;
// a reused one keeps the size its largest search needed.
constexpr int kInitialTableBits = 12;
// At most a quarter full, so that a lookup seldom goes past its first slot.
constexpr std::size_t kLoadDivisor = 4;
// Nodes expanded before their successors are looked up; at most 256, so that a successor's
// place in the batch fits in the top byte of its word.
constexpr std::size_t kBatch = 64;
// Rows come first among the lines of a board's cells, then the columns.
constexpr int kColumnLines = 8;

// Fibonacci hashing: the top bits of the product depend on every bit of the state, and states
// differ only in a few 3-bit fields.
inline std::size_t Slot(std::uint64_t state, int bits) {
    return static_cast<std::size_t>((state * 0x9E3779B97F4A7C15ULL) >> (64 - bits));
}

// Probes from `slot` for a tagged state: true when found; otherwise false with `slot` at the
// first free entry, where it belongs.
inline bool FindOrFree(const std::uint64_t* table, std::size_t mask, std::uint64_t tagged,
                       std::size_t& slot) {
    const std::uint64_t tag = tagged & ~kStateMask;
    while (true) {
        const std::uint64_t entry = table[slot];
        if (entry == tagged) return true;
        if ((entry & ~kStateMask) != tag) return false;
        slot = (slot + 1) & mask;
    }
}

// The moves of a block, in successor order, for each (axis, position, free cells forward and
// backward): along a row rightwards then leftwards, along a column upwards then downwards,
// farthest first each way. Each move is stored as the exclusive-or that turns the block's
// position field into the target's, so a successor is the state xor one shifted word; all six
// words are written whatever the count, so the expansion has no loop whose length the
// processor would have to guess.
constexpr std::size_t kTargetWords = 6;

struct alignas(64) Targets {
    std::uint64_t flip[kTargetWords] = {};
    std::uint64_t count = 0;
};

constexpr std::size_t kTargetCount = 2 * kMaxPositions * kMaxPositions * kMaxPositions;

constexpr std::uint16_t TargetIndex(int axis, int at, int forward, int backward) {
    return static_cast<std::uint16_t>(
        (((axis * kMaxPositions + at) * kMaxPositions + forward) * kMaxPositions) + backward);
}

constexpr std::array<Targets, kTargetCount> MakeTargets() {
    std::array<Targets, kTargetCount> table{};
    for (int axis = 0; axis < 2; ++axis) {
        for (int at = 0; at < kMaxPositions; ++at) {
            for (int forward = 0; forward + at < kMaxPositions; ++forward) {
                for (int backward = 0; backward <= at; ++backward) {
                    if (forward + backward > kMaxTargets) continue;
                    Targets& t = table[TargetIndex(axis, at, forward, backward)];
                    auto add = [&t, at](int p) {
                        t.flip[t.count++] = static_cast<std::uint64_t>(p ^ at);
                    };
                    if (axis == 0) {
                        for (int k = forward; k >= 1; --k) add(at + k);
                        for (int k = backward; k >= 1; --k) add(at - k);
                    } else {
                        for (int k = backward; k >= 1; --k) add(at - k);
                        for (int k = forward; k >= 1; --k) add(at + k);
                    }
                }
            }
        }
    }
    return table;
}

constexpr std::array<Targets, kTargetCount> kTargets = MakeTargets();

// The entry of kTargets for a block, looked up rather than scanned for: for each kind of block,
// each byte of occupied cells on its line and each position. Kinds: along a row or a column,
// length 2 or 3, on a line of 6 cells; and the key block, whose line has 7.
struct Kind {
    int axis;
    int length;
    int extent;
};
constexpr Kind kKinds[] = {{0, 2, 6}, {0, 3, 6}, {1, 2, 6}, {1, 3, 6}, {0, 2, 7}};
constexpr int kKindCount = sizeof kKinds / sizeof kKinds[0];
constexpr std::size_t kLineCases = 256 * kMaxPositions;

constexpr int KindOf(bool horizontal, int length, bool key) {
    return key ? 4 : (horizontal ? 0 : 2) + (length - 2);
}

constexpr std::array<std::uint16_t, kKindCount * kLineCases> MakeMoves() {
    std::array<std::uint16_t, kKindCount * kLineCases> table{};
    for (int kind = 0; kind < kKindCount; ++kind) {
        // Plain names, not a structured binding: clang 14 (the fuzz build) cannot capture one.
        const int axis = kKinds[kind].axis, length = kKinds[kind].length;
        const int extent = kKinds[kind].extent;
        for (int line = 0; line < 256; ++line) {
            auto taken = [line, extent](int cell) { return cell >= extent || (line >> cell) & 1; };
            for (int at = 0; at + length <= extent; ++at) {
                int forward = 0;
                while (!taken(at + length + forward)) ++forward;
                int backward = 0;
                while (at - backward - 1 >= 0 && !taken(at - backward - 1)) ++backward;
                table[static_cast<std::size_t>(kind) * kLineCases +
                      static_cast<std::size_t>(line) * kMaxPositions +
                      static_cast<std::size_t>(at)] = TargetIndex(axis, at, forward, backward);
            }
        }
    }
    return table;
}

constexpr std::array<std::uint16_t, kKindCount* kLineCases> kMoves = MakeMoves();

// Two states at a time; GCC and Clang lower this to SSE2 on x86-64 and to NEON on ARM.
using StatePair = std::uint64_t __attribute__((vector_size(16)));

}  // namespace

void FastSolver::Lines::Flip(const Lines& from, const Lines& to) {
    std::uint64_t words[2];
    std::uint64_t a[2];
    std::uint64_t b[2];
    std::memcpy(words, cells, sizeof words);
    std::memcpy(a, from.cells, sizeof a);
    std::memcpy(b, to.cells, sizeof b);
    words[0] ^= a[0] ^ b[0];
    words[1] ^= a[1] ^ b[1];
    std::memcpy(cells, words, sizeof words);
}

bool FastSolver::Prepare(const Board& initial) {
    if (FindBoardProblem(initial)) return false;
    const std::vector<Block>& blocks = initial.Blocks();
    if (blocks.size() * kBitsPerBlock > kTagShift) return false;
    pieces_.clear();
    cellLines_.assign(blocks.size() * kMaxPositions, Lines{});
    templates_ = blocks;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Block& b = blocks[i];
        const bool horizontal = b.IsHorizontal();
        const bool key = i == Board::KeyIndex;
        const int line = horizontal ? b.Row() : b.Column();
        // The key block may stand one cell past the grid's edge.
        const int extent = (horizontal ? Board::Width : Board::Height) + (key ? 1 : 0);
        pieces_.push_back(
            Piece{static_cast<std::uint32_t>(i * kBitsPerBlock),
                  static_cast<std::uint32_t>(horizontal ? line : kColumnLines + line),
                  static_cast<std::uint32_t>(KindOf(horizontal, b.Length(), key) * kLineCases)});
        for (int p = 0; p + b.Length() <= extent; ++p) {
            Lines& cells = cellLines_[i * kMaxPositions + static_cast<std::size_t>(p)];
            for (int k = 0; k < b.Length(); ++k) {
                const int row = horizontal ? line : p + k;
                const int col = horizontal ? p + k : line;
                cells.cells[row] |= static_cast<std::uint8_t>(1u << col);
                cells.cells[kColumnLines + col] |= static_cast<std::uint8_t>(1u << row);
            }
        }
    }
    // For each block and span of its positions, the other blocks whose line of cells a move
    // across that span passes over: only their moves can depend on it.
    std::uint32_t onLine[16] = {};
    for (std::size_t j = 0; j < blocks.size(); ++j)
        onLine[pieces_[j].line] |= std::uint32_t{1} << j;
    crossed_.assign(blocks.size() * kMaxPositions * kMaxPositions, 0);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Block& b = blocks[i];
        // Lines across this one, one per cell of it; its own line is passed over at any span.
        const std::uint32_t* across = onLine + (b.IsHorizontal() ? kColumnLines : 0);
        const std::uint32_t own = onLine[pieces_[i].line] & ~(std::uint32_t{1} << i);
        const std::size_t extent = static_cast<std::size_t>(kMaxPositions - b.Length());
        for (std::size_t lo = 0; lo <= extent; ++lo) {
            std::uint32_t swept = own;
            for (std::size_t hi = lo; hi <= extent; ++hi) {
                for (int k = 0; k < b.Length(); ++k)
                    swept |= across[hi + static_cast<std::size_t>(k)];
                // Both ways round, so that a move looks its span up without ordering its ends.
                crossed_[(i * kMaxPositions + lo) * kMaxPositions + hi] = swept;
                crossed_[(i * kMaxPositions + hi) * kMaxPositions + lo] = swept;
            }
        }
    }
    allBlocks_ = static_cast<std::uint32_t>((std::uint64_t{1} << blocks.size()) - 1);
    // Expand writes a full set of target words for every block and keeps only the valid ones.
    candidates_.resize(kBatch * blocks.size() * kMaxTargets + kTargetWords);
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
        if (table_.empty()) tableBits_ = kInitialTableBits;
        table_.assign(std::size_t{1} << tableBits_, 0);
        generation_ = 0;
    }
    ++generation_;
    tableLimit_ = table_.size() / kLoadDivisor;
    if (states_.size() < tableLimit_ + 1) {
        states_.resize(tableLimit_ + 1);
        parents_.resize(tableLimit_ + 1);
        occupied_.resize(tableLimit_ + 1);
    }
}

void FastSolver::Grow() {
    std::vector<std::uint64_t> old(table_.size() * 2, 0);
    old.swap(table_);
    ++tableBits_;
    const std::size_t mask = table_.size() - 1;
    for (std::uint64_t entry : old) {
        if ((entry >> kTagShift) != generation_) continue;
        std::size_t slot = Slot(entry & kStateMask, tableBits_);
        while ((table_[slot] >> kTagShift) == generation_) slot = (slot + 1) & mask;
        table_[slot] = entry;
    }
    tableLimit_ = table_.size() / kLoadDivisor;
    states_.resize(tableLimit_ + 1);
    parents_.resize(tableLimit_ + 1);
    occupied_.resize(tableLimit_ + 1);
}

std::size_t FastSolver::Expand(std::size_t index, std::uint64_t batchSlot, std::size_t n) {
    const State state = states_[index];
    std::uint32_t skip = 0;
    Lines cells = occupied_[0];
    if (index != 0) {
        // The node's occupied cells are its parent's with the moved block moved: the block
        // whose field differs between the two states.
        const std::uint32_t parent = parents_[index];
        const State before = states_[parent];
        const auto moved =
            static_cast<std::uint32_t>(std::countr_zero(state ^ before)) / kBitsPerBlock;
        const std::uint32_t shift = moved * kBitsPerBlock;
        const auto was = static_cast<std::uint32_t>((before >> shift) & kPositionMask);
        const auto is = static_cast<std::uint32_t>((state >> shift) & kPositionMask);
        cells = occupied_[parent];
        cells.Flip(cellLines_[moved * kMaxPositions + was], cellLines_[moved * kMaxPositions + is]);
        occupied_[index] = cells;
        // Moving the same block again gives boards the parent met among its own successors
        // (or the parent itself). Moving a block of lower index whose line this move does not
        // pass over gives boards a sibling met: the parent made that move before this one,
        // and the sibling it led to, expanded before this node, then made this node's move.
        // Both kinds are known by now, so they are not generated at all.
        const std::uint32_t passed = crossed_[(moved * kMaxPositions + was) * kMaxPositions + is];
        const std::uint32_t below = (std::uint32_t{1} << moved) - 1;
        skip = (below & ~passed) | (std::uint32_t{1} << moved);
    }
    // Read through a local copy: the candidate stores below cannot alias it, so nothing is
    // loaded twice.
    const Lines lines = cells;
    const Piece* pieces = pieces_.data();
    State* out = candidates_.data();
    const State tagged = state | (batchSlot << kTagShift);
    const StatePair both = {tagged, tagged};
    for (std::uint32_t keep = allBlocks_ & ~skip; keep != 0; keep &= keep - 1) {
        const Piece& piece = pieces[std::countr_zero(keep)];
        const std::uint32_t shift = piece.shift;
        const auto at = static_cast<std::uint32_t>((state >> shift) & kPositionMask);
        const Targets& t =
            kTargets[kMoves[piece.movesBase + lines.cells[piece.line] * kMaxPositions + at]];
        StatePair flip[kTargetWords / 2];
        std::memcpy(flip, t.flip, sizeof flip);
        const std::size_t count = t.count;
        for (std::size_t k = 0; k < kTargetWords / 2; ++k) {
            const StatePair next = both ^ (flip[k] << shift);
            std::memcpy(out + n + 2 * k, &next, sizeof next);
        }
        n += count;
    }
    return n;
}

std::size_t FastSolver::Probe(std::size_t count, std::size_t batchStart, std::size_t tail) {
    const std::uint64_t tag = generation_ << kTagShift;
    std::uint64_t* table = table_.data();
    std::size_t mask = table_.size() - 1;
    int bits = tableBits_;
    std::size_t limit = tableLimit_;
    State* states = states_.data();
    std::uint32_t* parents = parents_.data();
    const State* candidates = candidates_.data();
    for (std::size_t c = 0; c < count; ++c) {
        const std::uint64_t word = candidates[c];
        const State next = word & kStateMask;
        const std::uint64_t tagged = next | tag;
        std::size_t slot = Slot(next, bits);
        if (FindOrFree(table, mask, tagged, slot)) continue;
        table[slot] = tagged;
        states[tail] = next;
        parents[tail] = static_cast<std::uint32_t>(batchStart + (word >> kTagShift));
        ++tail;
        if (tail > limit) {
            Grow();
            table = table_.data();
            mask = table_.size() - 1;
            bits = tableBits_;
            limit = tableLimit_;
            states = states_.data();
            parents = parents_.data();
        }
    }
    return tail;
}

SearchResult FastSolver::Solve(const Board& initial) {
    SearchResult result;
    if (!Prepare(initial)) return result;
    ClearTable();

    // Unlike a search that leaves the start board out of its known set, this one marks it at
    // once. That changes nothing found: the start board is met again among its successors'
    // successors, and expanding it a second time would only yield boards known already.
    const State start = Encode(initial.Blocks());
    table_[Slot(start, tableBits_)] = start | (generation_ << kTagShift);
    states_[0] = start;
    parents_[0] = 0;
    occupied_[0] = Lines{};
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        occupied_[0].Flip(
            Lines{},
            cellLines_[i * kMaxPositions + ((start >> (i * kBitsPerBlock)) & kPositionMask)]);
    }
    std::size_t tail = 1;

    const std::uint32_t keyShift = Board::KeyIndex * kBitsPerBlock;
    constexpr std::size_t kNoGoal = ~std::size_t{0};
    std::size_t goal = kNoGoal;
    std::size_t head = 0;
    while (head < tail && goal == kNoGoal) {
        // Nodes are expanded in batches and their successors then looked up in order: the
        // same order as expanding and looking up node by node, since an expansion does not
        // depend on the known set, but with one long lookup loop instead of many short ones.
        const std::size_t batchStart = head;
        const std::size_t batchEnd = std::min(tail, head + kBatch);
        std::size_t count = 0;
        for (; head < batchEnd; ++head) {
            if (static_cast<int>((states_[head] >> keyShift) & kPositionMask) >=
                Board::SolvedColumn) {
                goal = head;
                break;
            }
            count = Expand(head, head - batchStart, count);
        }
        tail = Probe(count, batchStart, tail);
    }
    result.boardsMet = tail;
    if (goal == kNoGoal) return result;
    const State* states = states_.data();
    const std::uint32_t* parents = parents_.data();

    std::size_t moves = 0;
    for (std::size_t index = goal; index != 0; index = parents[index]) ++moves;
    BoardSolution solution;
    solution.MoveCount = static_cast<int>(moves);
    solution.Moves.resize(moves + 1);
    std::size_t index = goal;
    for (std::size_t k = solution.Moves.size(); k-- > 0;) {
        const int highlight =
            index == 0 ? initial.HighlightIndex()
                       : std::countr_zero(states[index] ^ states[parents[index]]) / kBitsPerBlock;
        solution.Moves[k] = Board(highlight, Decode(states[index]));
        index = parents[index];
    }
    result.solution = std::move(solution);
    return result;
}

}  // namespace pf::puzzle
