#include "platform/render/texture_cache.h"

#include <SDL.h>

#include <vector>

#include "platform/log/log.h"

namespace pf {
namespace {

// Text and resized textures not drawn for this many frames are let go.
constexpr long long kKeepFrames = 120;

// Lets go of every texture of a cache (a map whose values hold a `texture`).
template <class Cache>
void DestroyTextures(Cache& cache) {
    for (auto& [key, entry] : cache) SDL_DestroyTexture(entry.texture.texture);
    cache.clear();
}

// Lets go of the textures of a cache not drawn for kKeepFrames frames up to `frame`.
template <class Cache>
void DropUndrawn(Cache& cache, long long frame) {
    std::erase_if(cache, [frame](const auto& entry) {
        if (frame - entry.second.lastDrawn <= kKeepFrames) return false;
        SDL_DestroyTexture(entry.second.texture.texture);
        return true;
    });
}

}  // namespace

size_t TextureCache::ScaledKeyHash::operator()(const ScaledKey& k) const {
    // Each field mixed in with a multiply and a shift, so keys that differ by a pixel of size
    // land in different buckets.
    std::uint64_t h = k.texture * 0x9e3779b97f4a7c15ULL;
    for (const std::uint32_t v :
         {static_cast<std::uint32_t>(k.x), static_cast<std::uint32_t>(k.y),
          static_cast<std::uint32_t>(k.w), static_cast<std::uint32_t>(k.h),
          static_cast<std::uint32_t>(k.width), static_cast<std::uint32_t>(k.height), k.rgb}) {
        h = (h ^ v) * 0xff51afd7ed558ccdULL;
        h ^= h >> 32;
    }
    return static_cast<size_t>(h);
}

TextureCache::TextureCache(SDL_Renderer* renderer)
    : renderer_(renderer), format_(SDL_PIXELFORMAT_RGBA32) {
    SDL_RendererInfo info;
    if (renderer_ == nullptr || SDL_GetRendererInfo(renderer_, &info) != 0) return;
    prescale_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Textures in the target's own format blit without a conversion per copy.
    bool rgba = false;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        if (info.texture_formats[i] == SDL_PIXELFORMAT_ARGB8888) {
            format_ = SDL_PIXELFORMAT_ARGB8888;
            return;
        }
        rgba = rgba || info.texture_formats[i] == SDL_PIXELFORMAT_RGBA32;
    }
    if (!rgba && info.num_texture_formats > 0) format_ = info.texture_formats[0];
}

TextureCache::~TextureCache() {
    DestroyTextures(sprites_);
    DestroyTextures(texts_);
    DestroyTextures(scaled_);
}

void TextureCache::BeginFrame() {
    ++frame_;
    lastFrameAsked_.swap(thisFrameAsked_);
    thisFrameAsked_.clear();
}

void TextureCache::EndFrame() {
    if (frame_ % 60 != 0) return;
    DropUndrawn(texts_, frame_);
    DropUndrawn(scaled_, frame_);
}

void TextureCache::ForgetTexts() {
    DestroyTextures(texts_);
}

Texture TextureCache::Make(const Image& image) {
    if (image.Empty() || !image.Valid()) return {};
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (texture == nullptr) {
        Log::Warning(std::string("cannot make a texture: ") + SDL_GetError());
        return {};
    }
    const int pitch = image.width * 4;
    if (format_ == SDL_PIXELFORMAT_RGBA32) {
        SDL_UpdateTexture(texture, nullptr, image.pixels.data(), pitch);
    } else {
        std::vector<std::uint8_t> converted(image.pixels.size());
        SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                          pitch, format_, converted.data(), pitch);
        SDL_UpdateTexture(texture, nullptr, converted.data(), pitch);
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return {texture, image.width, image.height, nullptr, nextId_++};
}

const Texture* TextureCache::Sprite(SpriteRegistry& registry, const std::string& name,
                                    SpriteRegistry::Sprite& sprite) {
    const std::optional<SpriteRegistry::Sprite> found = registry.Find(name);
    if (!found || found->image == nullptr) {
        if (missingSprites_.insert(name).second) Log::Warning("no sprite named '" + name + "'");
        return nullptr;
    }
    sprite = *found;
    SpriteEntry& cached = sprites_[name];
    if (cached.texture.texture == nullptr || cached.registry != registry.id() ||
        cached.version != sprite.version) {
        SDL_DestroyTexture(cached.texture.texture);
        cached.texture = Make(*sprite.image);
        // Screen-sized pictures (captures) are drawn whole; their analysis would cost more than
        // it saves.
        const long long pixels = static_cast<long long>(sprite.image->width) * sprite.image->height;
        if (cached.texture.texture != nullptr && pixels <= 1024 * 1024) {
            cached.texture.plain = std::make_shared<const PlainAreas>(*sprite.image);
        }
        cached.registry = registry.id();
        cached.version = sprite.version;
    }
    return cached.texture.texture != nullptr ? &cached.texture : nullptr;
}

}  // namespace pf
