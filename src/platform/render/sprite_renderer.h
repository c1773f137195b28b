#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pf {

// The order in which world-space renderers were made, the tie-break of equal sorting orders. A
// copy (an Instantiate clone) is a new renderer and comes after every earlier one.
class DrawSequence {
public:
    DrawSequence() : value_(Next()) {}
    DrawSequence(const DrawSequence&) : value_(Next()) {}
    DrawSequence& operator=(const DrawSequence&) { return *this; }
    std::uint64_t value() const { return value_; }

private:
    static std::uint64_t Next();
    std::uint64_t value_;
};

// Draws a named sprite of the sprite registry in world space at the object's transform.
// Drawn back to front by sortingOrder, then by creation order; `size` is the sprite's size in
// world units at scale 1 (a sprite's own size is used when it is zero).
class SpriteRenderer : public Cloneable<SpriteRenderer> {
public:
    std::string sprite;
    int sortingOrder = 0;
    Vector2 size{0, 0};
    bool flipX = false;
    bool flipY = false;

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    std::uint64_t creationOrder() const { return sequence_.value(); }

private:
    Color color_ = Color::White();
    DrawSequence sequence_;
};

// A mesh's sorting order (text meshes and particles in world space share the sprite order).
// Skeletal animations are drawn by the sprite renderer on their object, so a mesh renderer's
// order, when one is enabled on the object, is the order that sprite is drawn at.
class MeshRenderer : public Cloneable<MeshRenderer> {
public:
    int sortingOrder = 0;
    std::uint64_t creationOrder() const { return sequence_.value(); }

private:
    DrawSequence sequence_;
};

}  // namespace pf
