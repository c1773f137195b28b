// Runs the real executable under the headless protocol, as tools and people do.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/image/image.h"

namespace {

using nlohmann::json;

struct AppRun {
    int exitCode = -1;
    std::vector<std::string> lines;
};

// The process id keeps test processes running side by side apart. Within one process the same name
// gives the same path again, so each caller removes its own files.
std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("pf-app-test-" + std::to_string(::getpid()) + "-" + name);
}

// Feeds `commands` to `pebblefort <args>` and collects its answer lines.
AppRun RunApp(const std::string& args, const std::vector<std::string>& commands) {
    const auto in = TempFile("in.jsonl"), out = TempFile("out.jsonl");
    {
        // The inner scope closes the stream, so the commands are on disk before the shell opens
        // the file.
        std::ofstream f(in);
        for (const auto& c : commands) f << c << "\n";
    }
    // Standard error is dropped, so lines holds only what the app writes to standard output.
    const std::string command = std::string(PF_APP_PATH) + " " + args + " < " + in.string() +
                                " > " + out.string() + " 2>/dev/null";
    AppRun run;
    // On Linux std::system returns a wait status, not the plain exit code: an exit with 1 reads as
    // 256. Compare it only with zero.
    run.exitCode = std::system(command.c_str());
    std::ifstream f(out);
    for (std::string line; std::getline(f, line);) run.lines.push_back(line);
    std::filesystem::remove(in);
    std::filesystem::remove(out);
    return run;
}

// The tests pick answers by position: 3 is the dump before the clock jump, 4 the preferences and 6
// the dump after it. Inserting a command shifts these indexes. There is no quit, so the run ends
// when its input does.
const std::vector<std::string> kSession = {
    R"({"cmd":"step","frames":30})",
    R"({"cmd":"click","path":"Button"})",
    R"({"cmd":"step","frames":45})",
    R"({"cmd":"dump"})",
    R"({"cmd":"prefs"})",
    R"({"cmd":"clock","advance":90})",
    R"({"cmd":"dump"})",
};

// The seed and the start time are fixed and the preferences live in memory, so the second run
// inherits nothing from the first. With a stored file its click count would go on from 1 and the
// answers would differ.
TEST(HeadlessApp, TheSameSeedAndCommandsGiveByteIdenticalAnswers) {
    const std::string args =
        "--headless --scene Demo --seed 5 --prefs :memory: --now 2026-12-22T10:00:00";
    const AppRun first = RunApp(args, kSession);
    const AppRun second = RunApp(args, kSession);
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_EQ(first.lines.size(), kSession.size()) << "one answer per command";
    EXPECT_EQ(first.lines, second.lines);
    const json dump = json::parse(first.lines[3]);
    EXPECT_EQ(dump["state"]["scene"], "Demo");
    EXPECT_EQ(dump["state"]["demo"]["clicks"], 1);
    EXPECT_EQ(json::parse(first.lines[4])["prefs"]["demo_clicks"], 1);
    // The 90 second jump alone gives 10:01:30. The further second comes from the frames that were
    // run, 75 of them by the step commands, so game frames move this clock too.
    EXPECT_EQ(json::parse(first.lines[6])["state"]["now"], "2026-12-22T10:01:31");
}

TEST(HeadlessApp, StoredSettingsPersistBetweenRuns) {
    const auto prefs = TempFile("prefs.db");
    const std::string args = "--headless --scene Demo --prefs " + prefs.string();
    // This run gets no quit command, so the click has to reach the store even when the input just
    // ends.
    ASSERT_EQ(RunApp(args, {R"({"cmd":"click","path":"Button"})"}).exitCode, 0);
    const AppRun second = RunApp(args, {R"({"cmd":"prefs"})", R"({"cmd":"quit"})"});
    // The quit command is answered as well, hence two lines.
    ASSERT_EQ(second.lines.size(), 2u);
    EXPECT_EQ(json::parse(second.lines[0])["prefs"]["demo_clicks"], 1);
    for (const char* suffix : {"", "-wal", "-shm", ".lock"})
        std::filesystem::remove(prefs.string() + suffix);
    std::filesystem::remove_all(prefs.parent_path() / "data");
}

// The gallery drawn without a display: a real picture of the screen, and its controls work
// through the protocol as a person's taps would.
TEST(HeadlessApp, GalleryScreenshotIsAPictureOfTheScreenAndItsButtonsWork) {
    const auto shot = TempFile("gallery.png");
    // Dumping the path as a JSON value adds the quotes and escapes, so it can be spliced into the
    // command text as it is.
    const std::string file = json(shot.string()).dump();
    const AppRun run =
        RunApp("--headless --scene Gallery --prefs :memory:",
               {R"({"cmd":"step","frames":5})", R"({"cmd":"screenshot","file":)" + file + "}",
                R"({"cmd":"click","path":"Canvas/Widgets/Button"})",
                R"({"cmd":"click","path":"Canvas/Widgets/Disabled"})",
                R"({"cmd":"click","path":"Canvas/Widgets/Toggle"})",
                R"({"cmd":"click","path":"Canvas/SoundsPanel/Sounds/Viewport/Content/Sound_coin"})",
                R"({"cmd":"dump"})", R"({"cmd":"log"})", R"({"cmd":"screenshot","file":""})"});
    ASSERT_EQ(run.exitCode, 0);
    // Guards the fixed indexes below: 1 is the screenshot, 6 the dump, 7 the log and 8 the last
    // screenshot.
    ASSERT_EQ(run.lines.size(), 9u);
    const json answer = json::parse(run.lines[1]);
    ASSERT_EQ(answer["ok"], true) << run.lines[1];
    EXPECT_EQ(answer["width"], 1080);
    EXPECT_EQ(answer["height"], 1920);

    std::ifstream f(shot, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::filesystem::remove(shot);
    const std::optional<pf::Image> image = pf::DecodeImage(bytes);
    ASSERT_TRUE(image.has_value()) << "not a PNG";
    EXPECT_EQ(image->width, 1080);
    EXPECT_EQ(image->height, 1920);
    std::set<std::uint32_t> colours;
    // Samples one pixel in 97, at four bytes a pixel: about 21,000 of the 2,073,600. As 97 does
    // not divide the width of 1080, the samples shift across the columns from row to row. The
    // bound i + 3 keeps the last read inside the buffer.
    for (size_t i = 0; i + 3 < image->pixels.size(); i += 4 * 97) {
        colours.insert(image->pixels[i] << 16 | image->pixels[i + 1] << 8 | image->pixels[i + 2]);
    }
    EXPECT_GT(colours.size(), 50u) << "a drawn frame has many colours";

    const json gallery = json::parse(run.lines[6])["state"]["gallery"];
    // Stays at 1 although the disabled button was tapped too.
    EXPECT_EQ(gallery["clicks"], 1);
    EXPECT_EQ(gallery["toggle"], false);
    EXPECT_EQ(gallery["lastSound"], "coin");
    EXPECT_GT(gallery["sprites"].get<int>(), 40);
    const json sounds = json::parse(run.lines[6])["state"]["sounds"]["recent"];
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back()["name"], "coin");
    // The search is case sensitive, so a log line that merely quotes the path
    // Canvas/Widgets/Disabled does not count.
    bool disabledUsed = false;
    const json log = json::parse(run.lines[7]);
    for (const json& line : log["lines"]) {
        disabledUsed =
            disabledUsed || line["text"].get<std::string>().find("disabled") != std::string::npos;
    }
    EXPECT_FALSE(disabledUsed);
    EXPECT_EQ(json::parse(run.lines[8])["ok"], false);
}

// A byte that is not UTF-8 in a logged name (here the settings file's) must neither end the run
// nor spoil an answer.
TEST(HeadlessApp, BytesThatAreNotUtf8KeepEveryAnswerValidJson) {
    // The byte 0xff never occurs in valid UTF-8. No such file is created, so the app has to report
    // the name and still exit with 0.
    const std::string missing = TempFile("settings-\xff.json").string();
    const AppRun run =
        RunApp("--headless --scene Demo --prefs :memory: --settings '" + missing + "'",
               {R"({"cmd":"log"})", R"({"cmd":"dump"})", R"({"cmd":"step","frames":2})"});
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 3u);
    for (const std::string& line : run.lines) {
        // Parsing without exceptions lets a bad line fail the assertion with its own text shown.
        const json answer = json::parse(line, nullptr, /*allow_exceptions=*/false);
        ASSERT_FALSE(answer.is_discarded()) << line;
        EXPECT_EQ(answer["ok"], true) << line;
    }
    const json log = json::parse(run.lines[0])["lines"];
    ASSERT_FALSE(log.empty());
    // The log text holds one backslash before xff. Dumping it as JSON doubles that backslash, and
    // the raw string therefore has two.
    EXPECT_NE(log.dump().find(R"(settings-\\xff.json)"), std::string::npos)
        << "the log writes the byte escaped: " << log.dump();
    // Just the two stepped frames are counted, so the log and dump commands before them ran none.
    EXPECT_EQ(json::parse(run.lines[2])["frame"], 2);
}

TEST(HeadlessApp, LogShowsThatADamagedStoreWasSetAside) {
    const auto prefs = TempFile("damaged.db");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // app opens it.
    std::ofstream(prefs) << "not a database";
    const AppRun run =
        RunApp("--headless --scene Demo --prefs " + prefs.string(), {R"({"cmd":"log"})"});
    ASSERT_EQ(run.lines.size(), 1u);
    const json lines = json::parse(run.lines[0])["lines"];
    bool setAside = false;
    for (const json& line : lines) {
        // Level and text must match on the same line; an unrelated error does not satisfy the
        // test.
        setAside = setAside || (line["level"] == "error" && line["text"].get<std::string>().find(
                                                                "set aside") != std::string::npos);
    }
    EXPECT_TRUE(setAside) << lines.dump();
    for (const char* suffix : {"", "-wal", "-shm", ".lock", ".damaged-1"}) {
        std::filesystem::remove(prefs.string() + suffix);
    }
    std::filesystem::remove_all(prefs.parent_path() / "data");
}

// No commands are sent, so a run that accepted its options would meet the end of input at once and
// could exit with 0. The cases are a seed that is not a number and a scene that does not exist.
TEST(HeadlessApp, BadOptionsFailWithUsage) {
    EXPECT_NE(RunApp("--headless --seed nope", {}).exitCode, 0);
    EXPECT_NE(RunApp("--headless --scene Nowhere --prefs :memory:", {}).exitCode, 0);
}

}  // namespace
