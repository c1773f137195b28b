#include "platform/render/frame_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/component_kinds.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/render/font_library.h"
#include "platform/render/frame_damage.h"
#include "platform/render/image_geometry.h"
#include "platform/render/software_pictures.h"
#include "platform/render/sprite_registry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_cache.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/immediate_gui.h"
#include "platform/ui/text.h"

namespace pf {

std::uint64_t DrawSequence::Next() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

namespace {

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

bool Integral(float v) {
    return std::abs(v - std::round(v)) < 1e-3f;
}

// Where a drawing sits on screen: the point it turns about (screen pixels, origin bottom-left)
// and the angle, in degrees counter-clockwise.
struct Placement {
    Vector2 pivot;
    float degrees = 0;
    Vector2 Apply(Vector2 p) const {
        if (degrees == 0) return p;
        const float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
        const Vector2 d = p - pivot;
        return {pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
    }
};

// What an image or a text shows, from the interface kit's components or drawn by the engine
// itself (immediate-mode widgets).
struct ImageLook {
    const std::string* sprite = nullptr;  // the component's own name, not a copy; null for none
    ImageShape shape;
    Color color = Color::White();

    static ImageLook Of(const ui::Image& image) {
        return {&image.sprite,
                {image.type, image.fillMethod, image.fillOrigin, image.fillClockwise,
                 image.preserveAspect, image.fillAmount()},
                Multiply(image.color(), image.tint())};
    }
};

struct TextLook {
    std::string_view text;
    std::string_view font;
    int fontSize = 40;
    ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter;
    float lineSpacing = 1;
    bool wrap = true;
    Color color = Color::White();

    static TextLook Of(const ui::Text& text) {
        return {text.text(),
                text.font,
                text.fontSize,
                text.alignment,
                text.lineSpacing,
                text.wrap,
                Multiply(text.color(), text.tint())};
    }
};

// FNV-1a over the bytes of what a frame submits.
class Fold {
public:
    void Bytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 0x100000001b3ULL;
    }
    template <class T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T> &&
                      std::has_unique_object_representations_v<T>);
        Bytes(&value, sizeof value);
    }
    void Add(float value) { Bytes(&value, sizeof value); }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

void AddRect(Fold& fold, const SDL_FRect& r) {
    fold.Add(r.x);
    fold.Add(r.y);
    fold.Add(r.w);
    fold.Add(r.h);
}

void AddColor(Fold& fold, SDL_Color c) {
    fold.Add(std::array<Uint8, 4>{c.r, c.g, c.b, c.a});
}

int Column(ui::TextAnchor a) {
    return static_cast<int>(a) % 3;
}  // 0 left, 1 centre, 2 right
int Row(ui::TextAnchor a) {
    return static_cast<int>(a) / 3;
}  // 0 upper, 1 middle, 2 lower

// An output rectangle moved to whole pixels by rounding its edges. SDL's software renderer
// truncates a rectangle's corner and its size each on its own, so two parts of a picture that
// meet at a fraction of a pixel (the slices of an image at most sizes) would leave a column of
// what lies behind between them; rounded edges are shared by neighbours. Nothing shrinks below
// one pixel, as SDL keeps a thin filled rectangle too.
SDL_FRect WholePixels(const SDL_FRect& r) {
    const float x0 = std::round(r.x), y0 = std::round(r.y);
    return {x0, y0, std::max(1.0f, std::round(r.x + r.w) - x0),
            std::max(1.0f, std::round(r.y + r.h) - y0)};
}

// A sprite of the world in the order it is drawn.
struct WorldDraw {
    const SpriteRenderer* sprite;
    int order;
    std::uint64_t sequence;
};

}  // namespace

struct FrameRenderer::Impl {
    SDL_Renderer* renderer;
    // A walk of the frame keeps each drawing twice: for comparing frames in `record`, and as
    // what to hand SDL in `ops` (vertices and indices of triangles beside them), so the frame is
    // drawn from them, whole or in part, without walking the scene again.
    struct Op {
        enum class Kind : std::uint8_t { Clear, Fill, Copy, Triangles };
        Kind kind = Kind::Fill;
        SDL_Color color{};
        SDL_Texture* texture = nullptr;
        bool wholeSource = false;  // a copy of the whole texture (a picture at its drawn size)
        SDL_Rect source{};
        SDL_FRect dest{};
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        bool clipped = false;
        PixelRect clip;    // the clip in force (the output when there is none)
        PixelRect bounds;  // where it may change pixels
    };
    FrameCommands* record = nullptr;
    std::vector<Op> ops;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    TextureCache textures;
    long long texturesFrame = -1;  // the engine's frame the textures count as the current one
    std::unique_ptr<FontLibrary> fonts;
    std::string fontsAssets;
    // Kept from frame to frame for their storage: a walk allocates only when a frame grows.
    std::vector<WorldDraw> worldDraws;
    std::vector<ui::CanvasItem> canvasItems;
    std::string textKey;

    // The frame being drawn: output pixels per screen pixel and the screen height.
    float sx = 1, sy = 1;
    float screenHeight = 0;
    // The output, and the part of it the clip in force leaves (the output when there is none).
    PixelRect output;
    PixelRect clipInForce;
    bool clipped = false;

    explicit Impl(SDL_Renderer* r) : renderer(r), textures(r) {}

    // Keeps one drawing: with its look (`look` folded with the clip in force) and where it may
    // change pixels, `extent` within the clip.
    void Submit(Fold& look, const PixelRect& extent, bool partial, Op op) {
        look.Add(clipped);
        look.Add(std::array<int, 4>{clipInForce.x, clipInForce.y, clipInForce.w, clipInForce.h});
        op.clipped = clipped;
        op.clip = clipInForce;
        op.bounds = extent.Intersection(clipInForce);
        record->commands.push_back({look.value(), op.bounds, partial});
        ops.push_back(op);
    }
    // Hands the kept drawings to SDL: all of them, or (under damage) each once per damaged
    // rectangle it touches, with that rectangle as the clip.
    void DrawOps(const Damage& damage);
    void DrawOp(const Op& op, const PixelRect* part);
    // Whether the drawing replaces every pixel of `rect` (within the output) whatever lay there.
    static bool PaintsOver(const Op& op, const PixelRect& rect);

    // What a rectangle of output pixels may touch, widened by a pixel for filtering.
    static PixelRect Extent(const SDL_FRect& r) {
        const int x0 = static_cast<int>(std::floor(r.x)) - 1;
        const int y0 = static_cast<int>(std::floor(r.y)) - 1;
        const int x1 = static_cast<int>(std::ceil(r.x + r.w)) + 1;
        const int y1 = static_cast<int>(std::ceil(r.y + r.h)) + 1;
        return {x0, y0, x1 - x0, y1 - y0};
    }

    SDL_FPoint Out(Vector2 screen) const { return {screen.x * sx, (screenHeight - screen.y) * sy}; }

    // Draws the `source` part of a texture (or a plain colour without one) over `dest`, a
    // rectangle in screen pixels before the placement turns it.
    void DrawRect(const Texture* texture, Source source, const Rect& dest, const Placement& place,
                  Color color, bool flipX = false, bool flipY = false) {
        if (dest.width <= 0 || dest.height <= 0 || color.a <= 0) return;
        const bool wholeTexels = Integral(source.x) && Integral(source.y) &&
                                 Integral(source.width) && Integral(source.height);
        if (texture != nullptr && texture->plain && wholeTexels) {
            const int x0 = static_cast<int>(std::lround(source.x));
            const int y0 = static_cast<int>(std::lround(source.y));
            if (auto plain =
                    texture->plain->Plain(x0, y0, x0 + static_cast<int>(std::lround(source.width)),
                                          y0 + static_cast<int>(std::lround(source.height)))) {
                if (plain->a == 0) return;
                const Color texel{plain->r / 255.0f, plain->g / 255.0f, plain->b / 255.0f,
                                  plain->a / 255.0f};
                DrawRect(nullptr, {}, dest, place, Multiply(texel, color));
                return;
            }
        }
        const SDL_Color c{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
        const bool straight = place.degrees == 0 && !flipX && !flipY;
        if (straight && texture == nullptr) {
            const SDL_FPoint top = Out({dest.x, dest.y + dest.height});
            const SDL_FRect out = WholePixels({top.x, top.y, dest.width * sx, dest.height * sy});
            Fold look;
            look.Add('F');
            AddRect(look, out);
            AddColor(look, c);
            Op op;
            op.kind = Op::Kind::Fill;
            op.color = c;
            op.dest = out;
            Submit(look, Extent(out), true, op);
            return;
        }
        if (straight && wholeTexels) {
            const SDL_Rect src{static_cast<int>(std::lround(source.x)),
                               static_cast<int>(std::lround(source.y)),
                               static_cast<int>(std::lround(source.width)),
                               static_cast<int>(std::lround(source.height))};
            if (src.w <= 0 || src.h <= 0) return;
            const SDL_FPoint top = Out({dest.x, dest.y + dest.height});
            const SDL_FRect out = WholePixels({top.x, top.y, dest.width * sx, dest.height * sy});
            // Copied as it is or from a picture at its drawn size: the same pixels land.
            Fold look;
            look.Add('C');
            look.Add(texture->id);
            look.Add(std::array<int, 4>{src.x, src.y, src.w, src.h});
            AddRect(look, out);
            AddColor(look, c);
            const int width = static_cast<int>(out.w), height = static_cast<int>(out.h);
            const bool tinted = c.r != 255 || c.g != 255 || c.b != 255;
            const bool resized = width != src.w || height != src.h;
            const bool picture = textures.prescale() && texture->plain && width > 0 && height > 0 &&
                                 width * height <= 1024 * 1024 && (resized || tinted);
            // The picture is asked for whether the frame is drawn or only recorded, so a frame
            // that draws only what changed makes the same pictures as one drawn whole.
            const Texture* scaled = nullptr;
            if (picture) {
                const TextureCache::ScaledKey key{
                    texture->id, src.x,
                    src.y,       src.w,
                    src.h,       width,
                    height,      static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b)};
                scaled = textures.Scaled(key, [&] {
                    return Resample(*texture->plain, src.x, src.y, src.w, src.h, width, height,
                                    {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1});
                });
            }
            // Its pixels differ a little from SDL's own stretch, so the copy changes with it.
            look.Add(scaled != nullptr);
            // A copy at its own size lands the same pixels under any clip; SDL's stretch does
            // not.
            const bool partial = !resized || scaled != nullptr;
            Op op;
            op.kind = Op::Kind::Copy;
            op.color = c;
            op.texture = scaled != nullptr ? scaled->texture : texture->texture;
            op.wholeSource = scaled != nullptr;
            op.source = src;
            op.dest = out;
            Submit(look, Extent(out), partial, op);
            return;
        }
        // Turned, mirrored or a fraction of a texel: as two textured triangles.
        float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
        if (texture != nullptr) {
            u0 = source.x / static_cast<float>(texture->width);
            u1 = (source.x + source.width) / static_cast<float>(texture->width);
            v0 = source.y / static_cast<float>(texture->height);
            v1 = (source.y + source.height) / static_cast<float>(texture->height);
        }
        if (flipX) std::swap(u0, u1);
        if (flipY) std::swap(v0, v1);
        const Vector2 corners[4] = {{dest.x, dest.y + dest.height},
                                    {dest.x + dest.width, dest.y + dest.height},
                                    {dest.x + dest.width, dest.y},
                                    {dest.x, dest.y}};
        const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        SDL_Vertex vertices[4];
        for (int i = 0; i < 4; ++i) {
            vertices[i] = {Out(place.Apply(corners[i])), c, uv[i]};
        }
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        DrawGeometry(texture, vertices, 4, indices, 6);
    }

    // Triangles whose vertices carry the colour, so the texture's own modulation is reset.
    void DrawGeometry(const Texture* texture, const SDL_Vertex* points, int vertexCount,
                      const int* corners, int indexCount) {
        Fold look;
        look.Add('G');
        look.Add(texture != nullptr ? texture->id : 0);
        SDL_FPoint low{points[0].position}, high{points[0].position};
        for (int i = 0; i < vertexCount; ++i) {
            const SDL_FPoint p = points[i].position;
            look.Add(p.x);
            look.Add(p.y);
            AddColor(look, points[i].color);
            look.Add(points[i].tex_coord.x);
            look.Add(points[i].tex_coord.y);
            low = {std::min(low.x, p.x), std::min(low.y, p.y)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
        look.Bytes(corners, sizeof(int) * static_cast<size_t>(indexCount));
        // SDL's software renderer draws a pair of triangles that make an upright rectangle as a
        // stretched copy, which a clip changes: triangles are drawn whole or not at all.
        Op op;
        op.kind = Op::Kind::Triangles;
        op.texture = texture != nullptr ? texture->texture : nullptr;
        op.firstVertex = static_cast<int>(vertices.size());
        op.vertexCount = vertexCount;
        op.firstIndex = static_cast<int>(indices.size());
        op.indexCount = indexCount;
        vertices.insert(vertices.end(), points, points + vertexCount);
        indices.insert(indices.end(), corners, corners + indexCount);
        Submit(look, Extent({low.x, low.y, high.x - low.x, high.y - low.y}), false, op);
    }

    // A fan of triangles from the centre of `dest` through `rim` (points on its edge, in order),
    // texture coordinates following the positions.
    void DrawFan(const Texture* texture, Source source, const Rect& dest, const Placement& place,
                 Color color, std::span<const Vector2> rim) {
        if (rim.size() < 2 || dest.width <= 0 || dest.height <= 0 || color.a <= 0) return;
        const SDL_Color c{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
        auto vertex = [&](Vector2 p) {
            SDL_FPoint uv{0, 0};
            if (texture != nullptr) {
                const float fx = (p.x - dest.x) / dest.width;
                const float fy = 1 - (p.y - dest.y) / dest.height;
                uv = {(source.x + fx * source.width) / static_cast<float>(texture->width),
                      (source.y + fy * source.height) / static_cast<float>(texture->height)};
            }
            return SDL_Vertex{Out(place.Apply(p)), c, uv};
        };
        // A fan of an image's fill has at most 8 points on its rim (ImageGeometry).
        std::array<SDL_Vertex, 9> vertices;
        std::array<int, 3 * 7> indices;
        const size_t points = std::min(rim.size(), vertices.size() - 1);
        vertices[0] = vertex(dest.center());
        for (size_t i = 0; i < points; ++i) vertices[i + 1] = vertex(rim[i]);
        int indexCount = 0;
        for (int i = 1; i < static_cast<int>(points); ++i) {
            indices[static_cast<size_t>(indexCount++)] = 0;
            indices[static_cast<size_t>(indexCount++)] = i;
            indices[static_cast<size_t>(indexCount++)] = i + 1;
        }
        DrawGeometry(texture, vertices.data(), static_cast<int>(points + 1), indices.data(),
                     indexCount);
    }

    // The output's scale for this frame; false when there is nothing to draw on.
    bool BeginFrame(Engine& engine, int& outWidth, int& outHeight);
    // Everything of the frame, back to front.
    void Walk(Engine& engine);
    // Walks the frame into `out` and `ops`.
    void Run(Engine& engine, FrameCommands& out);
    void DrawWorld(Engine& engine);
    void DrawCanvas(Engine& engine);
    void DrawImage(SpriteRegistry& registry, const ui::CanvasItem& item, const ImageLook& image);
    void DrawText(Engine& engine, const ui::CanvasItem& item, const TextLook& text);
    void DrawImmediateWidgets(Engine& engine);
    void SetClip(const std::optional<Rect>& clip);
};

FrameRenderer::FrameRenderer(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>(renderer)) {}

FrameRenderer::~FrameRenderer() = default;

namespace {

// The sprites of the world: told apart from the other components once per type a frame.
using WorldKinds = ComponentKinds<MeshRenderer, SpriteRenderer>;

// The object's enabled sprites, then its children's; a mesh renderer's order (its first, when
// enabled) stands for the sprites of its object.
void CollectSprites(const GameObject& object, WorldKinds& kinds, std::vector<WorldDraw>& out) {
    if (!object.activeSelf() || object.destroyPending()) return;
    const MeshRenderer* mesh = nullptr;
    const size_t first = out.size();
    for (const auto& c : object.components()) {
        if (Engine::IsBeingDestroyed(*c)) continue;
        const std::uint32_t kind = kinds.Of(*c);
        if ((kind & WorldKinds::Bit<MeshRenderer>()) != 0 && mesh == nullptr) {
            mesh = static_cast<const MeshRenderer*>(c.get());
        }
        if ((kind & WorldKinds::Bit<SpriteRenderer>()) != 0) {
            const auto* s = static_cast<const SpriteRenderer*>(c.get());
            if (s->enabled() && !s->sprite.empty()) {
                out.push_back({s, s->sortingOrder, s->creationOrder()});
            }
        }
    }
    if (mesh != nullptr && mesh->enabled()) {
        for (size_t i = first; i < out.size(); ++i) {
            out[i].order = mesh->sortingOrder;
            out[i].sequence = mesh->creationOrder();
        }
    }
    for (const Transform* child : object.transform()->children()) {
        CollectSprites(*child->gameObject(), kinds, out);
    }
}

}  // namespace

void FrameRenderer::Impl::DrawWorld(Engine& engine) {
    Camera* camera = Camera::MainOf(engine);
    const Color bg = camera != nullptr ? camera->backgroundColor : Color::Black();
    const SDL_Color background{Channel(bg.r), Channel(bg.g), Channel(bg.b), 255};
    Fold look;
    look.Add('B');
    AddColor(look, background);
    Op op;
    op.kind = Op::Kind::Clear;
    op.color = background;
    Submit(look, output, true, op);
    if (camera == nullptr || camera->orthographicSize <= 0) return;

    std::vector<WorldDraw>& draws = worldDraws;
    draws.clear();
    WorldKinds kinds;
    for (const GameObject* root : engine.roots()) CollectSprites(*root, kinds, draws);
    if (draws.empty()) return;
    std::sort(draws.begin(), draws.end(), [](const WorldDraw& a, const WorldDraw& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    SpriteRegistry& registry = engine.GetSystem<SpriteRegistry>();
    const float pixelsPerUnit = screenHeight / (2 * camera->orthographicSize);
    for (const WorldDraw& draw : draws) {
        const SpriteRenderer& s = *draw.sprite;
        SpriteRegistry::Sprite sprite;
        const Texture* found = textures.Sprite(registry, s.sprite, sprite);
        if (found == nullptr) continue;
        const Texture& texture = *found;
        const Transform* t = s.transform();
        const Vector3 scale = t->lossyScale();
        Vector2 size = s.size;
        if (size.x == 0 || size.y == 0) {
            const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100;
            size = {static_cast<float>(texture.width) / ppu,
                    static_cast<float>(texture.height) / ppu};
        }
        const float w = size.x * std::abs(scale.x) * pixelsPerUnit;
        const float h = size.y * std::abs(scale.y) * pixelsPerUnit;
        const Vector3 centre = camera->WorldToScreenPoint(t->position());
        const Rect dest{centre.x - w / 2, centre.y - h / 2, w, h};
        // Cheap rejection of what lies wholly off screen.
        const float reach = std::max(w, h);
        if (centre.x + reach < 0 || centre.y + reach < 0 ||
            centre.x - reach > static_cast<float>(engine.screenWidth()) ||
            centre.y - reach > screenHeight) {
            continue;
        }
        const Placement place{{centre.x, centre.y}, t->eulerAngles().z};
        DrawRect(&texture,
                 {0, 0, static_cast<float>(texture.width), static_cast<float>(texture.height)},
                 dest, place, s.color(), s.flipX != (scale.x < 0), s.flipY != (scale.y < 0));
    }
}

void FrameRenderer::Impl::SetClip(const std::optional<Rect>& clip) {
    if (!clip) {
        clipInForce = output;
        clipped = false;
        return;
    }
    const SDL_FPoint top = Out({clip->x, clip->y + clip->height});
    const int x0 = static_cast<int>(std::floor(top.x));
    const int y0 = static_cast<int>(std::floor(top.y));
    const int x1 = static_cast<int>(std::ceil(top.x + clip->width * sx));
    const int y1 = static_cast<int>(std::ceil(top.y + clip->height * sy));
    const SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    clipInForce = PixelRect{r.x, r.y, r.w, r.h}.Intersection(output);
    clipped = true;
}

void FrameRenderer::Impl::DrawImage(SpriteRegistry& registry, const ui::CanvasItem& item,
                                    const ImageLook& image) {
    Color color = image.color;
    color.a *= item.alpha;
    if (color.a <= 0) return;
    const Rect& r = item.screenRect;
    const Placement place{{r.x + r.width * item.pivot.x, r.y + r.height * item.pivot.y},
                          item.rotation};

    const Texture* texture = nullptr;
    ImageSprite sprite;
    if (image.sprite != nullptr && !image.sprite->empty()) {
        SpriteRegistry::Sprite found;
        texture = textures.Sprite(registry, *image.sprite, found);
        if (texture == nullptr) return;
        sprite = {static_cast<float>(texture->width), static_cast<float>(texture->height), true,
                  found.border, found.pixelsPerUnit};
    }
    const ImageGeometry geometry = LayOutImage(image.shape, sprite, r, item.pivot, item.scale);
    for (int i = 0; i < geometry.quadCount; ++i) {
        const Quad& quad = geometry.quads[static_cast<size_t>(i)];
        DrawRect(texture, quad.source, quad.dest, place, color);
    }
    if (geometry.rimCount >= 2) {
        DrawFan(texture, {0, 0, sprite.width, sprite.height}, r, place, color,
                {geometry.rim.data(), static_cast<size_t>(geometry.rimCount)});
    }
}

void FrameRenderer::Impl::DrawText(Engine& engine, const ui::CanvasItem& item,
                                   const TextLook& text) {
    if (text.text.empty()) return;
    Color color = text.color;
    color.a *= item.alpha;
    if (color.a <= 0) return;
    const int pixelSize =
        static_cast<int>(std::lround(static_cast<float>(text.fontSize) * item.scale * sy));
    if (pixelSize < 1) return;
    if (!fonts || fontsAssets != engine.assetsPath()) {
        fonts = std::make_unique<FontLibrary>(engine.assetsPath());
        fontsAssets = engine.assetsPath();
        textures.ForgetTexts();
    }
    const Rect& r = item.screenRect;
    TextRequest request;
    request.text = text.text;
    request.font = text.font;
    request.pixelSize = pixelSize;
    request.wrapWidth = text.wrap ? static_cast<int>(std::floor(r.width * sx)) : 0;
    request.lineSpacing = text.lineSpacing;
    const int column = Column(text.alignment);
    request.align = column == 0   ? TextAlign::Left
                    : column == 1 ? TextAlign::Centre
                                  : TextAlign::Right;

    // The layout's numbers go in as their bytes: formatting them would cost more than the
    // lookup. The font's name comes first, the text last, so no two layouts share a key.
    std::string& key = textKey;
    key.assign(request.font);
    key += '\x1f';
    const auto addBytes = [&key](const auto& value) {
        key.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    addBytes(pixelSize);
    addBytes(request.wrapWidth);
    addBytes(request.lineSpacing);
    addBytes(column);
    // A software renderer copies untinted pictures much faster, so there the colour is part of
    // the picture; text colours seldom change.
    const Uint8 rgb[3] = {Channel(color.r), Channel(color.g), Channel(color.b)};
    const bool prescale = textures.prescale();
    key += prescale ? '\x01' : '\x00';
    if (prescale) key.append(reinterpret_cast<const char*>(rgb), sizeof rgb);
    key += '\x1f';
    key += text.text;
    const Texture* picture = textures.Text(key, [&] {
        pf::Image glyphs = fonts->Render(request);
        if (prescale) {
            for (size_t i = 0; i + 3 < glyphs.pixels.size(); i += 4) {
                for (int k = 0; k < 3; ++k) glyphs.pixels[i + k] = rgb[k];
            }
        }
        return glyphs;
    });
    if (picture == nullptr) return;

    // The picture is in output pixels; place it in screen pixels.
    const float w = static_cast<float>(picture->width) / sx;
    const float h = static_cast<float>(picture->height) / sy;
    const int row = Row(text.alignment);
    const float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) / 2 : r.x + r.width - w;
    const float y = row == 0 ? r.y + r.height - h : row == 1 ? r.y + (r.height - h) / 2 : r.y;
    const Placement place{{r.x + r.width * item.pivot.x, r.y + r.height * item.pivot.y},
                          item.rotation};
    const Source whole{0, 0, static_cast<float>(picture->width),
                       static_cast<float>(picture->height)};
    // Whole output pixels keep the glyphs sharp.
    const Rect dest{std::round(x * sx) / sx, std::round(y * sy) / sy, w, h};
    DrawRect(picture, whole, dest, place, prescale ? Color{1, 1, 1, color.a} : color);
}

void FrameRenderer::Impl::DrawCanvas(Engine& engine) {
    ui::CollectCanvasItems(engine, canvasItems);
    const std::vector<ui::CanvasItem>& items = canvasItems;
    SpriteRegistry& registry = engine.GetSystem<SpriteRegistry>();
    std::optional<Rect> clip;
    bool clipSet = false;
    for (const ui::CanvasItem& item : items) {
        if (item.graphic == nullptr || item.alpha <= 0) continue;
        if (item.clip && (item.clip->width <= 0 || item.clip->height <= 0)) continue;
        // What lies wholly outside its mask or the screen is not drawn (nor its sprite painted):
        // the rows of a long scroll view out of sight, say. A turned element may reach further.
        if (item.rotation == 0) {
            const Rect& r = item.screenRect;
            const Rect view = item.clip.value_or(
                Rect{0, 0, static_cast<float>(engine.screenWidth()), screenHeight});
            if (r.x > view.x + view.width || r.x + r.width < view.x || r.y > view.y + view.height ||
                r.y + r.height < view.y) {
                continue;
            }
        }
        if (!clipSet || item.clip != clip) {
            SetClip(item.clip);
            clip = item.clip;
            clipSet = true;
        }
        switch (item.graphic->kind()) {
            case ui::Graphic::Kind::Image:
                DrawImage(registry, item,
                          ImageLook::Of(static_cast<const ui::Image&>(*item.graphic)));
                break;
            case ui::Graphic::Kind::Text:
                DrawText(engine, item, TextLook::Of(static_cast<const ui::Text&>(*item.graphic)));
                break;
        }
    }
    SetClip(std::nullopt);
}

void FrameRenderer::Impl::DrawImmediateWidgets(Engine& engine) {
    auto* gui = engine.FindSystem<ui::ImmediateGui>();
    if (gui == nullptr || gui->widgets().empty()) return;
    SpriteRegistry& registry = engine.GetSystem<SpriteRegistry>();
    const Palette& palette = registry.palette();
    // Sized like the interface kit's widgets: canvas units of the reference resolution.
    const float scale = screenHeight / ui::Canvas::kReferenceResolution.y;
    for (const ui::ImmediateGui::Widget& widget : gui->widgets()) {
        ui::CanvasItem item;
        item.screenRect = widget.rect;
        item.scale = scale;
        ImageLook back;
        static const std::string kButtonSprite = "rounded_rect";
        back.sprite = &kButtonSprite;
        back.shape.type = ui::Image::Type::Sliced;
        back.color =
            widget.pressed ? Multiply(palette.button, {0.78f, 0.78f, 0.78f, 1}) : palette.button;
        DrawImage(registry, item, back);
        TextLook label;
        label.text = widget.label;
        label.fontSize = static_cast<int>(std::min(widget.rect.height * 0.45f / scale, 56.0f));
        label.color = palette.text;
        DrawText(engine, item, label);
    }
}

bool FrameRenderer::Impl::BeginFrame(Engine& engine, int& outWidth, int& outHeight) {
    if (renderer == nullptr || engine.screenWidth() <= 0 || engine.screenHeight() <= 0)
        return false;
    if (SDL_GetRendererOutputSize(renderer, &outWidth, &outHeight) != 0 || outWidth <= 0 ||
        outHeight <= 0) {
        return false;
    }
    sx = static_cast<float>(outWidth) / static_cast<float>(engine.screenWidth());
    sy = static_cast<float>(outHeight) / static_cast<float>(engine.screenHeight());
    screenHeight = static_cast<float>(engine.screenHeight());
    return true;
}

void FrameRenderer::Impl::Walk(Engine& engine) {
    DrawWorld(engine);
    DrawCanvas(engine);
    DrawImmediateWidgets(engine);
}

void FrameRenderer::Impl::Run(Engine& engine, FrameCommands& out) {
    out = {};
    ops.clear();
    vertices.clear();
    indices.clear();
    int outWidth = 0, outHeight = 0;
    if (!BeginFrame(engine, outWidth, outHeight)) return;
    out.width = outWidth;
    out.height = outHeight;
    // A frame has about as many drawings as the one before: one allocation, not a doubling run.
    out.commands.reserve(ops.capacity());
    output = {0, 0, outWidth, outHeight};
    clipInForce = output;
    clipped = false;
    // The textures count the engine's frames: recording a frame and drawing it count once.
    if (engine.frameCount() != texturesFrame) {
        texturesFrame = engine.frameCount();
        textures.BeginFrame();
    }
    record = &out;
    struct Reset {
        Impl& impl;
        ~Reset() { impl.record = nullptr; }
    } reset{*this};
    try {
        Walk(engine);
    } catch (...) {
        // Half a frame is not drawn.
        ops.clear();
        throw;
    }
    textures.EndFrame();
}

void FrameRenderer::Impl::DrawOp(const Op& op, const PixelRect* part) {
    switch (op.kind) {
        case Op::Kind::Clear:
            SDL_SetRenderDrawColor(renderer, op.color.r, op.color.g, op.color.b, 255);
            if (part == nullptr) {
                SDL_RenderClear(renderer);
            } else {
                // A clear would ignore the clip.
                const SDL_Rect r{part->x, part->y, part->w, part->h};
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
                SDL_RenderFillRect(renderer, &r);
            }
            return;
        case Op::Kind::Fill:
            SDL_SetRenderDrawBlendMode(
                renderer, op.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, op.color.r, op.color.g, op.color.b, op.color.a);
            SDL_RenderFillRectF(renderer, &op.dest);
            return;
        case Op::Kind::Copy:
            if (op.wholeSource) {
                SDL_SetTextureAlphaMod(op.texture, op.color.a);
                SDL_RenderCopyF(renderer, op.texture, nullptr, &op.dest);
            } else {
                SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
                SDL_SetTextureAlphaMod(op.texture, op.color.a);
                SDL_RenderCopyF(renderer, op.texture, &op.source, &op.dest);
            }
            return;
        case Op::Kind::Triangles:
            // The vertices carry the colour, so the texture's own modulation is reset.
            if (op.texture != nullptr) {
                SDL_SetTextureColorMod(op.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(op.texture, 255);
            }
            SDL_RenderGeometry(renderer, op.texture, vertices.data() + op.firstVertex,
                               op.vertexCount, indices.data() + op.firstIndex, op.indexCount);
            return;
    }
}

bool FrameRenderer::Impl::PaintsOver(const Op& op, const PixelRect& rect) {
    switch (op.kind) {
        case Op::Kind::Clear:
            return op.clip.Contains(rect);
        case Op::Kind::Fill: {
            // An opaque fill replaces the pixels of its rectangle, which has whole-pixel edges.
            if (op.color.a != 255) return false;
            const PixelRect filled{static_cast<int>(op.dest.x), static_cast<int>(op.dest.y),
                                   static_cast<int>(op.dest.w), static_cast<int>(op.dest.h)};
            return filled.Intersection(op.clip).Contains(rect);
        }
        case Op::Kind::Copy:
        case Op::Kind::Triangles:
            return false;
    }
    return false;
}

void FrameRenderer::Impl::DrawOps(const Damage& damage) {
    if (damage.none()) return;
    SDL_RenderSetClipRect(renderer, nullptr);
    if (damage.whole) {
        bool clipSet = false;
        PixelRect clipNow;
        for (const Op& op : ops) {
            if (op.clipped != clipSet || (op.clipped && !(op.clip == clipNow))) {
                const SDL_Rect r{op.clip.x, op.clip.y, op.clip.w, op.clip.h};
                SDL_RenderSetClipRect(renderer, op.clipped ? &r : nullptr);
                clipSet = op.clipped;
                clipNow = op.clip;
            }
            DrawOp(op, nullptr);
        }
    } else {
        // Rectangle by rectangle, which apart from one another gives the same pixels as drawing
        // by drawing, with fewer changes of clip. What lies under the last drawing that paints
        // the whole rectangle opaquely is not drawn there at all.
        for (const PixelRect& rect : damage.rects) {
            size_t first = 0;
            for (size_t i = ops.size(); i-- > 0;) {
                if (PaintsOver(ops[i], rect)) {
                    first = i;
                    break;
                }
            }
            for (size_t i = first; i < ops.size(); ++i) {
                const Op& op = ops[i];
                if (!rect.Overlaps(op.bounds)) continue;
                const PixelRect part = rect.Intersection(op.clip);
                const SDL_Rect r{part.x, part.y, part.w, part.h};
                SDL_RenderSetClipRect(renderer, &r);
                DrawOp(op, &part);
            }
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

std::uint64_t FrameRenderer::Draw(Engine& engine) {
    const FrameCommands commands = Record(engine);
    DrawRecorded(Damage::Whole());
    return commands.Digest();
}

FrameCommands FrameRenderer::Draw(Engine& engine, const Damage& damage) {
    FrameCommands commands = Record(engine);
    DrawRecorded(damage);
    return commands;
}

FrameCommands FrameRenderer::Record(Engine& engine) {
    FrameCommands commands;
    impl_->Run(engine, commands);
    return commands;
}

void FrameRenderer::DrawRecorded(const Damage& damage) {
    impl_->DrawOps(damage);
}

std::uint64_t FrameRenderer::Digest(Engine& engine) {
    return Record(engine).Digest();
}

}  // namespace pf
