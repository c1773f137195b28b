/*
 * Shows the engine's widgets, sprites and sounds on one screen so they can be looked at and tried.
 * The scene builder registers both games' looks, creates the controller and canvas, and then runs
 * the helpers, which build the panels and store references and counts in the controller. From then
 * on the controller animates the fills, handles clicks and reports its state to the inspector. The
 * order matters: the sprite list is read from the registry, so the looks must be registered first,
 * and the helpers need an existing controller.
 */
#include "scenes/gallery_scene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "merge/look/merge_look.h"
#include "platform/audio/audio_system.h"
#include "platform/core/bind.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/inspector.h"
#include "platform/log/log.h"
#include "platform/render/sprite_registry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/immediate_gui.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_builder.h"
#include "puzzle/look/puzzle_look.h"

namespace pf {
namespace {

using ui::Layout;

// A line in each of the app's languages, to see that the font covers them all.
constexpr const char* kLanguageSamples[] = {
    "English: Merge the dice!",       "简体中文：合并骰子，拿到七点！",
    "日本語：サイコロを合わせよう！", "Русский: Соединяйте кубики!",
    "Indonesia: Gabungkan dadu!",     "Português: Junte os dados!",
};

// The gallery's state, shown by `dump` under "gallery"; the fills turn so their look is seen.
class GalleryController : public Component {
public:
    Ref<ui::Text> clicksLabel;
    Ref<ui::Toggle> toggle;
    // The position in this list sets each image's phase in the animation, so the order of adding
    // matters.
    std::vector<Ref<ui::Image>> fills;
    int clicks = 0;
    int immediateClicks = 0;
    int spriteCount = 0;
    int soundCount = 0;
    std::string lastSound;
    InspectorSection section;

    void Awake() override {
        // The values are read when the section is asked for, not when it is made, so the counts
        // set later by the helpers appear too. A missing toggle reads as off.
        section = InspectorSection("gallery", [this] {
            const ui::Toggle* t = toggle.get();
            return nlohmann::json{{"clicks", clicks},
                                  {"immediateClicks", immediateClicks},
                                  {"toggle", t != nullptr && t->isOn()},
                                  {"sprites", spriteCount},
                                  {"sounds", soundCount},
                                  {"lastSound", lastSound}};
        });
    }

    void Click() {
        ++clicks;
        // The count and the log line go on even when the label is gone.
        if (ui::Text* label = clicksLabel.get())
            label->SetText("Clicked " + std::to_string(clicks));
        Log::Info("Gallery: button clicked " + std::to_string(clicks));
    }

    // The name is recorded before the play request, so lastSound tells what was asked for, not
    // what was heard.
    void PlaySound(const std::string& name) {
        lastSound = name;
        gameObject()->engine().GetSystem<AudioSystem>().Play(name, 1, 1, false, nullptr);
        Log::Info("Gallery: playing " + name);
    }

    void Update() override {
        const float t = Time::time();
        for (size_t i = 0; i < fills.size(); ++i) {
            if (ui::Image* fill = fills[i].get()) {
                // One turn takes 5 seconds, as time is multiplied by 0.2, and neighbours are a
                // quarter turn apart. At time 0 the three fills stand at 0.15, 0.3625 and 0.575.
                // The 0.15 base keeps them from vanishing, and the wrap drops them from nearly 1
                // back to it.
                fill->SetFillAmount(
                    0.15f + 0.85f * std::fmod(t * 0.2f + 0.25f * static_cast<float>(i), 1.0f));
            }
        }
        // The immediate-mode button sits in the title bar, in screen pixels.
        const float scale =
            static_cast<float>(Screen::height()) / ui::Canvas::kReferenceResolution.y;
        // The scale turns reference units into pixels by height. Starting 300 from the right with
        // a width of 280 leaves a margin of 20, and 110 against a height of 90 leaves the same at
        // the top. On a screen of half the reference height the button is 140 by 45 pixels.
        const Rect rect{static_cast<float>(Screen::width()) - 300 * scale,
                        static_cast<float>(Screen::height()) - 110 * scale, 280 * scale,
                        90 * scale};
        // An immediate-mode button has no object of its own: it exists because this call is made
        // again each frame, and the call itself returns the click.
        if (ui::GuiButton(rect, "Immediate")) {
            ++immediateClicks;
            Log::Info("Gallery: immediate button clicked " + std::to_string(immediateClicks));
        }
        if (Input::GetKeyDown(KeyCode::Escape)) SceneManager::LoadScene(0);
    }
};

// The top argument is a positive distance down from the parent's upper edge and is negated for the
// layout, so 230 becomes an offset of -230.
ui::Text* Heading(Transform* parent, const std::string& text, float top) {
    return ui::AddLabel(parent, "Heading", Layout::At({0, 1}, {700, 50}, {30, -top}), text, 36,
                        Color::Hex(0xa9b4c2), ui::TextAnchor::MiddleLeft);
}

// Fills in the controller's label, toggle and fill references as it goes. Positions are fixed
// offsets from the panel's top left corner, so moving one row means checking the rows below it.
void AddWidgets(Transform* canvas, GalleryController& gallery, const Palette& look) {
    GameObject* panel =
        ui::AddPanel(canvas, "Widgets", Layout::At({0.5f, 1}, {1040, 700}, {0, -130}), look.panel);
    Transform* p = panel->transform();
    Heading(p, "Widgets", 10);

    // Buttons: one that counts, one that cannot be used, and a toggle.
    ui::AddButton(p, "Button", Layout::At({0, 1}, {300, 100}, {30, -70}), "Button",
                  BindRef(&gallery, &GalleryController::Click), look.button);
    gallery.clicksLabel = ui::AddLabel(p, "Clicks", Layout::At({0, 1}, {300, 40}, {30, -175}),
                                       "Clicked 0", 30, look.textDim);
    ui::Button* disabled = ui::AddButton(
        p, "Disabled", Layout::At({0, 1}, {300, 100}, {360, -70}), "Disabled",
        [] { Log::Warning("Gallery: a disabled button was used"); }, look.buttonAlt);
    // The handler above logs a warning so that a click getting through to a disabled button would
    // be noticed.
    disabled->SetInteractable(false);
    gallery.toggle =
        ui::AddToggle(p, "Toggle", Layout::At({0, 1}, {320, 80}, {690, -80}), "Toggle", true);

    // Images: a sliced panel, fills of each kind, a faded group and a tinted icon.
    Heading(p, "Images", 230);
    ui::Image* sliced = ui::AddImage(p, "Sliced", Layout::At({0, 1}, {220, 140}, {30, -290}),
                                     "rounded_rect", look.panelLight);
    sliced->type = ui::Image::Type::Sliced;
    struct FillKind {
        const char* name;
        const char* sprite;
        ui::Image::FillMethod method;
    };
    // The horizontal and vertical kinds fill a plain sprite, while the radial one uses a ring.
    const FillKind kinds[] = {{"FillHorizontal", "white", ui::Image::FillMethod::Horizontal},
                              {"FillVertical", "white", ui::Image::FillMethod::Vertical},
                              {"FillRadial", "ring", ui::Image::FillMethod::Radial360}};
    float x = 280;
    for (const FillKind& kind : kinds) {
        // The faint copy takes the same rectangle and is added before the fill, so the unfilled
        // part remains visible as a track behind it.
        ui::AddImage(p, std::string(kind.name) + "Back", Layout::At({0, 1}, {140, 140}, {x, -290}),
                     kind.sprite, Color::Hex(0xffffff, 0.15f));
        ui::Image* fill = ui::AddImage(p, kind.name, Layout::At({0, 1}, {140, 140}, {x, -290}),
                                       kind.sprite, look.gold);
        fill->type = ui::Image::Type::Filled;
        fill->fillMethod = kind.method;
        fill->SetFillAmount(0.6f);
        // Registers the image for the animation in Update, which soon replaces the starting amount
        // of 0.6.
        gallery.fills.push_back(fill);
        // The fills land at 280, 450 and 620. The next step would be 790, which is the fixed
        // position of the faded group below, so a fourth kind would cover it.
        x += 170;
    }
    GameObject* faded = ui::AddElement(p, "Faded", Layout::At({0, 1}, {220, 140}, {790, -290}));
    // The alpha is set on the parent's group, while the picture and text below keep their full
    // colours, so the fading seen comes from the group.
    faded->AddComponent<ui::CanvasGroup>()->alpha = 0.45f;
    ui::AddImage(faded->transform(), "Back", Layout::Stretch(), "rounded_rect", look.danger)->type =
        ui::Image::Type::Sliced;
    ui::AddLabel(faded->transform(), "Text", Layout::Stretch(), "Faded", 36, look.text);

    // Texts: every language, left aligned, wrapping in their column.
    Heading(p, "Texts", 450);
    for (size_t i = 0; i < std::size(kLanguageSamples); ++i) {
        // Two columns, filled row by row: sample 3 is column 1, row 1, at 530 across and 570 down.
        // Six samples end 690 down, just inside the 700 high panel, so another row would need a
        // taller one.
        const float col = static_cast<float>(i % 2), row = static_cast<float>(i / 2);
        ui::AddLabel(p, "Text" + std::to_string(i),
                     Layout::At({0, 1}, {490, 60}, {30 + col * 500, -510 - row * 60}),
                     kLanguageSamples[i], 30, look.text, ui::TextAnchor::MiddleLeft);
    }
}

// Three pictures across the strip between the widgets and the sprites: the later, lower ones
// show that sorting order comes first and creation order breaks ties.
void AddWorldSprites(Engine& engine) {
    GameObject* heading = engine.CreateObject("World");
    heading->transform()->SetPosition({0, 0.2f, 0});
    struct Picture {
        const char* sprite;
        float x;
        int order;
    };
    // The star is created first yet has the highest order, so it is drawn over the coin. The coin
    // and gift share order 1, so the later gift lies on top. At 0.6 apart and 1.6 wide these three
    // overlap, while the gem and heart stand clear at 3.5 to each side.
    const Picture pictures[] = {{"star", -0.6f, 2},
                                {"coin", 0.0f, 1},
                                {"gift", 0.6f, 1},
                                {"gem", -3.5f, 0},
                                {"heart", 3.5f, 0}};
    for (const Picture& d : pictures) {
        GameObject* go = engine.CreateObject(d.sprite, heading->transform());
        // Local to the heading object, so moving that one object moves the whole strip.
        go->transform()->SetLocalPosition({d.x, 0, 0});
        auto* sprite = go->AddComponent<SpriteRenderer>();
        sprite->sprite = d.sprite;
        sprite->size = {1.6f, 1.6f};
        sprite->sortingOrder = d.order;
    }
}

void AddSprites(Engine& engine, Transform* canvas, GalleryController& gallery,
                const Palette& look) {
    std::vector<std::string> names = engine.GetSystem<SpriteRegistry>().Names();
    gallery.spriteCount = static_cast<int>(names.size());
    constexpr int kColumns = 7;
    constexpr float kCell = 146, kRowHeight = 170;
    // Rounds up so that a part-filled last row counts: 15 names give 21 / 7 = 3 rows, and 14 give
    // 20 / 7 = 2.
    const int rows = (static_cast<int>(names.size()) + kColumns - 1) / kColumns;
    GameObject* panel = ui::AddPanel(canvas, "SpritesPanel",
                                     Layout::At({0.5f, 1}, {1040, 470}, {0, -1050}), look.panel);
    Heading(panel->transform(), "Sprites (" + std::to_string(names.size()) + ")", 5);
    // The content is never shorter than the 400 high view. Two rows need 350 and get 400; three
    // need 520 and scroll. Seven cells of 146 plus the left margin of 4 take 1026 of the 1036
    // width, so the columns and cell size must change together.
    ui::ScrollRect* scroll = ui::AddScrollView(
        panel->transform(), "Sprites", Layout::At({0.5f, 0}, {1036, 400}, {0, 8}),
        {1036, std::max(400.0f, static_cast<float>(rows) * kRowHeight + 10)}, false, true);
    Transform* content = scroll->content->transform();
    for (size_t i = 0; i < names.size(); ++i) {
        // Cells run left to right, then down: index 9 is column 2, row 1, at 296 across and 170
        // down.
        const float col = static_cast<float>(i % kColumns), row = static_cast<float>(i / kColumns);
        GameObject* cell = ui::AddElement(
            content, "Sprite_" + names[i],
            Layout::At({0, 1}, {kCell, kRowHeight}, {4 + col * kCell, -row * kRowHeight}));
        ui::Image* image = ui::AddImage(cell->transform(), "Image",
                                        Layout::At({0.5f, 1}, {110, 110}, {0, -8}), names[i]);
        image->preserveAspect = true;
        // The picture takes no pointer hits, so it does not stand between the pointer and the
        // scroll view.
        image->raycastTarget = false;
        ui::AddLabel(cell->transform(), "Name", Layout::At({0.5f, 0}, {kCell, 44}, {0, 4}),
                     names[i], 22, look.textDim);
    }
}

void AddSounds(Engine& engine, Transform* canvas, GalleryController& gallery, const Palette& look) {
    const std::vector<std::string> names = engine.GetSystem<AudioSystem>().clips().Names();
    gallery.soundCount = static_cast<int>(names.size());
    constexpr int kColumns = 4;
    constexpr float kWidth = 240, kHeight = 90, kGap = 12;
    // Rounds up like the sprite grid: 9 sounds give 12 / 4 = 3 rows. Their content height is 3 *
    // 102 + 12 = 318, just over the 310 high view, so scrolling starts there.
    const int rows = (static_cast<int>(names.size()) + kColumns - 1) / kColumns;
    GameObject* panel = ui::AddPanel(canvas, "SoundsPanel",
                                     Layout::At({0.5f, 0}, {1040, 380}, {0, 20}), look.panel);
    Heading(panel->transform(), "Sounds (" + std::to_string(names.size()) + ")", 5);
    ui::ScrollRect* scroll = ui::AddScrollView(
        panel->transform(), "Sounds", Layout::At({0.5f, 0}, {1036, 310}, {0, 8}),
        {1036, std::max(310.0f, static_cast<float>(rows) * (kHeight + kGap) + kGap)}, false, true);
    Transform* content = scroll->content->transform();
    GalleryController* owner = &gallery;
    for (size_t i = 0; i < names.size(); ++i) {
        const float col = static_cast<float>(i % kColumns), row = static_cast<float>(i / kColumns);
        const std::string& name = names[i];
        // The handler keeps its own copy of the name, because the list it comes from is a local
        // that is gone once the scene is built. The controller is bound through BindRef instead of
        // a raw pointer. Index 5 is column 1, row 1, at 264 across and 114 down.
        ui::AddButton(
            content, "Sound_" + name,
            Layout::At({0, 1}, {kWidth, kHeight},
                       {kGap + col * (kWidth + kGap), -kGap - row * (kHeight + kGap)}),
            name, [play = BindRef(owner, &GalleryController::PlaySound), name] { play(name); },
            look.buttonAlt);
    }
}

void BuildGallery(Engine& engine) {
    // The games' sprites join the engine's own; each game sets its palette when it starts, so
    // here everything is shown in the engine's default colours.
    merge::RegisterMergeLook(engine);
    puzzle::RegisterPuzzleLook(engine);
    SpriteRegistry& sprites = engine.GetSystem<SpriteRegistry>();
    // Set before the palette is read back, so the panels, texts and camera background below use
    // the same default colours as the sprites.
    sprites.SetPalette(Palette{});
    const Palette look = sprites.palette();
    CreateMainCamera(engine, 9.6f, look.background);

    GameObject* galleryObject = engine.CreateObject("Gallery");
    // Created before the widgets, since the helpers write references and counts into it and bind
    // clicks to it.
    auto* gallery = galleryObject->AddComponent<GalleryController>();

    GameObject* canvas = ui::CreateCanvas(engine, "Canvas");
    Transform* c = canvas->transform();
    ui::AddLabel(c, "Title", Layout::At({0.5f, 1}, {600, 110}, {0, -10}), "Gallery", 64, look.text);
    ui::AddButton(
        c, "Back", Layout::At({0, 1}, {200, 90}, {20, -20}), "Back",
        [] { SceneManager::LoadScene(0); }, look.panelLight);
    AddWidgets(c, *gallery, look);
    AddWorldSprites(engine);
    ui::AddLabel(c, "WorldLabel", Layout::At({0.5f, 1}, {1000, 40}, {0, -835}),
                 "World sprites: sorting order, then creation order", 28, look.textDim);
    AddSprites(engine, c, *gallery, look);
    AddSounds(engine, c, *gallery, look);
}

}  // namespace

void RegisterGalleryScene(Engine& engine) {
    engine.RegisterScene("Gallery", 50, BuildGallery);
}

}  // namespace pf
