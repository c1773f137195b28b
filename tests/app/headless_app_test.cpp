// Runs the real executable under the headless protocol, as tools and people do.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

struct AppRun {
    int exitCode = -1;
    std::vector<std::string> lines;
};

std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("pf-app-test-" + std::to_string(::getpid()) + "-" + name);
}

// Feeds `commands` to `pebblefort <args>` and collects its answer lines.
AppRun RunApp(const std::string& args, const std::vector<std::string>& commands) {
    const auto in = TempFile("in.jsonl"), out = TempFile("out.jsonl");
    {
        std::ofstream f(in);
        for (const auto& c : commands) f << c << "\n";
    }
    const std::string command = std::string(PF_APP_PATH) + " " + args + " < " + in.string() +
                                " > " + out.string() + " 2>/dev/null";
    AppRun run;
    run.exitCode = std::system(command.c_str());
    std::ifstream f(out);
    for (std::string line; std::getline(f, line);) run.lines.push_back(line);
    std::filesystem::remove(in);
    std::filesystem::remove(out);
    return run;
}

const std::vector<std::string> kSession = {
    R"({"cmd":"step","frames":30})",
    R"({"cmd":"click","path":"Button"})",
    R"({"cmd":"step","frames":45})",
    R"({"cmd":"dump"})",
    R"({"cmd":"prefs"})",
    R"({"cmd":"clock","advance":90})",
    R"({"cmd":"dump"})",
};

TEST(HeadlessApp, TheSameSeedAndCommandsGiveByteIdenticalAnswers) {
    const std::string args = "--headless --scene Demo --seed 5 --prefs :memory: --now 2026-12-22T10:00:00";
    const AppRun first = RunApp(args, kSession);
    const AppRun second = RunApp(args, kSession);
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_EQ(first.lines.size(), kSession.size()) << "one answer per command";
    EXPECT_EQ(first.lines, second.lines);
    const json dump = json::parse(first.lines[3]);
    EXPECT_EQ(dump["state"]["scene"], "Demo");
    EXPECT_EQ(dump["state"]["demo"]["clicks"], 1);
    EXPECT_EQ(json::parse(first.lines[4])["prefs"]["demo_clicks"], 1);
    EXPECT_EQ(json::parse(first.lines[6])["state"]["now"], "2026-12-22T10:01:31");
}

TEST(HeadlessApp, StoredSettingsPersistBetweenRuns) {
    const auto prefs = TempFile("prefs.db");
    const std::string args = "--headless --scene Demo --prefs " + prefs.string();
    ASSERT_EQ(RunApp(args, {R"({"cmd":"click","path":"Button"})"}).exitCode, 0);
    const AppRun second = RunApp(args, {R"({"cmd":"prefs"})", R"({"cmd":"quit"})"});
    ASSERT_EQ(second.lines.size(), 2u);
    EXPECT_EQ(json::parse(second.lines[0])["prefs"]["demo_clicks"], 1);
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(prefs.string() + suffix);
    std::filesystem::remove_all(prefs.parent_path() / "data");
}

TEST(HeadlessApp, BadOptionsFailWithUsage) {
    EXPECT_NE(RunApp("--headless --seed nope", {}).exitCode, 0);
    EXPECT_NE(RunApp("--headless --scene Nowhere --prefs :memory:", {}).exitCode, 0);
}

}  // namespace
