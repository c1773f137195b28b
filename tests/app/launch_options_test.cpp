// The executable's start-up as a person meets it: its options, their errors and help, and what
// it says on the terminal.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

struct Output {
    int exitCode = -1;
    std::string text;  // standard output and standard error together
};

// `pebblefort <args>` with `commands` on its standard input.
Output RunApp(const std::string& args, const std::vector<std::string>& commands = {}) {
    const auto in = std::filesystem::temp_directory_path() /
                    ("pf-launch-test-" + std::to_string(::getpid()) + ".jsonl");
    {
        std::ofstream f(in);
        for (const auto& c : commands) f << c << "\n";
    }
    const std::string command =
        std::string(PF_APP_PATH) + " " + args + " < " + in.string() + " 2>&1";
    Output out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.text.append(buffer, n);
    const int status = ::pclose(pipe);
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::filesystem::remove(in);
    return out;
}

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
    const Output out = RunApp("--headless --scene Game --prefs :memory: " + option,
                              {R"({"cmd":"step","frames":5})", R"({"cmd":"dump"})"});
    size_t at = out.text.rfind("{\"ok\"");
    if (at == std::string::npos) return {};
    return json::parse(out.text.substr(at, out.text.find('\n', at) - at), nullptr, false);
}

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
        ASSERT_EQ(dump.value("ok", false), true) << c.option;
        EXPECT_TRUE(HasText(dump["state"]["objects"], c.play)) << c.option;
    }
}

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

TEST(LaunchOptions, AnUnknownLanguageIsRefusedWithItsName) {
    const Output out = RunApp("--headless --prefs :memory: --lang Klingon");
    EXPECT_EQ(out.exitCode, 2);
    EXPECT_NE(out.text.find("--lang"), std::string::npos) << out.text;
    EXPECT_NE(out.text.find("'Klingon'"), std::string::npos) << out.text;
}

// The terminal shows what matters at start: no bare links, also when the launcher loads again.
TEST(LaunchOptions, TheLauncherLogsNoBareLinks) {
    const Output out = RunApp("--headless --prefs :memory:",
                              {R"({"cmd":"step","frames":30})", R"({"cmd":"scene","load":"Start"})",
                               R"({"cmd":"step","frames":30})", R"({"cmd":"quit"})"});
    ASSERT_EQ(out.exitCode, 0) << out.text;
    int loads = 0;
    size_t start = 0;
    while (start < out.text.size()) {
        const size_t end = std::min(out.text.find('\n', start), out.text.size());
        const std::string line = out.text.substr(start, end - start);
        start = end + 1;
        if (line == "[info] scene loaded: Start") ++loads;
        EXPECT_EQ(line.find("] http"), std::string::npos) << line;
    }
    EXPECT_EQ(loads, 1) << "the second load: " << out.text;
}

}  // namespace
