/*
 * Runs the menu advertisement loader inside a real engine, with pictures fetched over HTTP from
 * loopback only. MenuAd builds the canvas, wires the loader to it and steps one frame, so each
 * test starts from a loader that has already run. The tests then start a download or set its
 * progress by hand, step frames, and read the result from the status text, the fill bar, the menu
 * sprite, the captured log or the count of pending requests. OneAnswerServer supplies the one
 * successful answer from its own thread, while failures come from a port where nothing listens.
 */
#include "ads/image_loader.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/engine_driving.h"
#include "platform/core/game_object.h"
#include "platform/image/image.h"
#include "platform/javabridge/java_bridge_system.h"
#include "platform/log/log.h"
#include "platform/net/http_system.h"
#include "platform/ui/image.h"
#include "platform/ui/immediate_gui.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace pf::ads {
namespace {

// Answers the first request on a loopback port with `body` as a PNG, then closes.
class OneAnswerServer {
public:
    // Everything that can fail happens before the thread exists. On failure the constructor
    // returns with port_ still 0 and thread_ not joinable, which the destructor checks for.
    explicit OneAnswerServer(std::string body) : body_(std::move(body)) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        // The port in the address is left at zero, so bind lets the system pick a free one and
        // getsockname reads the choice back into the same struct. Parallel test runs therefore
        // don't fight over a fixed number.
        if (bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd_, 1) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "no loopback port";
            return;
        }
        port_ = ntohs(address.sin_port);
        // Started last, once the socket is listening. A client that connects before the thread
        // reaches accept waits in the queue and is not refused.
        thread_ = std::thread([this] { Answer(); });
    }
    ~OneAnswerServer() {
        // A test may end without ever connecting, which leaves the thread blocked in accept.
        // Shutting the socket down wakes it so that join can return. The descriptor is closed only
        // after the join, because the thread uses it until then.
        shutdown(fd_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        close(fd_);
    }
    // The thread holds a pointer to this object, so a copy would share the descriptor while the
    // thread still served the first one.
    OneAnswerServer(const OneAnswerServer&) = delete;
    OneAnswerServer& operator=(const OneAnswerServer&) = delete;

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    void Answer() {
        const int client = accept(fd_, nullptr, nullptr);
        if (client < 0) return;
        std::string request;
        char buffer[1024];
        // The headers may arrive in several pieces, so reading goes on until the blank line that
        // ends them. The search covers the whole collected text, since that marker can be split
        // between two reads. A client that closes early ends the loop too.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = read(client, buffer, sizeof(buffer));
            if (got <= 0) break;
            request.append(buffer, static_cast<size_t>(got));
        }
        const std::string answer =
            "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
            std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
        // One write may take only part of the answer, so the loop continues from the first unsent
        // byte until all of it is out or the connection fails.
        for (size_t sent = 0; sent < answer.size();) {
            const ssize_t put = write(client, answer.data() + sent, answer.size() - sent);
            if (put <= 0) break;
            sent += static_cast<size_t>(put);
        }
        close(client);
    }

    std::string body_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// Makes a square picture of one opaque colour, encoded as a PNG. The bytes go into the string by
// iterator range, so zero bytes inside the PNG don't cut it short.
std::string Png(int side) {
    Image image(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) image.Set(x, y, {200, 40, 40, 255});
    }
    const std::vector<std::uint8_t> png = EncodePng(image);
    return {png.begin(), png.end()};
}

// A menu advertisement on a canvas with its progress bar and text, and its loader.
struct MenuAd {
    // The defaults describe a portrait screen with the close button on the right and a picture set
    // for it. The loader's fields are filled in the callback given to AddComponent, so they are in
    // place before the first frame is stepped.
    explicit MenuAd(int width = 1080, int height = 1920, bool leftSide = false,
                    std::string closePicture = "close") {
        EngineConfig config;
        config.screenWidth = width;
        config.screenHeight = height;
        engine = std::make_unique<Engine>(config);
        GameObject* canvas = ui::CreateCanvas(*engine, "Canvas");
        ui::Image* menu = ui::AddImage(canvas->transform(), "MenuAd", ui::Layout::Stretch(), "");
        GameObject* bar = ui::AddPanel(canvas->transform(), "ProgressBar",
                                       ui::Layout::Centre({600, 40}), Color::White());
        ui::Image* fill = ui::AddImage(bar->transform(), "Fill", ui::Layout::Stretch(), "");
        fill->type = ui::Image::Type::Filled;
        fill->SetFillAmount(0);
        ui::Text* status = ui::AddLabel(bar->transform(), "Status", ui::Layout::Stretch(), "");
        loader =
            engine->CreateObject("ImageLoader")->AddComponent<ImageLoader>([&](ImageLoader& l) {
                l.menuImg = menu->gameObject();
                l.ProgressBar = bar;
                l.fillBar = fill;
                l.ProgressStatus = status;
                l.closeButtonIsLeftSide = leftSide;
                l.closeBtn.normal.background = closePicture;
            });
        engine->StepFrames(1);
    }
    std::string Status() const { return loader->ProgressStatus->text(); }
    size_t Pending() { return engine->GetSystem<net::HttpSystem>().client().Pending(); }

    // Declared before the engine, so it captures from before the engine is built until after it is
    // destroyed. Warnings logged during the loader's start are therefore in it.
    LogCapture log;
    std::unique_ptr<Engine> engine;
    // Not owned here: the loader goes with its game object, so this pointer must not be followed
    // after a test destroys that object.
    ImageLoader* loader = nullptr;
};

// Values outside 0 to 1 are held at the ends for both bar and text: 1.7 gives a full bar and 100%,
// -0.2 an empty one and 0%. The 0.29 case guards the rounding. The float nearest 0.29 lies
// slightly below it, so cutting off the product computed in double would give 28%, while 29% is
// expected.
TEST(ImageLoader, ProgressShowsTheWholePercentRoundedDown) {
    struct Case {
        float progress;
        float fill;
        const char* text;
    };
    const Case cases[] = {
        {0.427f, 0.427f, "42%"}, {0, 0, "0%"},      {0.29f, 0.29f, "29%"}, {0.999f, 0.999f, "99%"},
        {1, 1, "100%"},          {1.7f, 1, "100%"}, {-0.2f, 0, "0%"},
    };
    MenuAd ad;
    ad.loader->isShowingMenuAd = true;
    // This download has no request behind it, so its progress changes only when the test sets it.
    // The following frame carries the value to the bar and the text.
    ad.loader->www2 = std::make_shared<ImageLoader::Download>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        ad.loader->www2->progress = c.progress;
        ad.engine->StepFrames(1);
        EXPECT_EQ(ad.Status(), c.text);
        EXPECT_FLOAT_EQ(ad.loader->fillBar->fillAmount(), c.fill);
    }
}

// Any value other than the exact text "1" is turned away with a log line. With "1" and the
// two-letter address "ab", the call ends silently: no log line, no request, no download object and
// no showing flag.
TEST(ImageLoader, OnlyAMenuAdValueOfOneWithARealAddressDownloads) {
    MenuAd ad;
    for (const char* value : {"0", "2", "", "one"}) {
        SCOPED_TRACE(value);
        // Take empties the capture, so each value has to produce its own message and can't pass on
        // the one before.
        ad.log.Take();
        ad.loader->loadImageForMenuAd(value, "http://127.0.0.1:9/menu.png");
        EXPECT_TRUE(ad.log.Contains(LogLevel::Info, "pixo nomenu ad require.."));
    }
    ad.log.Take();
    ad.loader->loadImageForMenuAd("1", "ab");
    EXPECT_TRUE(ad.log.Take().empty());
    EXPECT_EQ(ad.Pending(), 0u);
    EXPECT_FALSE(ad.loader->isShowingMenuAd);
    EXPECT_EQ(ad.loader->www2, nullptr);
}

// Covers both outcomes on one loader, one after the other, which also shows that a second load can
// follow a finished one.
TEST(ImageLoader, ADownloadedPictureGoesOnTheMenuAdAndAFailedOneIsLogged) {
    OneAnswerServer server(Png(4));
    MenuAd ad;
    ad.loader->loadImageForMenuAd("1", server.Url("/menu.png"));
    EXPECT_TRUE(ad.loader->isShowingMenuAd);
    EXPECT_EQ(ad.Pending(), 1u);
    ad.engine->StepFrames(1);
    EXPECT_EQ(ad.Status(), "0%") << "the client tells no progress before the answer";
    ASSERT_TRUE(pf::testing::StepUntil(*ad.engine, [&] { return ad.loader->www2->done; }));
    // The loader gets one more frame after the download reports done, so that it can act on the
    // result before the text and the sprite are checked.
    ad.engine->StepFrames(1);
    EXPECT_EQ(ad.Status(), "100%");
    EXPECT_EQ(ad.loader->menuImg->GetComponent<ui::Image>()->sprite, ImageLoader::kPictureSprite);

    // Nothing listens on port 9 of loopback.
    const std::string address = "http://127.0.0.1:9/menu.png";
    ad.loader->loadImageForMenuAd("1", address);
    // A refused connection also ends with done set, so waiting on it works for failures too. What
    // tells the failure apart is the warning, which ends with the address.
    ASSERT_TRUE(pf::testing::StepUntil(*ad.engine, [&] { return ad.loader->www2->done; }));
    ad.engine->StepFrames(1);
    EXPECT_TRUE(ad.log.Contains(LogLevel::Warning, "pixo pic png NOT loaded IO=" + address));
}

TEST(ImageLoader, ALoaderThatGoesMidDownloadCancelsIt) {
    MenuAd ad;
    ad.loader->loadImageForMenuAd("1", "http://127.0.0.1:9/menu.png");
    ASSERT_EQ(ad.Pending(), 1u);
    // From here on ad.loader dangles. The checks below use only the pending count, the static mee
    // and the log.
    ad.engine->DestroyImmediate(ad.loader->gameObject());
    EXPECT_EQ(ad.Pending(), 0u);
    EXPECT_EQ(ImageLoader::mee.get(), nullptr);
    // These frames give a completion that had survived the cancel the chance to run and log its
    // warning.
    ad.engine->StepFrames(3);
    EXPECT_FALSE(ad.log.Contains("pixo pic png NOT loaded"));
}

// A twelfth of 1080 is 90, so the left button starts at x = 90 and the right one at 1080 - 90 =
// 990. Both are the button's left edge. CloseButtonRect counts y from the top, whereas the
// widget's rectangle counts from the bottom, which turns 10 into 1920 - 10 - 72 = 1838.
TEST(ImageLoader, TheCloseButtonSitsATwelfthInFromItsSideAndClosesTheMenuAd) {
    struct Case {
        bool leftSide;
        float x;
    };
    for (const Case c : {Case{false, 990}, Case{true, 90}}) {
        SCOPED_TRACE(c.leftSide ? "left" : "right");
        EXPECT_EQ(ImageLoader::CloseButtonRect(1080, c.leftSide), (Rect{c.x, 10, 72, 72}));

        MenuAd ad(1080, 1920, c.leftSide);
        ad.engine->StepFrames(1);
        const auto& widgets = ad.engine->GetSystem<ui::ImmediateGui>().widgets();
        ASSERT_EQ(widgets.size(), 1u);
        // Measured from the bottom, as the pointer is: 10 pixels below the top edge.
        EXPECT_EQ(widgets[0].rect, (Rect{c.x, 1920 - 10 - 72, 72, 72}));

        const Vector2 centre = widgets[0].rect.center();
        // Press and release each get a frame of their own, so the button sees the pointer go down
        // and then up over the same point.
        ad.engine->input().QueuePointerDown(centre);
        ad.engine->StepFrames(1);
        ad.engine->input().QueuePointerUp(centre);
        ad.engine->StepFrames(1);
        EXPECT_EQ(ad.engine->FindActive("MenuAd"), nullptr);
        EXPECT_FALSE(ad.loader->enabled());
        ad.engine->StepFrames(1);
        EXPECT_TRUE(ad.engine->GetSystem<ui::ImmediateGui>().widgets().empty());
    }
}

// The picture name alone decides the outcome: an empty one must give both the log warning and the
// Java call, a set one neither. Each round builds a new engine, so mee must point to that round's
// loader.
TEST(ImageLoader, StartsAsTheLiveLoaderAndWarnsWithoutACloseButtonPicture) {
    for (const bool hasPicture : {true, false}) {
        SCOPED_TRACE(hasPicture ? "with a picture" : "without one");
        MenuAd ad(1080, 1920, false, hasPicture ? "close" : "");
        EXPECT_EQ(ImageLoader::mee.get(), ad.loader);
        EXPECT_EQ(ad.log.Contains(LogLevel::Warning,
                                  "Hello...Pls add Close button image to the "
                                  "CloseBtn style in ImageLoader"),
                  !hasPicture);
        // The app's Android side hears of it too.
        const auto& calls = ad.engine->GetSystem<java::JavaBridgeSystem>().bridge().calls();
        // The whole call record is searched, since other calls may be in it as well. Kind, class,
        // method and argument must all match in a single call.
        const auto told = std::find_if(calls.begin(), calls.end(), [](const auto& call) {
            return call.kind == "callStatic" && call.className == ImageLoader::kMessageClass &&
                   call.member == ImageLoader::kMessageMethod &&
                   call.args == nlohmann::json::array({"Check: Close Button In ImageLoader."});
        });
        EXPECT_EQ(told != calls.end(), !hasPicture);
    }
}

}  // namespace
}  // namespace pf::ads
