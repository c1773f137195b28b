#pragma once

#include <cstdint>
#include <vector>

namespace pf {

// A rectangle of output pixels, origin at the top left, y downwards (as SDL's renderers count).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(w) * h; }
    bool Contains(const PixelRect& other) const;
    bool Overlaps(const PixelRect& other) const { return !Intersection(other).empty(); }
    PixelRect Intersection(const PixelRect& other) const;
    // The smallest rectangle holding both; an empty one adds nothing.
    PixelRect Union(const PixelRect& other) const;
    bool operator==(const PixelRect&) const = default;
};

// One drawing a frame hands the renderer, as far as comparing frames needs it.
struct DrawCommand {
    // Everything that decides its pixels (kind, texture, rectangles, colours, vertices, the clip
    // in force), folded into one number.
    std::uint64_t look = 0;
    // The pixels it may change: its extent widened by a pixel for filtering, within its clip and
    // the output.
    PixelRect bounds;
    // Whether drawing only a part of it (under a tighter clip) lands the same pixels as drawing
    // it whole. A scaled copy does not: SDL's software renderer samples a clipped stretch from a
    // rounded source, so such a command is drawn whole or not at all.
    bool partial = true;
    bool operator==(const DrawCommand& other) const {
        return look == other.look && bounds == other.bounds;
    }
};

// A frame's drawings in order, back to front, on an output of its size.
struct FrameCommands {
    int width = 0, height = 0;
    std::vector<DrawCommand> commands;

    // The whole list folded into one number: equal frames have equal digests.
    std::uint64_t Digest() const;
};

// What must be drawn again to turn the frame on screen into the next one.
struct Damage {
    bool whole = false;            // everything
    std::vector<PixelRect> rects;  // else these, apart from one another; none: nothing changed

    bool none() const { return !whole && rects.empty(); }
    static Damage Whole() { return {true, {}}; }
};

// The parts of the output where `next` may differ from `shown`. Both lists are walked from the
// front and from the back past what they have in common; what lies between differs, in either
// list. Within the middles, the shortest way from one to the other by removing and adding drawings
// picks out the drawings that changed, so an animation that changes a few drawings and keeps the
// rest in order damages only those few, and a drawing that changed its place among the others is
// removed and added, so damaged too; past a limit of such changes the whole middles are damaged.
// The rectangles are merged into a few, grown so that every drawing that cannot be drawn in part
// lies wholly inside or wholly outside them, and give way to the whole output when they cover
// most of it or the outputs differ in size.
Damage FindDamage(const FrameCommands& shown, const FrameCommands& next);

}  // namespace pf
