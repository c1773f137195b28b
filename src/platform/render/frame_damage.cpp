#include "platform/render/frame_damage.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <span>

namespace pf {
namespace {

// The most drawings added or removed between two frames that are told apart one by one; beyond
// that everything between the common front and back is damaged.
constexpr int kMostEdits = 128;
// More changed drawings than this are taken as one rectangle round them all before merging.
constexpr size_t kMostRectsToMerge = 64;
// A frame presents at most this many rectangles; beyond that the closest ones are merged.
constexpr size_t kMostRects = 4;
// Damage over this share of the output is drawn as a whole frame: drawing most of it under clips
// costs as much, and the whole frame is presented in one piece.
constexpr double kWholeShare = 0.5;

std::uint64_t FoldIn(std::uint64_t fold, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        fold = (fold ^ ((value >> (8 * i)) & 0xff)) * 0x100000001b3ULL;
    }
    return fold;
}

std::uint64_t FoldIn(std::uint64_t fold, const PixelRect& r) {
    for (const int v : {r.x, r.y, r.w, r.h}) fold = FoldIn(fold, static_cast<std::uint32_t>(v));
    return fold;
}

// The shortest way from `before` to `after` by removing and adding drawings (Myers' difference):
// calls `removed(i)` for each drawing of `before` and `added(j)` for each of `after` that is not
// kept. What is kept keeps its order, so a pixel outside every removed and added drawing is
// covered by the same drawings in the same order in both frames. False, having called nothing,
// when more than kMostEdits are needed.
template <class Removed, class Added>
bool Difference(std::span<const DrawCommand> before, std::span<const DrawCommand> after,
                Removed&& removed, Added&& added) {
    const int n = static_cast<int>(before.size()), m = static_cast<int>(after.size());
    const int most = std::min(n + m, kMostEdits);
    const int offset = most + 1;
    // furthest[k + offset]: how far along `before` the furthest path on diagonal k reached.
    std::vector<int> furthest(static_cast<size_t>(2 * most + 3), 0);
    std::vector<std::vector<int>> trace;
    auto at = [offset](std::vector<int>& v, int k) -> int& {
        return v[static_cast<size_t>(k + offset)];
    };
    for (int d = 0; d <= most; ++d) {
        trace.push_back(furthest);
        for (int k = -d; k <= d; k += 2) {
            int x = (k == -d || (k != d && at(furthest, k - 1) < at(furthest, k + 1)))
                        ? at(furthest, k + 1)
                        : at(furthest, k - 1) + 1;
            int y = x - k;
            while (x < n && y < m &&
                   before[static_cast<size_t>(x)] == after[static_cast<size_t>(y)]) {
                ++x;
                ++y;
            }
            at(furthest, k) = x;
            if (x < n || y < m) continue;
            // Walks the path back from the end, step by step.
            for (int step = d; step > 0; --step) {
                std::vector<int>& v = trace[static_cast<size_t>(step)];
                const int kk = x - y;
                const bool down = kk == -step || (kk != step && at(v, kk - 1) < at(v, kk + 1));
                const int previousK = down ? kk + 1 : kk - 1;
                const int previousX = at(v, previousK), previousY = previousX - previousK;
                // Back past the kept drawings and the step itself: a step down adds a drawing,
                // one to the right removes one.
                x = previousX;
                y = previousY;
                if (down) {
                    added(static_cast<size_t>(previousY));
                } else {
                    removed(static_cast<size_t>(previousX));
                }
            }
            return true;
        }
    }
    return false;
}

// Merges rectangles until no two overlap: a drawing is drawn once per rectangle it touches, so
// an overlap would blend it twice there.
void MergeOverlapping(std::vector<PixelRect>& rects) {
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const PixelRect both = rects[i].Union(rects[j]);
                // Overlapping, or so close that one rectangle round both costs no more pixels.
                if (rects[i].Overlaps(rects[j]) ||
                    both.area() <= rects[i].area() + rects[j].area()) {
                    rects[i] = both;
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
}

// Apart from one another and at most kMostRects, merging the pair whose union adds least.
void Reduce(std::vector<PixelRect>& rects) {
    MergeOverlapping(rects);
    while (rects.size() > kMostRects) {
        size_t bestI = 0, bestJ = 1;
        long long bestGrowth = std::numeric_limits<long long>::max();
        for (size_t i = 0; i < rects.size(); ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const long long growth =
                    rects[i].Union(rects[j]).area() - rects[i].area() - rects[j].area();
                if (growth < bestGrowth) {
                    bestGrowth = growth;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        rects[bestI] = rects[bestI].Union(rects[bestJ]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestJ));
        MergeOverlapping(rects);
    }
}

// Grows the rectangles until every drawing that cannot be drawn in part lies wholly inside one
// of them or outside all.
void KeepWholeDrawingsWhole(std::vector<PixelRect>& rects, const std::vector<DrawCommand>& next) {
    for (bool grown = true; grown;) {
        grown = false;
        for (const DrawCommand& command : next) {
            if (command.partial || command.bounds.empty()) continue;
            for (PixelRect& rect : rects) {
                if (rect.Overlaps(command.bounds) && !rect.Contains(command.bounds)) {
                    rect = rect.Union(command.bounds);
                    grown = true;
                }
            }
        }
        if (grown) Reduce(rects);
    }
}

}  // namespace

bool PixelRect::Contains(const PixelRect& o) const {
    return o.empty() ||
           (!empty() && o.x >= x && o.y >= y && o.x + o.w <= x + w && o.y + o.h <= y + h);
}

PixelRect PixelRect::Intersection(const PixelRect& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect PixelRect::Union(const PixelRect& o) const {
    if (o.empty()) return *this;
    if (empty()) return o;
    const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    const int x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

std::uint64_t FrameCommands::Digest() const {
    std::uint64_t fold = 0xcbf29ce484222325ULL;
    fold = FoldIn(fold, static_cast<std::uint32_t>(width));
    fold = FoldIn(fold, static_cast<std::uint32_t>(height));
    for (const DrawCommand& command : commands) {
        fold = FoldIn(fold, command.look);
        fold = FoldIn(fold, command.bounds);
    }
    return fold;
}

Damage FindDamage(const FrameCommands& shown, const FrameCommands& next) {
    if (shown.width != next.width || shown.height != next.height) return Damage::Whole();
    const std::vector<DrawCommand>& before = shown.commands;
    const std::vector<DrawCommand>& after = next.commands;
    size_t front = 0;
    while (front < before.size() && front < after.size() && before[front] == after[front]) {
        ++front;
    }
    size_t back = 0;
    while (back < before.size() - front && back < after.size() - front &&
           before[before.size() - 1 - back] == after[after.size() - 1 - back]) {
        ++back;
    }
    const size_t beforeEnd = before.size() - back, afterEnd = after.size() - back;

    std::vector<PixelRect> rects;
    auto add = [&](const DrawCommand& command) {
        if (!command.bounds.empty()) rects.push_back(command.bounds);
    };
    const std::span<const DrawCommand> beforeMiddle(before.data() + front, beforeEnd - front);
    const std::span<const DrawCommand> afterMiddle(after.data() + front, afterEnd - front);
    if (!Difference(
            beforeMiddle, afterMiddle, [&](size_t i) { add(beforeMiddle[i]); },
            [&](size_t j) { add(afterMiddle[j]); })) {
        for (const DrawCommand& command : beforeMiddle) add(command);
        for (const DrawCommand& command : afterMiddle) add(command);
    }
    if (rects.empty()) return {};
    if (rects.size() > kMostRectsToMerge) {
        PixelRect all;
        for (const PixelRect& r : rects) all = all.Union(r);
        rects = {all};
    }
    Reduce(rects);
    KeepWholeDrawingsWhole(rects, after);

    long long area = 0;
    for (const PixelRect& r : rects) area += r.area();
    const double screen = static_cast<double>(next.width) * next.height;
    if (static_cast<double>(area) > kWholeShare * screen) return Damage::Whole();
    return {false, std::move(rects)};
}

}  // namespace pf
