#include "device/share_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/image/image.h"
#include "platform/log/log.h"

namespace pf::device {
namespace {

namespace fs = std::filesystem;

// The share picture is written once per installation: the first start writes a whole PNG (no
// temporary file is left), and a later start keeps what it finds.
TEST(ShareManager, WritesTheSharePictureOncePerInstallation) {
    const fs::path data = fs::temp_directory_path() / "pf-share-manager-test";
    fs::remove_all(data);
    EngineConfig config;
    config.dataPath = data.string();
    {
        Engine engine(config);
        auto* share = engine.CreateObject("Share")->AddComponent<ShareManager>();
        EXPECT_EQ(ShareManager::instance.get(), share);
        EXPECT_EQ(share->imagePath, data.string() + "/share.png");
        std::ifstream in(share->imagePath, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        const std::optional<Image> picture = DecodeImage(bytes);
        ASSERT_TRUE(picture.has_value());
        EXPECT_GT(picture->width, 0);
        EXPECT_GT(picture->height, picture->width) << "portrait";
        EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1)
            << "no temporary file left";
    }
    std::ofstream(data / "share.png") << "kept";
    {
        Engine engine(config);
        engine.CreateObject("Share")->AddComponent<ShareManager>();
        std::ifstream in(data / "share.png");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
    }
    fs::remove_all(data);
}

// The feedback mail is a mail link to the address of the settings, with its subject and body
// percent-encoded; without an address nothing opens.
TEST(ShareManager, SendEmailOpensTheFeedbackMail) {
    const std::string link =
        "mailto:feedback@test.example?subject=Pebble%20fort%20feedback_Feedback&body=from%"
        "20Android";
    EXPECT_EQ(ShareManager::FeedbackMailLink("mailto:feedback@test.example"), link);
    EXPECT_EQ(ShareManager::FeedbackMailLink("feedback@test.example"), link);

    Engine engine;
    LogCapture log;
    auto* share = engine.CreateObject("Share")->AddComponent<ShareManager>();
    share->SendEmail();
    EXPECT_TRUE(engine.GetSystem<LinkOpener>().opened().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    share->feedbackAddress = "mailto:feedback@test.example";
    share->SendEmail();
    EXPECT_EQ(engine.GetSystem<LinkOpener>().opened(), std::vector<std::string>{link});

    share->ShareNative();
    EXPECT_EQ(engine.GetSystem<LinkOpener>().opened().size(), 1u) << "shares nothing";
    share->SetChineseState();
    EXPECT_TRUE(share->chineseShare);
}

}  // namespace
}  // namespace pf::device
