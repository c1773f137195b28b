/*
 * Keeps named sprites and produces their pictures on request. Defining a drawn sprite stores only
 * its recipe; the first Find looks for a PNG to use instead, or else runs the paint function with
 * the current palette, and keeps the result. A new palette drops the pictures of drawn sprites, so
 * the next Find makes them again, while ready images stay as they are.
 */
#include "platform/render/sprite_registry.h"

#include <atomic>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/app/resources.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/render/asset_name.h"

namespace pf {
namespace {

std::uint64_t NextRegistryId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

}  // namespace

SpriteRegistry::SpriteRegistry(Engine& engine) : engine_(engine), id_(NextRegistryId()) {
    DefineBuiltinSprites(*this);
}

void SpriteRegistry::Define(const std::string& name, SpriteDefinition definition) {
    Entry entry;
    entry.border = definition.border;
    entry.pixelsPerUnit = definition.pixelsPerUnit;
    entry.definition = std::move(definition);
    // One counter serves all names, so a name removed and defined again cannot return with a
    // version that a cache has already seen.
    entry.version = nextVersion_++;
    entries_[name] = std::move(entry);
}

void SpriteRegistry::DefineDrawn(const std::string& name, SpritePaint paint, int width, int height,
                                 SpriteBorder border) {
    SpriteDefinition definition;
    definition.width = width;
    definition.height = height;
    definition.paint = std::move(paint);
    definition.border = border;
    Define(name, std::move(definition));
}

void SpriteRegistry::DefineImage(const std::string& name, Image image, SpriteBorder border,
                                 float pixelsPerUnit) {
    Entry entry;
    entry.image = std::move(image);
    entry.border = border;
    entry.pixelsPerUnit = pixelsPerUnit;
    entry.version = nextVersion_++;
    entry.overrideChecked = true;
    entries_[name] = std::move(entry);
}

bool SpriteRegistry::Remove(const std::string& name) {
    return entries_.erase(name) != 0;
}

void SpriteRegistry::SetPalette(const Palette& palette) {
    palette_ = palette;
    for (auto& [name, entry] : entries_) {
        if (!entry.definition) continue;
        entry.image.reset();
        entry.overrideChecked = false;
        entry.version = nextVersion_++;
    }
}

std::vector<std::string> SpriteRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries_) names.push_back(name);
    return names;
}

std::optional<Image> SpriteRegistry::LoadOverride(const std::string& name) const {
    if (!IsPlainAssetName(name)) return std::nullopt;
    const std::string path = engine_.assetsPath() + "/Sprites/" + name + ".png";
    std::string reason;
    const std::optional<std::string> bytes = ReadRegularFile(path, kMaxResourceBytes, &reason);
    if (!bytes) {
        // A missing file is the usual case: the sprite is drawn. Anything else there is refused.
        std::error_code error;
        // symlink_status does not follow a link, so a link to nowhere counts as present and is
        // reported.
        if (std::filesystem::symlink_status(path, error).type() !=
            std::filesystem::file_type::not_found) {
            Log::Warning("sprite file " + path + " cannot be used (" + reason + "); drawing '" +
                         name + "'");
        }
        return std::nullopt;
    }
    auto image = DecodeImage(*bytes);
    if (!image) Log::Warning("sprite file " + path + " is not a picture; drawing '" + name + "'");
    return image;
}

std::optional<SpriteRegistry::Sprite> SpriteRegistry::Find(const std::string& name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) return std::nullopt;
    Entry& entry = it->second;
    if (!entry.image && !entry.overrideChecked) {
        // Set before loading, so a missing or unusable file is tried once and not at every Find;
        // SetPalette clears it.
        entry.overrideChecked = true;
        entry.image = LoadOverride(name);
    }
    if (!entry.image && entry.definition) {
        const SpriteDefinition& d = *entry.definition;
        paint::Painter painter(d.width, d.height);
        // The paint function must not define or remove its own sprite, since it runs from the very
        // entry that would be replaced.
        if (d.paint) d.paint(painter, palette_);
        entry.image = painter.Take();
    }
    if (!entry.image) return std::nullopt;
    // The pointer refers into the entry and holds until the name is redefined or removed or the
    // palette changes; adding other names does not move map entries. A PNG replaces only the
    // pixels: border and pixelsPerUnit remain the definition's.
    return Sprite{&*entry.image, entry.border, entry.pixelsPerUnit, entry.version};
}

}  // namespace pf
