#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/image/image.h"
#include "platform/render/palette.h"
#include "platform/render/sprite_painter.h"

namespace pf {

class Engine;

// Edges of a sprite, in its pixels, that keep their size when a sliced image stretches it.
struct SpriteBorder {
    int left = 0, bottom = 0, right = 0, top = 0;
    bool empty() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

// Paints a sprite with the palette in force.
using SpritePaint = std::function<void(paint::Painter&, const Palette&)>;

// A drawn sprite: its size in pixels and the code that paints it.
struct SpriteDefinition {
    int width = 128;
    int height = 128;
    SpritePaint paint;
    SpriteBorder border;
    float pixelsPerUnit = 100;
};

// The named sprites of one engine. Drawn sprites are painted on first use and kept; a PNG file
// assets/Sprites/<name>.png, when present, replaces the drawing of that name. Games define their
// own sprites and palette at start; pictures made at run time (downloads, screen captures) are
// added as ready images. Each change of a name raises its version, so drawing caches renew.
class SpriteRegistry : public EngineSystem {
public:
    struct Sprite {
        const Image* image = nullptr;
        SpriteBorder border;
        float pixelsPerUnit = 100;
        std::uint64_t version = 0;
    };

    explicit SpriteRegistry(Engine& engine);

    void Define(const std::string& name, SpriteDefinition definition);
    // A drawn sprite of `width` x `height` pixels at the usual 100 pixels a unit.
    void DefineDrawn(const std::string& name, SpritePaint paint, int width = 128, int height = 128,
                     SpriteBorder border = {});
    void DefineImage(const std::string& name, Image image, SpriteBorder border = {},
                     float pixelsPerUnit = 100);
    bool Remove(const std::string& name);
    // Repaints every drawn sprite with the new colours.
    void SetPalette(const Palette& palette);
    const Palette& palette() const { return palette_; }

    bool Has(const std::string& name) const { return entries_.count(name) != 0; }
    std::vector<std::string> Names() const;
    // The sprite, painted or loaded now if needed; none for an unknown name.
    std::optional<Sprite> Find(const std::string& name);
    // Distinguishes registries of different engines in caches that outlive one.
    std::uint64_t id() const { return id_; }

private:
    struct Entry {
        std::optional<SpriteDefinition> definition;  // none: a ready image
        std::optional<Image> image;
        SpriteBorder border;
        float pixelsPerUnit = 100;
        std::uint64_t version = 0;
        bool overrideChecked = false;
    };
    std::optional<Image> LoadOverride(const std::string& name) const;

    Engine& engine_;
    Palette palette_;
    std::map<std::string, Entry> entries_;
    std::uint64_t id_;
    std::uint64_t nextVersion_ = 1;
};

// Registers the engine's built-in sprites (shapes, dice faces, icons, puzzle pieces).
void DefineBuiltinSprites(SpriteRegistry& registry);

}  // namespace pf
