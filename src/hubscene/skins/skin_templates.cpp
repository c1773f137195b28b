// The skins page and the unlock dialog, and their pictures drawn by code (design space: 100 units
// across, y downwards).
#include "hubscene/skins/skin_templates.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_popups.h"
#include "hubscene/hub_look.h"
#include "hubscene/skins/skin_component.h"
#include "hubscene/skins/skin_page.h"
#include "hubscene/skins/skin_palette.h"
#include "hubscene/skins/skin_unlock.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_builder.h"

namespace pf::hub {
namespace {

using namespace paint;  // NOLINT: the pictures below are all painting
using ui::Layout;

constexpr const char* kPageTemplate = "Prefabs/skin";
constexpr const char* kTitleKey = "TXT_NO_20104";
// Indexed by skin number minus one. With fewer entries than kSkinCount this still compiles and
// leaves null pointers at the end, so a new skin needs an entry here and in kPreviewSprites.
constexpr std::array<const char*, skins::kSkinCount> kNameKeys = {"TXT_NO_93001", "TXT_NO_93002"};
constexpr const char* kInUseKey = "TXT_NO_93003";
constexpr const char* kOwnedKey = "TXT_NO_93004";
constexpr const char* kOnTrialKey = "TXT_NO_93005";
constexpr const char* kLockedKey = "TXT_NO_93006";
constexpr const char* kUnlockTitleKey = "TXT_NO_93007";
constexpr const char* kBuyKey = "TXT_NO_93008";
constexpr const char* kTryKey = "TXT_NO_93009";

constexpr std::array<const char*, skins::kSkinCount> kPreviewSprites = {"skin_preview_1",
                                                                        "skin_preview_2"};
constexpr const char* kMarkOwned = "skin_mark_owned";
constexpr const char* kMarkInUse = "skin_mark_in_use";
constexpr const char* kMarkLocked = "skin_mark_locked";

// A phone showing the hub in one skin's colours: the bars, a card with its title, text and
// button, the level badge and the bottom buttons.
void DefinePreview(SpriteRegistry& r, const char* name, int skinId) {
    r.DefineDrawn(
        name,
        [skinId](Painter& p, const Palette&) {
            // The picture is 360 by 540 pixels and 100 units across, which makes h 150 and puts
            // the card's centre at 67.5. Boxes are given by centre and half size: the phone's
            // frame runs from 1 to 99 across, its screen from 5 to 95.
            const float h = p.designHeight();
            const auto color = [skinId](const skins::SkinPair& pair) { return pair.For(skinId); };
            p.Fill(Box({50, h / 2}, {49, h / 2 - 1}, 9), Color::Hex(0x101820));
            p.Fill(Box({50, h / 2}, {45, h / 2 - 5}, 6), color(skins::kBackground));
            p.Fill(Box({50, 14}, {45, 9}), color(skins::kBar));
            p.Fill(Circle({16, 14}, 6), color(skins::kAccent));
            p.Fill(Box({62, 14}, {16, 3}, 3), WithAlpha(Color::White(), 0.8f));
            p.Fill(Box({50, h * 0.45f}, {34, h * 0.22f}, 6), color(skins::kCard));
            p.Fill(Box({50, h * 0.31f}, {22, 3.5f}, 3), color(skins::kTitleOnCard));
            p.Fill(Box({50, h * 0.39f}, {26, 2.5f}, 2), color(skins::kTextOnCard));
            p.Fill(Box({50, h * 0.45f}, {20, 2.5f}, 2), color(skins::kTextOnCard));
            p.Fill(Box({50, h * 0.56f}, {20, 6}, 5), color(skins::kButton));
            p.Fill(Box({50, h - 16}, {45, 11}), color(skins::kBar));
            p.Fill(Box({24, h - 16}, {12, 7}, 4), color(skins::kButton));
            p.Fill(Box({50, h - 16}, {12, 7}, 4), color(skins::kAccent));
            p.Fill(Box({76, h - 16}, {12, 7}, 4), color(skins::kButton));
        },
        360, 540);
}

void DefineMarks(SpriteRegistry& r) {
    r.DefineDrawn(kMarkOwned, [](Painter& p, const Palette&) {
        p.Fill(Circle({50, 50}, 46), Color::Hex(0x8d99ae));
        p.Fill(Circle({50, 50}, 38), Color::White());
    });
    r.DefineDrawn(kMarkInUse, [](Painter& p, const Palette&) {
        p.Fill(Circle({50, 50}, 46), Color::White());
        p.Fill(Circle({50, 50}, 40), look::kGreen);
        // Both strokes share the point (44, 66), the tick's lowest since y runs down, so the union
        // reads as one bent line.
        p.Fill(Union(Segment({30, 52}, {44, 66}, 7), Segment({44, 66}, {72, 36}, 7)),
               Color::White());
    });
    r.DefineDrawn(kMarkLocked, [](Painter& p, const Palette&) {
        p.Fill(Circle({50, 50}, 46), Color::White());
        p.Fill(Circle({50, 50}, 40), Color::Hex(0x5a6270));
        // The padlock: the body covers y 45 to 75, and the half ring of its shackle is centred at
        // 44, just above the body's top edge.
        p.Fill(Union(Box({50, 60}, {19, 15}, 4), Arc({50, 44}, 12, 6, 180, 360)), Color::White());
    });
}

void DefineSprites(Engine& engine) {
    SpriteRegistry& r = engine.GetSystem<SpriteRegistry>();
    for (int i = 0; i < skins::kSkinCount; ++i) {
        // Array places count from 0 and skins from 1: place 0 is drawn in skin 1's colours.
        DefinePreview(r, kPreviewSprites[static_cast<size_t>(i)], i + 1);
    }
    DefineMarks(r);
}

// A button in the skin's button colour with a localized label.
ui::AddedButton AddSkinnedButton(Transform* parent, const std::string& name, const Layout& layout,
                                 const std::string& key, const skins::SkinPair& color,
                                 std::function<void()> onClick) {
    // Built in skin 1's colour; the AddSkin call then gives the button's object the colours for
    // both skins.
    ui::AddedButton button =
        ads::AddLocalizedButton(parent, name, layout, key, std::move(onClick), color.skin1, 50);
    AddSkin(button.button->gameObject(), color.colors());
    return button;
}

ui::Text* AddCardText(Transform* parent, const std::string& name, const Layout& layout,
                      const std::string& key, int fontSize, const skins::SkinPair& color) {
    ui::Text* text = ads::AddLocalizedLabel(parent, name, layout, key, fontSize, color.skin1);
    text->raycastTarget = false;
    AddTextSkin(text->gameObject(), color.colors());
    return text;
}

void FillPage(GameObject& root) {
    // The page's buttons reach it through this handle; it is added last, once its parts exist.
    auto page = std::make_shared<Ref<Skin>>();
    // Each handler shares ownership of the handle, which therefore outlives this function, and
    // looks the page up only when pressed. A press before the handle is set or after the page is
    // gone does nothing.
    const auto call = [page](auto action) {
        return [page, action] {
            if (Skin* live = page->get()) action(*live);
        };
    };

    // Places inside the card are measured from its centre with y upwards, unlike in the drawn
    // pictures: the title at 630 is near the top edge at 720, and the return button lies at a
    // negative height.
    GameObject* card = ui::AddPanel(root.transform(), "Card", Layout::Centre({1000, 1440}),
                                    skins::kCard.skin1, "rounded_rect");
    AddSkin(card, skins::kCard.colors());
    Transform* inside = card->transform();
    AddCardText(inside, "Title", Layout::Centre({900, 130}, {0, 630}), kTitleKey, 76,
                skins::kTitleOnCard);

    std::vector<Ref<GameObject>> tiles;
    for (int i = 0; i < skins::kSkinCount; ++i) {
        const int skinId = i + 1;
        const auto index = static_cast<size_t>(i);
        // Tiles are 440 wide with centres at -235 and 235, so they cover -455 to -15 and 15 to
        // 455: a gap of 30, and 45 left on each side of the card. An index other than 0 gets the
        // right-hand place, so a third skin needs a new arrangement.
        GameObject* tile =
            ui::AddButton(inside, "item" + std::to_string(skinId),
                          Layout::Centre({440, 860}, {i == 0 ? -235.0f : 235.0f, 90}), "",
                          call([skinId](Skin& s) { s.OnClickSkin(skinId); }), skins::kBar.skin1)
                .button->gameObject();
        AddSkin(tile, skins::kBar.colors());
        Transform* parts = tile->transform();
        // The same size as the sprite is drawn at. Ignoring presses on this and the tile's other
        // parts lets them reach the tile's button.
        ui::AddImage(parts, "img_preview", Layout::Centre({360, 540}, {0, 110}),
                     kPreviewSprites[index])
            ->raycastTarget = false;
        ads::AddLocalizedLabel(parts, "txt_name", Layout::Centre({420, 90}, {0, -240}),
                               kNameKeys[index], 52, Color::White())
            ->raycastTarget = false;
        // The child's name comes from Skin, so the page and its template agree on it. The owned
        // caption is only what the tile is built with; Skin receives the keys for the other states
        // below.
        ads::AddLocalizedLabel(parts, Skin::kStateCaptionChild,
                               Layout::Centre({420, 70}, {0, -335}), kOwnedKey, 40,
                               Color::Hex(0xdfe6ee))
            ->raycastTarget = false;
        // Hangs on the tile's upper right corner, moved 14 units inwards both ways.
        ui::AddImage(parts, Skin::kStatusChild, Layout::At({1, 1}, {110, 110}, {-14, -14}),
                     kMarkOwned)
            ->raycastTarget = false;
        tiles.emplace_back(tile);
    }

    GameObject* video = ui::AddButton(inside, "m_video", Layout::Centre({170, 170}, {-330, -560}),
                                      "", call([](Skin& s) { s.OnClickAds(); }), look::kGreen)
                            .button->gameObject();
    // Whole, not sliced: the pulse turns it, and a turned sliced image shows its seams.
    video->GetComponent<ui::Image>()->type = ui::Image::Type::Simple;
    ui::AddImage(video->transform(), "Icon", Layout::Centre({105, 105}), "film")->raycastTarget =
        false;
    // Starts empty and sits right under the video button: the button ends at -645 and the label
    // begins at -650.
    ui::Text* videoTimer =
        ui::AddLabel(inside, "m_videoTimer", Layout::Centre({300, 60}, {-330, -680}), "", 40,
                     skins::kTextOnCard.skin1);
    videoTimer->raycastTarget = false;
    AddTextSkin(videoTimer->gameObject(), skins::kTextOnCard.colors());
    AddSkinnedButton(inside, "btn_return", Layout::Centre({460, 140}, {150, -590}), look::kBackKey,
                     skins::kButton, call([](Skin& s) { s.OnClickReturn(); }));

    *page = root.AddComponent<Skin>([&](Skin& s) {
        s.m_items = tiles;
        // Marks and caption keys follow one order, owned, in use, locked, and must change
        // together. The trial has a caption key of its own but adds no fourth mark.
        s.m_sprites = {kMarkOwned, kMarkInUse, kMarkLocked};
        s.captionKeys = {kOwnedKey, kInUseKey, kLockedKey};
        s.trialCaptionKey = kOnTrialKey;
        s.m_video = video;
        s.m_videoTimer = videoTimer;
    });
}

void FillUnlockDialog(GameObject& root) {
    auto dialog = std::make_shared<Ref<SkinUnLock>>();
    // Takes a member function, as the dialog's handlers need no argument, where the page's tiles
    // must pass a skin number.
    const auto call = [dialog](void (SkinUnLock::*method)()) {
        return [dialog, method] {
            if (SkinUnLock* live = dialog->get()) (live->*method)();
        };
    };

    // Stretches over the root, whose size of 860 by 1100 is set at registration. The places below
    // assume that size: the trial button's lower edge at -520 stays 30 above the card's at -550.
    GameObject* card = ui::AddPanel(root.transform(), "Card", Layout::Stretch(), skins::kCard.skin1,
                                    "rounded_rect");
    AddSkin(card, skins::kCard.colors());
    Transform* inside = card->transform();
    AddCardText(inside, "Title", Layout::Centre({700, 120}, {0, 460}), kUnlockTitleKey, 68,
                skins::kTitleOnCard);
    GameObject* close =
        ui::AddButton(inside, "btn_close", Layout::At({1, 1}, {110, 110}, {-20, -20}), "",
                      call(&SkinUnLock::OnClickClose), skins::kButton.skin1, "circle")
            .button->gameObject();
    AddSkin(close, skins::kButton.colors());
    ui::AddImage(close->transform(), "Icon", Layout::Centre({70, 70}), "close")->raycastTarget =
        false;

    // The preview of skin 2 is shown until Load sets another. 300 by 450 keeps the 2:3 shape of
    // the drawn sprite.
    ui::Image* icon = ui::AddImage(inside, "m_skinIcon", Layout::Centre({300, 450}, {0, 150}),
                                   kPreviewSprites[1]);
    icon->raycastTarget = false;
    ui::AddImage(inside, "img_gem", Layout::Centre({90, 90}, {-70, -150}), "gem", look::kGem)
        ->raycastTarget = false;
    // Aligned left so that the number starts beside the gem however many digits it has: the gem
    // ends at -25 and the label starts at -15.
    ui::Text* price = ui::AddLabel(inside, "m_skinPrice", Layout::Centre({220, 90}, {95, -150}), "",
                                   64, skins::kTitleOnCard.skin1, ui::TextAnchor::MiddleLeft);
    price->raycastTarget = false;
    AddTextSkin(price->gameObject(), skins::kTitleOnCard.colors());

    AddSkinnedButton(inside, "btn_buy", Layout::Centre({620, 140}, {0, -290}), kBuyKey,
                     skins::kAccent, call(&SkinUnLock::OnClickBuy));
    AddSkinnedButton(inside, "btn_vedio", Layout::Centre({620, 140}, {0, -450}), kTryKey,
                     skins::kButton, call(&SkinUnLock::OnClickVedio));

    *dialog = root.AddComponent<SkinUnLock>([&](SkinUnLock& d) {
        // Skin 1's sprite comes first, as Load reads place skinID - 1. The prices keep the
        // component's own defaults.
        d.m_skins = {kPreviewSprites.begin(), kPreviewSprites.end()};
        d.m_skinIcon = icon;
        d.m_skinPrice = price;
    });
}

}  // namespace

void RegisterSkinTemplates(Engine& engine) {
    DefineSprites(engine);
    ui::RegisterPanelTemplate(engine, kPageTemplate, FillPage);
    ui::RegisterPanelTemplate(engine, Skin::kUnlockTemplate, FillUnlockDialog,
                              Layout::Centre({860, 1100}));
}

}  // namespace pf::hub
