#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/software_pictures.h"
#include "platform/render/sprite_registry.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace pf {

// A texture of the renderer with what drawing needs to know of it.
struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::shared_ptr<const PlainAreas> plain;  // sprites only: their one-colour parts
    std::uint64_t id = 0;                     // never reused, unlike the SDL texture's address
};

// The textures one renderer draws with, made on first use and kept until the renderer goes:
// sprites by name and registry version (a new palette or picture renews them), texts by their
// layout, and, with a software renderer, pictures of sprites at the size and tint they are drawn
// at. Texts and those pictures not drawn for a while are let go.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // A software renderer copies pictures kept at their drawn size and tint several times faster
    // than it scales or tints them; a GPU does both for nothing, so only then are they kept.
    bool prescale() const { return prescale_; }

    // Counts a frame (the frame renderer counts the engine's, however often it walks one);
    // every second, lets go of what was not drawn for two seconds.
    void BeginFrame();
    void EndFrame();

    // The sprite's texture (made again when the registry's picture of that name changed) and
    // the registry's record of it; null, with one warning per name, for an unknown sprite.
    const Texture* Sprite(SpriteRegistry& registry, const std::string& name,
                          SpriteRegistry::Sprite& sprite);

    // The text picture kept under `key`, made by `render()` (a pf::Image) the first time.
    template <class Picture>
    const Texture* Text(const std::string& key, Picture&& render) {
        Entry& cached = texts_[key];
        if (cached.texture.texture == nullptr && cached.lastDrawn == 0) {
            cached.texture = Make(render());
        }
        cached.lastDrawn = frame_;
        return cached.texture.texture != nullptr ? &cached.texture : nullptr;
    }
    // Every text picture goes (the fonts changed).
    void ForgetTexts();

    // A part of a sprite's texture resampled to a size and tinted.
    struct ScaledKey {
        std::uint64_t texture;
        int x, y, w, h, width, height;
        std::uint32_t rgb;
        bool operator==(const ScaledKey&) const = default;
    };
    // The picture for `key`, made by `make()` only once it was asked for in two frames: a size
    // or tint that changes every frame (a tween, a turning fill) is cheaper drawn as it is.
    // Null while there is none.
    // A frame asks for the same pictures in the same order as the frame before, so each
    // question is first put to the answer of the same question of that frame, without hashing.
    template <class Picture>
    const Texture* Scaled(const ScaledKey& key, Picture&& make) {
        const size_t asked = thisFrameAsked_.size();
        Scaled_* found = asked < lastFrameAsked_.size() && lastFrameAsked_[asked]->key == key
                             ? lastFrameAsked_[asked]
                             : nullptr;
        if (found == nullptr) {
            found = &scaled_[key];
            found->key = key;
        }
        if (asked < kMostAskedAFrame) thisFrameAsked_.push_back(found);
        Scaled_& entry = *found;
        const bool steady = entry.lastDrawn != 0 && entry.lastDrawn != frame_;
        if (entry.texture.texture == nullptr && steady && !entry.failed) {
            entry.texture = Make(make());
            entry.failed = entry.texture.texture == nullptr;
        }
        entry.lastDrawn = frame_;
        return entry.texture.texture != nullptr ? &entry.texture : nullptr;
    }

private:
    struct SpriteEntry {
        Texture texture;
        std::uint64_t registry = 0;
        std::uint64_t version = 0;
    };
    struct Entry {
        Texture texture;
        long long lastDrawn = 0;
    };
    struct Scaled_ {
        ScaledKey key{};
        Texture texture;
        long long lastDrawn = 0;
        bool failed = false;
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const;
    };

    Texture Make(const Image& image);

    SDL_Renderer* renderer_;
    std::uint32_t format_;
    bool prescale_ = false;
    long long frame_ = 0;
    std::unordered_map<std::string, SpriteEntry> sprites_;
    std::unordered_map<std::string, Entry> texts_;
    std::unordered_map<ScaledKey, Scaled_, ScaledKeyHash> scaled_;
    // The pictures the frame before and this one asked for, in order. Those of the frame before
    // were drawn then, so none of them has been let go.
    static constexpr size_t kMostAskedAFrame = 4096;
    std::vector<Scaled_*> lastFrameAsked_, thisFrameAsked_;
    std::set<std::string> missingSprites_;
    std::uint64_t nextId_ = 1;
};

}  // namespace pf
