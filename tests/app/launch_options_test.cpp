// The executable's start-up as a person meets it: its options, their errors and help, and what
// it says on the terminal.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// The code stays -1 when the process could not be started or did not exit by itself, so it cannot
// pass for a real exit code.
struct Output {
    int exitCode = -1;
    std::string text;  // standard output and standard error together
};

// `pebblefort <args>` with `commands` on its standard input.
Output RunApp(const std::string& args, const std::vector<std::string>& commands = {}) {
    // The process id keeps test programs running at the same time from overwriting each other's
    // commands.
    const auto in = std::filesystem::temp_directory_path() /
                    ("pf-launch-test-" + std::to_string(::getpid()) + ".jsonl");
    {
        // The inner block closes the stream, so the commands are on disk before the app opens the
        // file.
        std::ofstream f(in);
        for (const auto& c : commands) f << c << "\n";
    }
    // The line goes through the shell, so args is split at spaces into separate options, and 2>&1
    // sends error messages into the same pipe as the answers.
    const std::string command =
        std::string(PF_APP_PATH) + " " + args + " < " + in.string() + " 2>&1";
    Output out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[4096];
    // Reads until the app closes its end. Emptying the pipe first matters, as an app blocked on a
    // full pipe would never exit for pclose to collect.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.text.append(buffer, n);
    // Waits for the process to end, so the command file can be removed afterwards.
    const int status = ::pclose(pipe);
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::filesystem::remove(in);
    return out;
}

// Searches depth first for a string value equal to the whole text. Iterating an object visits its
// values, so member names never match.
bool HasText(const json& node, const std::string& text) {
    if (node.is_string()) return node.get<std::string>() == text;
    if (node.is_structured()) {
        for (const json& child : node) {
            if (HasText(child, text)) return true;
        }
    }
    return false;
}

// The dump of the merge game's menu a few frames after start with one more option.
json MergeMenuDump(const std::string& option) {
    // The in-memory store keeps one run's progress and choices out of the next.
    const Output out = RunApp("--headless --scene Game --prefs :memory: " + option,
                              {R"({"cmd":"step","frames":5})", R"({"cmd":"dump"})"});
    // Log lines and earlier answers share the output, so the search runs from the back: dump is
    // the last command and its answer the last to begin this way. The object is then cut at its
    // line end.
    size_t at = out.text.rfind("{\"ok\"");
    if (at == std::string::npos) return {};
    return json::parse(out.text.substr(at, out.text.find('\n', at) - at), nullptr, false);
}

// The cases cover no option, exact names, a name in lower case, and German, which is accepted
// although it falls back to English. An unknown name is refused instead, as a later test checks.
TEST(LaunchOptions, LangChoosesTheMergeGamesTextTable) {
    const struct {
        const char* option;
        const char* play;
    } cases[] = {
        {"", "Play"},
        {"--lang Japanese", "プレイ"},
        {"--lang russian", "Играть"},
        {"--lang ChineseSimplified", "开始"},
        {"--lang German", "Play"},  // no table of its own: English
    };
    for (const auto& c : cases) {
        const json dump = MergeMenuDump(c.option);
        // Checked before the state is read, because looking up an absent member of a const json is
        // undefined.
        ASSERT_EQ(dump.value("ok", false), true) << c.option;
        EXPECT_TRUE(HasText(dump["state"]["objects"], c.play)) << c.option;
    }
}

// Only "none" counts as offline and raises the step from 25 to 30; a local or a carrier network
// gives the same price as no option.
TEST(LaunchOptions, AnUnreachableNetworkGivesTheMergeGamesOfflinePrices) {
    const struct {
        const char* option;
        int trashPriceAdd;
    } cases[] = {{"", 25},
                 {"--reachability lan", 25},
                 {"--reachability carrier", 25},
                 {"--reachability none", 30}};
    for (const auto& c : cases) {
        const json dump = MergeMenuDump(c.option);
        ASSERT_EQ(dump.value("ok", false), true) << c.option;
        EXPECT_EQ(dump["state"]["merge"]["trashPriceAdd"], c.trashPriceAdd) << c.option;
    }
}

// The message has to name both the option and the rejected value in quotes, and the exit code is
// 2, as for a missing assets folder.
TEST(LaunchOptions, AnUnknownLanguageIsRefusedWithItsName) {
    const Output out = RunApp("--headless --prefs :memory: --lang Klingon");
    EXPECT_EQ(out.exitCode, 2);
    EXPECT_NE(out.text.find("--lang"), std::string::npos) << out.text;
    EXPECT_NE(out.text.find("'Klingon'"), std::string::npos) << out.text;
}

// The terminal shows what matters at start: no bare links, also when the launcher loads again.
TEST(LaunchOptions, TheLauncherLogsNoBareLinks) {
    // The two batches of 30 frames let each load of the launcher run and write its log lines
    // before the app is told to quit.
    const Output out = RunApp("--headless --prefs :memory:",
                              {R"({"cmd":"step","frames":30})", R"({"cmd":"scene","load":"Start"})",
                               R"({"cmd":"step","frames":30})", R"({"cmd":"quit"})"});
    ASSERT_EQ(out.exitCode, 0) << out.text;
    int loads = 0;
    size_t start = 0;
    while (start < out.text.size()) {
        // A last line without a newline makes find answer npos; min turns that into the text's
        // size, so the line is still checked and the loop then ends.
        const size_t end = std::min(out.text.find('\n', start), out.text.size());
        const std::string line = out.text.substr(start, end - start);
        start = end + 1;
        if (line == "[info] scene loaded: Start") ++loads;
        // Matches a link directly after the closing bracket of a log tag; a link further into a
        // message passes.
        EXPECT_EQ(line.find("] http"), std::string::npos) << line;
    }
    // Proves the scene command really loaded the launcher again; otherwise the link check would
    // cover the first start alone.
    EXPECT_EQ(loads, 1) << "the second load: " << out.text;
}

// Names are relative to the folder that holds the assets folder. A file that cannot be read gives
// an empty string.
std::string ReadDoc(const char* name) {
    std::ifstream in(std::filesystem::path(PF_ASSETS_DIR).parent_path() / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(LaunchOptions, HelpListsEveryOptionToolAndVariableAsTheDocsDo) {
    const Output help = RunApp("--help");
    EXPECT_EQ(help.exitCode, 0);
    // Its tables put a backslash before a "|" inside a cell.
    std::string headless = ReadDoc("docs/HEADLESS.md");
    // Removes the backslash alone, so "none\|lan" becomes "none|lan" and matches the help's
    // spelling. Each pass takes one away, which ends the loop.
    for (size_t at; (at = headless.find("\\|")) != std::string::npos;) headless.erase(at, 1);
    const std::string readme = ReadDoc("README.md");
    ASSERT_FALSE(headless.empty());
    // The texts must match to the letter, placeholder included, in both the help and the document,
    // so renaming an option means changing both along with this list.
    for (const char* option :
         {"--scene NAME", "--scene-index N", "--seed N", "--now", "--prefs PATH", "--data DIR",
          "--assets DIR", "--screen WxH", "--fps N", "--settings FILE", "--lang NAME",
          "--reachability none|lan|carrier", "--ads fill|nofill|flaky", "--ad-seconds N",
          "PEBBLEFORT_ASSETS"}) {
        EXPECT_NE(help.text.find(option), std::string::npos) << option;
        EXPECT_NE(headless.find(option), std::string::npos) << "docs/HEADLESS.md: " << option;
    }
    // The README is held to its own list, which adds the window option and the tools and leaves
    // out most of the headless options.
    for (const char* entry :
         {"--window WxH", "--headless", "--help", "solve [--levels]", "tables [ASSETS]",
          "--assets DIR", "--lang NAME", "--reachability none|lan|carrier",
          "--ads fill|nofill|flaky", "--ad-seconds N", "PEBBLEFORT_ASSETS"}) {
        EXPECT_NE(help.text.find(entry), std::string::npos) << entry;
        EXPECT_NE(readme.find(entry), std::string::npos) << "README.md: " << entry;
    }
}

TEST(LaunchOptions, AnotherAssetsFolderIsUsedAndAMissingOneRefused) {
    // A copy of the shipped assets with one table changed shows through in the merge game.
    const auto folder =
        std::filesystem::temp_directory_path() / ("pf-assets-test-" + std::to_string(::getpid()));
    // Working on a copy leaves the shipped tables untouched for the other tests.
    std::filesystem::copy(PF_ASSETS_DIR, folder, std::filesystem::copy_options::recursive);
    // The temporary stream closes at the end of the statement, so the added line is on disk before
    // the app starts.
    std::ofstream(folder / "Lang" / "English.txt", std::ios::app) << "play=Roll\n";
    const json dump = MergeMenuDump("--assets " + folder.string());
    // Removed before the checks, because a failing ASSERT returns at once and would leave the copy
    // behind. The dump is already in memory.
    std::filesystem::remove_all(folder);
    ASSERT_EQ(dump.value("ok", false), true);
    EXPECT_TRUE(HasText(dump["state"]["objects"], "Roll"));

    const Output missing = RunApp("--headless --prefs :memory: --assets /nonexistent/pf-assets");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.text.find("--assets"), std::string::npos) << missing.text;
}

}  // namespace
