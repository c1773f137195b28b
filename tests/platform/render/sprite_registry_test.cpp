#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/render/sprite_registry.h"

namespace pf {
namespace {

namespace fs = std::filesystem;

// An assets folder of its own, with a Sprites folder for picture files.
class SpriteRegistryTest : public ::testing::Test {
protected:
    SpriteRegistryTest()
        : assets_(fs::temp_directory_path() /
                  ("pf-sprites-" +
                   std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::create_directories(assets_ / "Sprites");
    }
    ~SpriteRegistryTest() override { fs::remove_all(assets_); }

    void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(assets_ / "Sprites" / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    static int OpaquePixels(const Image& image) {
        int count = 0;
        for (size_t i = 3; i < image.pixels.size(); i += 4) count += image.pixels[i] > 128 ? 1 : 0;
        return count;
    }

    fs::path assets_;
};

TEST_F(SpriteRegistryTest, BuiltInSpritesArePaintedPictures) {
    Engine engine(EngineConfig{.assetsPath = assets_.string()});
    SpriteRegistry& sprites = engine.GetSystem<SpriteRegistry>();
    for (const char* name : {"white", "rounded_rect", "circle", "ring", "gem", "heart", "coin",
                             "star", "arrow_up", "arrow_left", "home", "gear", "lock"}) {
        auto sprite = sprites.Find(name);
        ASSERT_TRUE(sprite.has_value()) << name;
        EXPECT_GT(OpaquePixels(*sprite->image), sprite->image->width * sprite->image->height / 10)
            << name;
    }
    // Icons of one shape turned differ by their turn.
    EXPECT_NE(*sprites.Find("arrow_up")->image, *sprites.Find("arrow_left")->image);
    // The games' pieces are the games' own art, not the engine's.
    EXPECT_FALSE(sprites.Find("dice_1").has_value());
    EXPECT_FALSE(sprites.Find("block_h2").has_value());
    EXPECT_FALSE(sprites.Find("no_such_sprite").has_value());
}

// Only a regular picture file of a sane size overrides a drawing; anything else at its name is
// refused at once (no endless read, no wait on a FIFO) and the drawing is used.
TEST_F(SpriteRegistryTest, OnlyARegularFileOverridesADrawing) {
    const fs::path sprites = assets_ / "Sprites";
    fs::create_symlink("/dev/zero", sprites / "gem.png");
    ASSERT_EQ(::mkfifo((sprites / "heart.png").c_str(), 0600), 0);
    fs::create_directory(sprites / "ring.png");
    LogCapture log;
    Engine engine(EngineConfig{.assetsPath = assets_.string()});
    SpriteRegistry& registry = engine.GetSystem<SpriteRegistry>();
    for (const char* name : {"gem", "heart", "ring"}) {
        auto sprite = registry.Find(name);
        ASSERT_TRUE(sprite.has_value()) << name;
        EXPECT_EQ(sprite->image->width, 128) << name << ": the drawing";
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string(name) + ".png")) << name;
    }
}

TEST_F(SpriteRegistryTest, PictureFileReplacesTheDrawingOfItsNameAndADamagedOneDoesNot) {
    Image red(8, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) red.Set(x, y, {255, 0, 0, 255});
    }
    WriteFile("gem.png", EncodePng(red));
    WriteFile("heart.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
    LogCapture log;
    Engine engine(EngineConfig{.assetsPath = assets_.string()});
    SpriteRegistry& sprites = engine.GetSystem<SpriteRegistry>();
    EXPECT_EQ(*sprites.Find("gem")->image, red);
    auto heart = sprites.Find("heart");
    ASSERT_TRUE(heart.has_value());
    EXPECT_EQ(heart->image->width, 128);  // the drawing, with a warning about the file
    bool warned = false;
    for (const LogLine& line : log.Take())
        warned = warned || line.text.find("heart.png") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(SpriteRegistryTest, NamesThatAreNotPlainNeverReachFiles) {
    // A picture beside the assets folder that a path in a name could point at.
    Image blue(2, 2);
    for (int i = 0; i < 4; ++i) blue.Set(i % 2, i / 2, {0, 0, 255, 255});
    fs::create_directories(assets_ / "Other");
    {
        std::ofstream out(assets_ / "Other" / "x.png", std::ios::binary);
        const auto bytes = EncodePng(blue);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    Engine engine(EngineConfig{.assetsPath = assets_.string()});
    SpriteRegistry& sprites = engine.GetSystem<SpriteRegistry>();
    SpriteDefinition drawn;
    drawn.width = drawn.height = 4;
    sprites.Define("../Other/x", drawn);
    auto sprite = sprites.Find("../Other/x");
    ASSERT_TRUE(sprite.has_value());
    EXPECT_EQ(sprite->image->width, 4);  // drawn, not read from the file
}

TEST_F(SpriteRegistryTest, NewPaletteRepaintsDrawingsAndRaisesTheirVersion) {
    Engine engine(EngineConfig{.assetsPath = assets_.string()});
    SpriteRegistry& sprites = engine.GetSystem<SpriteRegistry>();
    const Image before = *sprites.Find("heart")->image;
    const std::uint64_t version = sprites.Find("heart")->version;
    Palette palette = sprites.palette();
    palette.heart = Color::Hex(0x00ff00);
    sprites.SetPalette(palette);
    auto after = sprites.Find("heart");
    EXPECT_GT(after->version, version);
    EXPECT_NE(*after->image, before);
    // The heart's middle is now green.
    const Image::Rgba middle = after->image->At(64, 70);
    EXPECT_GT(middle.g, 200);
    EXPECT_LT(middle.r, 50);
}

}  // namespace
}  // namespace pf
