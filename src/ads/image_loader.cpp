/*
 * Downloads one advertisement picture in a coroutine, puts it on a menu object and draws a close
 * button over that object until it is pressed. loadImageForMenuAd starts LoadImage, which
 * publishes its state through www2; Update polls that shared record each frame to move the fill
 * bar and the text, and draws the button for as long as menuImg refers to an object. menuClickFun
 * closes the advertisement, while a newer load or OnDestroy abandons a running transfer through
 * CancelDownload.
 */
#include "ads/image_loader.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ads/orb_bridge.h"
#include "platform/app/app_settings.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/parse_int.h"
#include "platform/javabridge/java_bridge.h"
#include "platform/log/log.h"
#include "platform/net/http_system.h"
#include "platform/ui/image.h"
#include "platform/ui/immediate_gui.h"
#include "platform/ui/text.h"

namespace pf::ads {

void ImageLoader::ResetStatics() {
    mee.reset();
}

void ImageLoader::Start() {
    mee = this;
    if (GameObject* bar = ProgressBar.get()) progressBarLocalScale = bar->transform()->localScale();
    if (closeBtn.normal.background.empty()) {
        Log::Warning("Hello...Pls add Close button image to the CloseBtn style in ImageLoader");
        const AppSettings& settings = gameObject()->engine().GetSystem<AppSettings>();
        // Names set on the component win; only an empty one is looked up in the settings, with the
        // built-in constant passed as the fallback.
        if (androidMessageClass.empty()) {
            androidMessageClass = settings.GetString("android.messageClass", kMessageClass);
        }
        if (androidMessageMethod.empty()) {
            androidMessageMethod = settings.GetString("android.messageMethod", kMessageMethod);
        }
        java::JavaClass(androidMessageClass)
            .CallStatic(androidMessageMethod, {"Check: Close Button In ImageLoader."});
    }
}

void ImageLoader::OnDestroy() {
    CancelDownload();
    // Start overwrites mee, so a loader started later may hold it by now; only the current holder
    // may clear it.
    if (mee.get() == this) mee.reset();
}

void ImageLoader::Update() {
    if (isShowingMenuAd && www2) {
        const float p = std::clamp(www2->progress, 0.0f, 1.0f);
        progressScaleValue = p;
        if (ui::Image* fill = fillBar.get()) fill->SetFillAmount(p);
        if (ui::Text* status = ProgressStatus.get()) status->SetText(ProgressText(p));
    }
    // The button depends on the menu object and not on the download, so the player can close the
    // advertisement before its picture arrives.
    if (menuImg.get() == nullptr) return;
    const int width = gameObject()->engine().screenWidth();
    const int height = gameObject()->engine().screenHeight();
    const Rect fromTop = CloseButtonRect(width, closeButtonIsLeftSide);
    // The immediate-mode buttons measure from the bottom edge.
    const Rect onScreen{fromTop.x, static_cast<float>(height) - fromTop.y - fromTop.height,
                        fromTop.width, fromTop.height};
    if (ui::GuiButton(onScreen, closeBtn.label)) menuClickFun();
}

void ImageLoader::loadImageForMenuAd(const std::string& menuAdVal, const std::string& imageToLoad) {
    if (ParseInt(menuAdVal) != 1) {
        Log::Info("pixo nomenu ad require..");
        return;
    }
    if (imageToLoad.size() <= 2) return;
    // Comes after both checks, so a refused call leaves a running download alone, while an
    // accepted one replaces it.
    CancelDownload();
    loading_ = StartCoroutine(LoadImage(imageToLoad));
}

Routine ImageLoader::LoadImage(std::string imgg) {
    isShowingMenuAd = true;
    auto download = std::make_shared<Download>();
    download->address = imgg;
    // Shared with the callback, which the client may run after this routine ended.
    auto answer = std::make_shared<net::PictureResponse>();
    www2 = download;
    download->request = gameObject()->engine().GetSystem<net::HttpSystem>().client().GetPicture(
        imgg, [download, answer](net::PictureResponse response) {
            *answer = std::move(response);
            download->progress = 1;
            // Set last: the waiting routine reads the answer once it sees this flag.
            download->done = true;
        });
    while (!download->done) co_await NextFrame{};
    download->request = net::kNoRequest;
    if (!answer->ok) {
        Log::Warning("pixo pic png NOT loaded IO=" + imgg);
        co_return;
    }
    const std::string sprite = OrbBridge::ConvertTextureToSprite(answer->picture, kPictureSprite);
    // The player may have closed the menu during the transfer, and an empty name means the picture
    // could not become a sprite; in both cases the picture is not applied.
    if (GameObject* menu = menuImg.get(); menu != nullptr && !sprite.empty()) {
        if (auto* image = menu->GetComponent<ui::Image>()) image->sprite = sprite;
    }
}

void ImageLoader::menuClickFun() {
    if (GameObject* menu = menuImg.get()) Destroy(menu);
    menuImg = nullptr;
    SetEnabled(false);
}

void ImageLoader::CancelDownload() {
    // The routine is stopped first because a cancelled transfer may leave done unset, and its wait
    // loop would then run on forever.
    StopCoroutine(loading_);
    loading_ = {};
    if (www2 && www2->request != net::kNoRequest && !www2->done) {
        gameObject()->engine().GetSystem<net::HttpSystem>().client().Cancel(www2->request);
        www2->request = net::kNoRequest;
    }
}

// On a screen 1080 wide the side is 72 and the inset 90, so x is 90 on the left or 990 on the
// right. The inset places the button's left edge in both cases; on the right the button spans 990
// to 1062.
Rect ImageLoader::CloseButtonRect(int screenWidth, bool leftSide) {
    const float width = static_cast<float>(screenWidth);
    const float side = width / 15;
    const float inset = width / 12;
    return {leftSide ? inset : width - inset, kCloseButtonTop, side, side};
}

std::string ImageLoader::ProgressText(float progress) {
    // In double, and a hair over, so a fraction a float cannot hold exactly (0.29f is
    // 0.28999...) still reads as its whole percent.
    const double percent = std::floor(static_cast<double>(progress) * 100.0 + 1e-6);
    return std::to_string(static_cast<int>(percent)) + "%";
}

}  // namespace pf::ads
