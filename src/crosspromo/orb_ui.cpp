/*
 * Builds the cross-promotion canvas and runs its big pictures, toast and store links. CreateOrbUI
 * makes the hidden panels, hands them to one OrbUI and wires the close buttons. Showing a big
 * picture first refreshes both panels from the OrbInHouseAds instance, then turns on the one that
 * fits the screen's orientation and hides the banner. The banner's earlier visibility waits in
 * loadBannerOnClose until a close button reads it, so it has to be recorded before the banner is
 * hidden.
 */
#include "crosspromo/orb_ui.h"

#include "ads/orb_bridge.h"
#include "crosspromo/in_house_ads_data.h"
#include "crosspromo/orb_games.h"
#include "crosspromo/orb_in_house_ads.h"
#include "platform/app/application.h"
#include "platform/core/bind.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/single_instance.h"
#include "platform/log/log.h"
#include "platform/net/http_client.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace pf::crosspromo {

namespace {

using ads::OrbBridge;
using ui::Layout;

// Above the scenes' own canvases, below the engine's screen notice.
constexpr int kSortingOrder = 30000;

// Stands in for the data when there is no OrbInHouseAds instance. It is static because callers
// keep a reference to it.
const InHouseAdsData& NoPicture() {
    static const InHouseAdsData none;
    return none;
}

// Room the big panels leave around the picture, in canvas units.
struct BigAdLook {
    float margin;      // between the screen's edge and the card
    float top;         // above the picture, for the close button
    float bottom;      // below it, for the download button
    Vector2 download;  // the download button's size
    float close;       // the close button's side
};

// Fills the parent with a different gap on each side. Around a centred pivot, the offset is half
// the difference of opposite gaps and the size is minus their sum: Inset(28, 210, 28, 130) gives
// an offset of (0, 40) and a size of (-56, -340).
Layout Inset(float left, float bottom, float right, float top) {
    return {{0, 0},
            {1, 1},
            {0.5f, 0.5f},
            {(left - right) / 2, (bottom - top) / 2},
            {-(left + right), -(bottom + top)}};
}

struct BigAdPanel {
    MoreGamesContent content;
    Ref<ui::Button> close;
};

// A panel over the whole screen: a dim backdrop that takes every tap, a card with the picture as
// a button, a download button and the close button.
BigAdPanel AddBigAdPanel(Transform* parent, const std::string& name, const BigAdLook& look) {
    GameObject* rect =
        ui::AddPanel(parent, name, Layout::Stretch(), Color::Hex(0x000000, 0.72f), "");
    GameObject* card = ui::AddPanel(rect->transform(), "Card", Layout::Stretch(look.margin),
                                    Color::Hex(0xfdf6e8), "panel");
    ui::Image* picture = ui::AddImage(card->transform(), "Picture",
                                      Inset(28, look.bottom, 28, look.top), "", Color::White());
    picture->preserveAspect = true;
    // SetLinkAndImage looks for this button on the picture's own object; without it, tapping the
    // picture would open nothing.
    picture->gameObject()->AddComponent<ui::Button>();
    // The vertical offset is half the room the button leaves in the bottom strip: (210 - 140) / 2
    // = 35 units in portrait, (120 - 90) / 2 = 15 in landscape. Its click handler comes later,
    // from SetLinkAndImage.
    ui::AddedButton download = ui::AddButton(
        card->transform(), "DownloadButton",
        Layout::At({0.5f, 0}, look.download, {0, (look.bottom - look.download.y) / 2}), "Download",
        {}, Color::Hex(0x4caf50));
    ui::AddedButton close = ui::AddButton(card->transform(), "ButtonCloseBigAd",
                                          Layout::At({1, 1}, {look.close, look.close}, {-16, -16}),
                                          "", {}, Color::Hex(0x5b5b6e), "circle");
    // The icon lies over the close button, so it must not take the taps meant for the button.
    ui::AddImage(close.button->transform(), "Icon", Layout::Stretch(look.close * 0.22f), "close")
        ->raycastTarget = false;
    rect->SetActive(false);
    return {.content = {.rect = rect, .img = picture, .appid = {}, .btnDownload = download.button},
            .close = close.button};
}

}  // namespace

void OrbUI::ResetStatics() {
    instance.reset();
}

void OrbUI::Awake() {
    duplicate_ = !ClaimSingleInstance(*this, instance, KeptAcrossLoads::Yes);
    // A duplicate stops here, before it binds anything; the first instance stays registered.
    if (duplicate_) return;
    // The string must match the one ShowToastMsg gives to Invoke and CancelInvoke.
    BindMethod("DisableToastMessage", [this] { DisableToastMessage(); });
}

void OrbUI::OnDestroy() {
    // A duplicate that is destroyed must not clear the reference to the instance that was kept.
    if (instance.get() == this) instance.reset();
}

void OrbUI::ShowToastMsg(const std::string& msg) {
    if (ui::Text* text = textToastMsg.get()) text->SetText(msg);
    if (GameObject* panel = objToastMsg.get()) panel->SetActive(true);
    // Dropping the pending hide restarts the countdown. With messages at 0 s and 1.5 s, the toast
    // goes at 3.5 s; otherwise the first timer would cut the second message off at 2 s.
    CancelInvoke("DisableToastMessage");
    Invoke("DisableToastMessage", kToastSeconds);
}

void OrbUI::DisableToastMessage() {
    if (GameObject* panel = objToastMsg.get()) panel->SetActive(false);
}

void OrbUI::ShowMoreGames() {
    Log::Info(std::string("Screen Orientation ") + (IsPortrait() ? "Portrait" : "Landscape"));
    SetMoreGames();
    if (!OrbGames::urlPlayStoreAccount.empty()) Application::OpenURL(OrbGames::urlPlayStoreAccount);
}

void OrbUI::ShowExitAd() {
    SetMoreGames();
}

void OrbUI::ShowBigAd() {
    // Shown again while it shows, the banner is hidden already: what was visible before the
    // first showing is what closing restores.
    const bool alreadyShown = IsBigAdActive();
    // This turns both panels off, which is why alreadyShown is read before it.
    SetMoreGames();
    const OrbInHouseAds* ads = OrbInHouseAds::instance.get();
    const bool portrait = IsPortrait();
    const InHouseAdsData& data =
        ads == nullptr ? NoPicture() : (portrait ? ads->bigAdDataPortrait : ads->bigAdData);
    // Both panels are off by now, so returning here leaves no empty card on the screen.
    if (!data.hasPicture()) {
        Log::Info(portrait ? "Big Add Not loaded at Portrait" : "Big Add Not loaded at Landscape");
        return;
    }
    if (GameObject* shown = (portrait ? bigAdContentP : bigAdContentL).rect.get()) {
        shown->SetActive(true);
    }
    if (GameObject* other = (portrait ? bigAdContentL : bigAdContentP).rect.get()) {
        other->SetActive(false);
    }
    // HideBannerForOverlapping would store the banner's present state, which is hidden, and
    // closing would then not bring it back. The direct call leaves loadBannerOnClose as the first
    // showing set it.
    if (alreadyShown) {
        OrbBridge::HideBanner();
    } else {
        HideBannerForOverlapping();
    }
}

// A panel whose reference is empty counts as not shown.
bool OrbUI::IsBigAdActive() const {
    const auto shown = [](const MoreGamesContent& content) {
        const GameObject* rect = content.rect.get();
        return rect != nullptr && rect->activeSelf();
    };
    return shown(bigAdContentP) || shown(bigAdContentL);
}

// Loads both orientations, whichever is in use, and leaves both panels hidden. Without an
// OrbInHouseAds instance they get the empty data.
void OrbUI::SetMoreGames() {
    const OrbInHouseAds* ads = OrbInHouseAds::instance.get();
    SetLinkAndImage(bigAdContentL, ads != nullptr ? ads->bigAdData : NoPicture(), false);
    SetLinkAndImage(bigAdContentP, ads != nullptr ? ads->bigAdDataPortrait : NoPicture(), false);
}

void OrbUI::SetLinkAndImage(MoreGamesContent& content, const InHouseAdsData& data,
                            bool enableRect) {
    if (GameObject* rect = content.rect.get()) rect->SetActive(enableRect);
    content.appid = data.appId;
    // The link is built at the tap, from a copy of the id held by the handler, so it does not
    // depend on `content` or `data` staying unchanged.
    const auto open = [appid = content.appid] { Application::OpenURL(StoreLink(appid)); };
    const auto bind = [&open](ui::Button* button) {
        if (button == nullptr) return;
        // The same buttons are bound again on each refresh. Without clearing, three refreshes
        // would make one tap open the store page three times.
        button->onClick.Clear();
        button->onClick.Add(open);
    };
    if (ui::Image* img = content.img.get()) {
        img->sprite = data.sprite;
        bind(img->gameObject()->GetComponent<ui::Button>());
    }
    bind(content.btnDownload.get());
}

void OrbUI::HideBannerForOverlapping() {
    // The visibility has to be read first; after HideBanner it would no longer tell whether to
    // restore the banner.
    loadBannerOnClose = OrbBridge::IsBannerVisible();
    OrbBridge::HideBanner();
}

void OrbUI::ShowBannerIfWasShowing() {
    if (loadBannerOnClose) OrbBridge::ShowBanner();
}

void OrbUI::ButtonCloseBigAd() {
    ShowBannerIfWasShowing();
    // Both panels are turned off, so closing does not depend on which orientation was shown.
    if (GameObject* rect = bigAdContentP.rect.get()) rect->SetActive(false);
    if (GameObject* rect = bigAdContentL.rect.get()) rect->SetActive(false);
}

void OrbUI::ButtonCloseMoreGames() {
    ShowBannerIfWasShowing();
}

void OrbUI::ButtonCloseExitPic() {
    ShowBannerIfWasShowing();
}

bool OrbUI::IsPortrait() const {
    const Engine& engine = gameObject()->engine();
    // A square screen counts as portrait.
    return engine.screenHeight() >= engine.screenWidth();
}

std::string OrbUI::StoreLink(const std::string& appid) {
    // The id stays one value of the link, whatever the settings row holds.
    return OrbBridge::urlPlayStore + net::EncodeFormComponent(appid);
}

GameObject* CreateOrbUI(Engine& engine) {
    GameObject* root = ui::CreateCanvas(engine, "OrbUI", kSortingOrder);
    const BigAdPanel portrait = AddBigAdPanel(
        root->transform(), "BigAdPortrait",
        {.margin = 48, .top = 130, .bottom = 210, .download = {560, 140}, .close = 100});
    const BigAdPanel landscape =
        AddBigAdPanel(root->transform(), "BigAdLandscape",
                      {.margin = 24, .top = 90, .bottom = 120, .download = {420, 90}, .close = 72});

    // A toast lets taps through to what lies under it.
    GameObject* toast =
        ui::AddPanel(root->transform(), "ToastMsg", Layout::At({0.5f, 0}, {920, 160}, {0, 120}),
                     Color::Hex(0x000000, 0.8f), "rounded_rect");
    toast->GetComponent<ui::Image>()->raycastTarget = false;
    ui::Text* text = ui::AddLabel(toast->transform(), "Text", Layout::Stretch(20), "", 42);
    toast->SetActive(false);

    OrbUI* orbUi = root->AddComponent<OrbUI>([&](OrbUI& component) {
        component.bigAdContentP = portrait.content;
        component.bigAdContentL = landscape.content;
        component.objToastMsg = toast;
        component.textToastMsg = text;
    });
    // Close handlers are added once, here. SetLinkAndImage clears only the handlers of the picture
    // and download buttons, so these survive each refresh.
    for (const BigAdPanel* panel : {&portrait, &landscape}) {
        if (ui::Button* close = panel->close.get(); close != nullptr && orbUi != nullptr) {
            close->onClick.Add(BindRef(orbUi, &OrbUI::ButtonCloseBigAd));
        }
    }
    return root;
}

}  // namespace pf::crosspromo
