#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pf {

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

private:
    Color color_ = Color::White();
};

// A mesh's sorting order (text meshes and particles in world space share the sprite order).
class MeshRenderer : public Cloneable<MeshRenderer> {
public:
    int sortingOrder = 0;
};

}  // namespace pf
