/*
 * Checks that writing a screenshot creates or replaces a regular file and refuses other targets
 * without changing them. The fixture gives each test a folder on the real file system, because
 * FIFOs, symlinks and folders have to exist there to be refused. One test drives
 * WriteFileAtomically through a table of such targets, comparing the folder before and after; the
 * other goes through an Engine and its ScreenCapture.
 */
#include "platform/render/screen_capture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace pf {
namespace {

namespace fs = std::filesystem;

// A folder of its own per test, removed afterwards.
class ScreenshotFileTest : public ::testing::Test {
public:
    // The process id keeps test processes running at the same time apart. The folder is cleared
    // first, since a run that ended early may have left one under the same id and name.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("pf-shot-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Only joins the path and creates nothing. It has to be public: the prepare functions call it
    // through a ScreenshotFileTest reference, which protected access from the derived test class
    // would not allow.
    std::string At(const std::string& name) const { return (dir_ / name).string(); }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The names in the folder: a refused or finished write leaves no temporary file behind.
    std::vector<std::string> Names() const {
        // Directory iteration has no set order, so the names are sorted to make two listings
        // comparable.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    fs::path dir_;
};

TEST_F(ScreenshotFileTest, OnlyARegularFileOrNoneIsWrittenAndNothingElseIsReplaced) {
    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G'};
    struct Case {
        const char* name;
        // Makes what stands at the path beforehand; answers the path to write.
        std::string (*prepare)(const ScreenshotFileTest&);
        bool written;
        // What must stand at the path afterwards.
        fs::file_type after;
    };
    const Case cases[] = {
        {"a new file", [](const ScreenshotFileTest& t) { return t.At("new.png"); }, true,
         fs::file_type::regular},
        {"an old picture is replaced",
         [](const ScreenshotFileTest& t) {
             // The temporary stream closes at the end of this statement, so the old text is in the
             // file before the write under test begins.
             std::ofstream(t.At("old.png")) << "older picture";
             return t.At("old.png");
         },
         true, fs::file_type::regular},
        {"a FIFO",
         [](const ScreenshotFileTest& t) {
             EXPECT_EQ(::mkfifo(t.At("fifo").c_str(), 0644), 0);
             return t.At("fifo");
         },
         false, fs::file_type::fifo},
        {"a symlink to a file",
         [](const ScreenshotFileTest& t) {
             std::ofstream(t.At("target")) << "keep";
             fs::create_symlink(t.At("target"), t.At("link.png"));
             return t.At("link.png");
         },
         false, fs::file_type::symlink},
        {"a dangling symlink",
         [](const ScreenshotFileTest& t) {
             fs::create_symlink(t.At("nowhere"), t.At("dangling.png"));
             return t.At("dangling.png");
         },
         false, fs::file_type::symlink},
        {"a folder",
         [](const ScreenshotFileTest& t) {
             fs::create_directory(t.At("folder.png"));
             return t.At("folder.png");
         },
         false, fs::file_type::directory},
        {"a folder that does not exist",
         [](const ScreenshotFileTest& t) { return t.At("missing/shot.png"); }, false,
         fs::file_type::not_found},
        {"a NUL byte in the name",
         [](const ScreenshotFileTest& t) { return t.At("shot.png") + std::string(1, '\0') + "x"; },
         false, fs::file_type::not_found},
    };
    // All cases share one folder, and what earlier ones made stays there. The listing is therefore
    // taken after prepare and before the write, so that it differs only by what the write itself
    // does.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.prepare(*this);
        const std::vector<std::string> before = Names();
        const std::string error = WriteFileAtomically(path, png);
        EXPECT_EQ(error.empty(), c.written) << error;
        // File system calls end a name at its first NUL, so the shortened name is the one that a
        // careless write would have created. Without a NUL, find gives npos and the whole path is
        // kept.
        const std::string shown = path.substr(0, path.find('\0'));
        // symlink_status looks at the link itself; status would follow it and report the target's
        // type.
        EXPECT_EQ(fs::symlink_status(shown).type(), c.after);
        if (c.written) {
            EXPECT_EQ(Read(path), std::string(png.begin(), png.end()));
        } else {
            EXPECT_EQ(Names(), before) << "nothing made, nothing left behind";
        }
    }
    EXPECT_EQ(Read(At("target")), "keep") << "a symlink's target is not written through";
}

TEST_F(ScreenshotFileTest, TheFrameWriterRefusesANameWithANulByte) {
    Engine engine(EngineConfig{.screenWidth = 20, .screenHeight = 20});
    int width = 0, height = 0;
    const std::string shortened = At("shot.png");
    // The NUL is added as a one-character string, because a literal would end at it and lose the
    // rest of the name.
    const std::string error = engine.GetSystem<ScreenCapture>().WritePng(
        shortened + std::string(1, '\0') + ".txt", width, height);
    EXPECT_NE(error.find("NUL"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(shortened));
    // The width keeps its starting zero, so a refused write reports no picture size.
    EXPECT_EQ(width, 0);
}

}  // namespace
}  // namespace pf
