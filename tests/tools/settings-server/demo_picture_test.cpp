/*
 * Checks the pictures drawn for the demo: the name taken from a package id, and that a drawing
 * depends on nothing but id and size.
 */
#include "settings-server/demo_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pf::settings_server {
namespace {

// Only ASCII letters and digits survive: in "Über-9" the bytes of the umlaut and the dash drop
// out, leaving BER9. An id that ends in a dot has an empty last part.
TEST(DemoPicture, NameIsTheIdsLastPartInCapitalsAndDigits) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"com.pebblefort.tiles", "TILES"},
        {"com.maker.dice_2", "DICE2"},
        {"Solo", "SOLO"},
        {"com.maker.", ""},
        {"", ""},
        {"a.b.Über-9", "BER9"},
    };
    for (const auto& [id, name] : cases) EXPECT_EQ(DemoPictureName(id), name) << id;
}

TEST(DemoPicture, SameIdAndSizeGiveTheSamePictureAndOtherIdsAnother) {
    // Only the first entry spells out std::pair; the list's type is deduced from it, and the bare
    // braces follow.
    for (const auto& [width, height] : {std::pair{256, 256}, {720, 1280}, {1280, 720}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const Image picture = DrawDemoPicture("com.pebblefort.tiles", width, height);
        ASSERT_TRUE(picture.Valid());
        EXPECT_EQ(picture.width, width);
        EXPECT_EQ(picture.height, height);
        EXPECT_EQ(picture.At(width / 2, height / 2).a, 255);
        EXPECT_EQ(DrawDemoPicture("com.pebblefort.tiles", width, height), picture);
        EXPECT_NE(DrawDemoPicture("com.pebblefort.dice", width, height), picture);
    }
    // Names with no letters, and a picture too small to hold any, still draw.
    EXPECT_TRUE(DrawDemoPicture("", 64, 64).Valid());
    EXPECT_TRUE(DrawDemoPicture("com.maker.averyveryverylongname", 3, 9).Valid());
    // A side of zero yields an empty picture instead of a failure.
    EXPECT_TRUE(DrawDemoPicture("x", 0, 10).Empty());
}

}  // namespace
}  // namespace pf::settings_server
