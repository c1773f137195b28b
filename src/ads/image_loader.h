#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/engine_context.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/net/http_client.h"

namespace pf {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace pf

namespace pf::ads {

// How an immediate-mode button looks; `normal.background` is its picture's sprite.
struct GuiStyle {
    struct State {
        std::string background;
    };
    State normal;
    std::string label = "X";
};

// A menu advertisement: downloads an advertisement picture while showing the download's
// progress, puts it on the menu-advertisement object, and draws a close button over that object
// until the player closes it.
class ImageLoader : public Component {
public:
    // The running download. The HTTP client reports no progress while a transfer runs, so it
    // reads 0 until the answer arrives and 1 after.
    struct Download {
        std::string address;
        net::RequestId request = net::kNoRequest;
        float progress = 0;
        bool done = false;
    };

    static inline Ref<ImageLoader> mee;
    static void ResetStatics();
    static inline const ResetWithEachEngine resetWithEngine{&ResetStatics};

    // The sprite a downloaded picture becomes.
    static constexpr const char* kPictureSprite = "menuad/picture";
    // From the top of the screen, in pixels.
    static constexpr float kCloseButtonTop = 10;

    Ref<GameObject> menuImg;
    GuiStyle closeBtn;
    bool closeButtonIsLeftSide = false;
    Ref<GameObject> ProgressBar;
    Ref<ui::Image> fillBar;
    Ref<ui::Text> ProgressStatus;
    float menuLevelLoadTime = 1;
    std::string menuLevelName = "EnterUrMenupageName";
    std::string gamePackageName = "YouPackageName";
    // The app's Android-side class and static method told about a loader with no close picture;
    // empty: the settings file's "android.messageClass" and "android.messageMethod".
    std::string androidMessageClass;
    std::string androidMessageMethod;
    static constexpr const char* kMessageClass = "org.pebblefort.app.Messages";
    static constexpr const char* kMessageMethod = "ShowMessage";

    std::shared_ptr<Download> www2;
    bool isShowingMenuAd = false;
    float progressScaleValue = 0;
    Vector3 progressBarLocalScale{1, 1, 1};

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Starts the picture download when `menuAdVal` reads 1 and the address is longer than two
    // characters.
    void loadImageForMenuAd(const std::string& menuAdVal, const std::string& imageToLoad);
    Routine LoadImage(std::string imgg);
    // Closes the menu advertisement.
    void menuClickFun();

    // The close button as the screen's top-left corner measures it (y downwards), a square of a
    // fifteenth of the screen width, 10 pixels from the top, a twelfth of the width in from the
    // right edge (or the left one).
    static Rect CloseButtonRect(int screenWidth, bool leftSide);
    // "42%" for 0.427: the whole percent, rounded down.
    static std::string ProgressText(float progress);

private:
    void CancelDownload();

    RoutineHandle loading_;
};

}  // namespace pf::ads
