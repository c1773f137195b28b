/*
 * Checks how StorePicture puts a picture into the pictures folder: which bytes, ids and folders it
 * accepts, and what is on disk after a success, a refusal or a failed write. The helpers make
 * small encoded pictures, read files back whole and list a folder's names. Most checks compare
 * exact bytes and complete listings, so a changed file or a leftover one shows up even if the call
 * itself reported the right result.
 */
#include "settings-server/picture_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/image/image.h"
#include "tools/settings-server/temp_folder.h"

namespace pf::settings_server {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Draws a picture of one colour and returns it as JPEG bytes. Callers vary the size and the red
// value to get files that differ from each other.
std::string Flat(int width, int height, std::uint8_t red) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.Set(x, y, {red, 90, 40, 255});
    }
    return Bytes(EncodeJpeg(image, 90));
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every name in the folder, hidden ones included.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    // With an error code given, a folder that does not exist yields an empty list instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        names.push_back(entry.path().filename().string());
    }
    // The order in which a directory is walked is unspecified, so the names are sorted to be
    // comparable.
    std::sort(names.begin(), names.end());
    return names;
}

class PictureStoreTest : public ::testing::Test {
protected:
    fs::path Pictures() const { return folder_.path() / "pictures"; }
    pf::testing::TempFolder folder_;
};

TEST_F(PictureStoreTest, PngAndJpegPicturesGoInAsTheirIdWithNothingElseBeside) {
    const std::string jpeg = Flat(32, 16, 200);
    Image small(8, 8);
    const std::string png = Bytes(EncodePng(small));
    std::string error;
    const auto icon = StorePicture(Pictures(), "icons", "com.maker.dice", jpeg, &error);
    ASSERT_TRUE(icon.has_value()) << error;
    EXPECT_EQ(*icon, Pictures() / "icons" / "com.maker.dice.jpg");
    EXPECT_EQ(ReadFile(*icon), jpeg);
    ASSERT_TRUE(StorePicture(Pictures(), "moregames", "com.maker.tiles", png, &error)) << error;
    // The PNG is kept byte for byte and not converted, although its file name ends in .jpg as for
    // each stored picture.
    EXPECT_EQ(ReadFile(Pictures() / "moregames" / "com.maker.tiles.jpg"), png);
    EXPECT_EQ(Names(Pictures() / "icons"), std::vector<std::string>{"com.maker.dice.jpg"});
    // The mask leaves only the read bit for other users, so the remaining permissions do not
    // affect the check.
    EXPECT_EQ(fs::status(*icon).permissions() & fs::perms::others_read, fs::perms::others_read);
}

TEST_F(PictureStoreTest, WhatIsNotAWholePictureOrLeavesItsFolderIsRefusedAndWritesNothing) {
    const std::string jpeg = Flat(32, 16, 200);
    const std::string old_picture = Flat(8, 8, 10);
    std::string error;
    // A good picture is stored under the id that most cases below use, so a refusal that still
    // touched the file would change these bytes.
    ASSERT_TRUE(StorePicture(Pictures(), "icons", "kept", old_picture, &error)) << error;
    // A picture whose header declares more pixels than the app decodes.
    std::string huge = jpeg;
    // Finds the JPEG frame header. After its two marker bytes come two for the length and one for
    // the precision, so the height starts at offset 5 and the width at offset 7, high byte first.
    const std::size_t frame = huge.find("\xff\xc0");
    ASSERT_NE(frame, std::string::npos);
    huge[frame + 5] = '\x7f';  // height 0x7f10 and more
    // The width grows from 0x0020 to 0x7f20, which is 32544, and the height from 0x0010 to 0x7f10,
    // which is 32528: more than a billion pixels declared in a file that is still small.
    huge[frame + 7] = '\x7f';

    struct Case {
        const char* what;
        std::string folder, id, bytes;
    };
    const std::vector<Case> refused = {
        {"text", "icons", "kept", "picture bytes"},
        {"empty", "icons", "kept", ""},
        {"half a JPEG", "icons", "kept", jpeg.substr(0, jpeg.size() / 2)},
        {"a JPEG header alone", "icons", "kept", jpeg.substr(0, 200)},
        {"too many pixels", "icons", "kept", huge},
        {"an id with a path", "icons", "../kept", jpeg},
        {"an id with a separator", "icons", "a/b", jpeg},
        {"a hidden id", "icons", ".kept", jpeg},
        {"no id", "icons", "", jpeg},
        {"an unknown folder", "db", "kept", jpeg},
        {"a folder with a path", "../icons", "kept", jpeg},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so a message left by the one before cannot satisfy the check
        // below.
        error.clear();
        EXPECT_FALSE(StorePicture(Pictures(), c.folder, c.id, c.bytes, &error).has_value());
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(ReadFile(Pictures() / "icons" / "kept.jpg"), old_picture);
    // The id "../kept" would lead from icons to this folder, and the folder name "db" would add
    // one here; the listing rules out both.
    EXPECT_EQ(Names(Pictures()), std::vector<std::string>{"icons"});
    EXPECT_EQ(Names(Pictures() / "icons"), std::vector<std::string>{"kept.jpg"});
    EXPECT_FALSE(fs::exists(folder_.path() / "kept.jpg"));
}

// A reader that opened the old picture (as the server does while it answers) still reads all of
// it: the new picture takes its place as a new file instead of being written over it.
TEST_F(PictureStoreTest, ANewPictureReplacesTheOldOneWholeAndNeverThroughALink) {
    const std::string old_picture = Flat(64, 64, 10);
    const std::string new_picture = Flat(16, 16, 250);
    // Different lengths make sure that the two pictures cannot be mistaken for each other in the
    // comparisons below.
    ASSERT_NE(old_picture.size(), new_picture.size());
    std::string error;
    ASSERT_TRUE(StorePicture(Pictures(), "bigadportrait", "com.maker.tiles", old_picture, &error));
    const fs::path place = Pictures() / "bigadportrait" / "com.maker.tiles.jpg";
    // The descriptor stays tied to the file it opened, even after another file has taken over the
    // name.
    const int reader = open(place.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reader, 0);

    ASSERT_TRUE(StorePicture(Pictures(), "bigadportrait", "com.maker.tiles", new_picture, &error))
        << error;
    // Has room for 16 bytes more than the old picture, so a file that had grown would show up as a
    // longer result. The resize below then cuts it to what was really read.
    std::string read_by_reader(old_picture.size() + 16, '\0');
    const ssize_t n = pread(reader, read_by_reader.data(), read_by_reader.size(), 0);
    close(reader);
    ASSERT_GE(n, 0);
    read_by_reader.resize(static_cast<std::size_t>(n));
    EXPECT_EQ(read_by_reader, old_picture);
    EXPECT_EQ(ReadFile(place), new_picture);

    // A link in the picture's place that leads out of the folder: the file it leads to stays.
    folder_.Write("outside.txt", "keep me");
    const fs::path linked = Pictures() / "icons" / "com.maker.dice.jpg";
    // Nothing has been stored in icons yet, so the folder must be made by hand before a link can
    // be put there.
    fs::create_directories(linked.parent_path());
    fs::create_symlink(folder_.path() / "outside.txt", linked);
    ASSERT_TRUE(StorePicture(Pictures(), "icons", "com.maker.dice", new_picture, &error)) << error;
    EXPECT_EQ(ReadFile(folder_.path() / "outside.txt"), "keep me");
    // The link itself was replaced by a regular file, so the new bytes are in the pictures folder
    // and the file outside keeps its text.
    EXPECT_FALSE(fs::is_symlink(linked));
    EXPECT_EQ(ReadFile(linked), new_picture);
    EXPECT_EQ(Names(Pictures() / "bigadportrait"), std::vector<std::string>{"com.maker.tiles.jpg"});
}

// The rename fails when a folder stands in the picture's place: the hidden file goes with it.
TEST_F(PictureStoreTest, APlaceThatCannotTakeThePictureLeavesNothingBehindAndSaysWhy) {
    // A file cannot be renamed onto a folder, so storing under the id x gets as far as the last
    // step and fails there.
    fs::create_directories(Pictures() / "icons" / "x.jpg");
    std::string error;
    EXPECT_FALSE(StorePicture(Pictures(), "icons", "x", Flat(8, 8, 1), &error).has_value());
    EXPECT_NE(error.find("x.jpg"), std::string::npos) << error;
    // Names lists hidden files as well, so a temporary file left behind would appear beside the
    // folder.
    EXPECT_EQ(Names(Pictures() / "icons"), std::vector<std::string>{"x.jpg"});
    EXPECT_TRUE(fs::is_directory(Pictures() / "icons" / "x.jpg"));
}

}  // namespace
}  // namespace pf::settings_server
