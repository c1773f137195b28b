// The front `pebblefort`: what it links, and how it hands every command line but its tools to the
// full app in the same process.
#include <elf.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/app_process.h"

namespace {

namespace fs = std::filesystem;

// The DT_NEEDED entries of a 64-bit ELF file: the shared libraries the loader opens for it.
// None when the file is no such ELF file.
std::optional<std::vector<std::string>> NeededLibraries(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec) return std::nullopt;
    std::string bytes(size, '\0');
    std::ifstream in(file, std::ios::binary);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    Elf64_Ehdr header;
    if (bytes.size() < sizeof header) return std::nullopt;
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr) ||
        header.e_shoff + header.e_shnum * sizeof(Elf64_Shdr) > bytes.size()) {
        return std::nullopt;
    }
    const auto section = [&](size_t index) {
        Elf64_Shdr s;
        std::memcpy(&s, bytes.data() + header.e_shoff + index * sizeof s, sizeof s);
        return s;
    };
    std::vector<std::string> needed;
    for (size_t i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr dynamic = section(i);
        if (dynamic.sh_type != SHT_DYNAMIC || dynamic.sh_link >= header.e_shnum) continue;
        const Elf64_Shdr strings = section(dynamic.sh_link);
        if (dynamic.sh_offset + dynamic.sh_size > bytes.size() ||
            strings.sh_offset + strings.sh_size > bytes.size()) {
            return std::nullopt;
        }
        for (size_t at = 0; at + sizeof(Elf64_Dyn) <= dynamic.sh_size; at += sizeof(Elf64_Dyn)) {
            Elf64_Dyn entry;
            std::memcpy(&entry, bytes.data() + dynamic.sh_offset + at, sizeof entry);
            if (entry.d_tag == DT_NULL) break;
            if (entry.d_tag != DT_NEEDED || entry.d_un.d_val >= strings.sh_size) continue;
            needed.emplace_back(bytes.c_str() + strings.sh_offset + entry.d_un.d_val);
        }
    }
    return needed;
}

// The tools start without the window, sound, picture and network libraries: an include that
// pulls one of them back into the front shows here.
TEST(Front, LinksNoWindowSoundPictureOrNetworkLibrary) {
    const auto front = NeededLibraries(PF_APP_PATH);
    ASSERT_TRUE(front.has_value()) << PF_APP_PATH << " is no 64-bit ELF file";
    const auto app = NeededLibraries(PF_FULL_APP_PATH);
    ASSERT_TRUE(app.has_value());
    const auto names = [](const std::vector<std::string>& libraries, const std::string& prefix) {
        std::string found;
        for (const std::string& library : libraries) {
            if (library.rfind(prefix, 0) == 0) found += library + " ";
        }
        return found;
    };
    for (const char* prefix : {"libSDL2", "libcurl", "libX", "libxcb", "libGL", "libEGL",
                               "libwayland", "libssl", "libcrypto", "libpng"}) {
        EXPECT_EQ(names(*front, prefix), "") << "the front needs " << prefix << "*";
    }
    // The check reads what it should: the full app does need them.
    EXPECT_NE(names(*app, "libSDL2"), "");
    EXPECT_NE(names(*app, "libcurl"), "");
}

struct CommandResult {
    int exitCode = -1;
    std::string output;  // standard output and standard error together
};

CommandResult RunCommand(const std::string& command) {
    CommandResult run;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The process that answers the protocol is the one the front was started as, now the full app.
TEST(Front, BecomesTheFullAppInTheSameProcess) {
    pf::testing::AppProcess app({"--headless", "--prefs", ":memory:"});
    ASSERT_TRUE(app.running());
    ASSERT_EQ(app.Send({{"cmd", "step"}, {"frames", 1}})["ok"], true);
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/" + std::to_string(app.pid()) + "/exe", ec);
    ASSERT_FALSE(ec) << ec.message();
    EXPECT_EQ(exe.filename(), "pebblefort-app");
    EXPECT_EQ(app.Quit(), 0);
}

// Copies of the front in made-up layouts, each with a stand-in full app (a script that shows how
// it was started) or none.
class FrontLayouts : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("pf-front-test-" + std::to_string(::getpid()));
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Puts a copy of the front at `front` under the root and answers its path.
    fs::path Front(const fs::path& front) {
        fs::create_directories((root_ / front).parent_path());
        fs::copy_file(PF_APP_PATH, root_ / front);
        return root_ / front;
    }
    // Puts a stand-in full app at `app` under the root: it prints its arguments, one in brackets
    // each, and a variable of the environment, and exits with 7.
    void StandIn(const fs::path& app) {
        fs::create_directories((root_ / app).parent_path());
        std::ofstream(root_ / app) << "#!/bin/sh\nprintf 'stand-in %s:' \"$PF_FRONT_TEST\"\n"
                                      "printf ' [%s]' \"$@\"\necho\nexit 7\n";
        fs::permissions(root_ / app, fs::perms::owner_all);
    }

    fs::path root_;
};

TEST_F(FrontLayouts, FindTheAppBesideItOrInThePrivateFolderAndPassEverythingOn) {
    const struct {
        fs::path front, app;
    } cases[] = {
        {"build/pebblefort", "build/pebblefort-app"},
        {"usr/bin/pebblefort", "usr/lib/pebblefort/pebblefort-app"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.front);
        const fs::path front = Front(c.front);
        StandIn(c.app);
        const CommandResult run = RunCommand("cd / && PF_FRONT_TEST=kept " + front.string() +
                                             " --scene 'A B' --headless");
        EXPECT_EQ(run.exitCode, 7) << run.output;
        EXPECT_EQ(run.output, "stand-in kept: [--scene] [A B] [--headless]\n");
        // A link to the front (a launcher in ~/bin) finds the app of the real one.
        const fs::path link = root_ / "link-to-front";
        fs::create_symlink(front, link);
        EXPECT_EQ(RunCommand(link.string() + " --help").exitCode, 7);
        fs::remove(link);
        fs::remove_all(root_);
    }
}

TEST_F(FrontLayouts, AMissingAppIsAnErrorAndTheToolsStillRun) {
    const fs::path front = Front("usr/bin/pebblefort");
    // An app in the working folder or on $PATH is not the one.
    StandIn("elsewhere/pebblefort-app");
    const CommandResult run = RunCommand("cd " + (root_ / "elsewhere").string() +
                                         " && PATH=" + (root_ / "elsewhere").string() + ":$PATH " +
                                         front.string() + " --headless");
    EXPECT_EQ(run.exitCode, 127);
    EXPECT_NE(run.output.find("pebblefort-app is missing"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find((root_ / "usr/lib/pebblefort/pebblefort-app").string()),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("stand-in"), std::string::npos) << run.output;

    const CommandResult solve = RunCommand("echo 'H 2,4,2' | " + front.string() + " solve");
    EXPECT_EQ(solve.exitCode, 0) << solve.output;
    EXPECT_NE(solve.output.find("\"moves\":1"), std::string::npos) << solve.output;
    const CommandResult tables = RunCommand(front.string() + " tables " + PF_ASSETS_DIR);
    EXPECT_EQ(tables.exitCode, 0) << tables.output;
    EXPECT_NE(tables.output.find("no problems"), std::string::npos) << tables.output;
}

}  // namespace
