/*
 * Drives HeadlessRunner with lines of JSON and checks both the answers and the engine state behind
 * them. Most tests make a Session, which holds an engine with one small scene and a runner on it,
 * and pass single lines to Handle. Where blank lines, line length or the lines after a refused one
 * matter, the text goes through Run with string streams instead. A counting component on the
 * scene's box records the input and life events that reach it and publishes them in the dump,
 * where the tests read them back. Commands in one Session share its engine, so frames, clock and
 * counts carry over from one to the next.
 */
#include "platform/headless/headless_runner.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/camera.h"
#include "platform/core/collider.h"
#include "platform/core/engine.h"
#include "platform/core/inspector.h"
#include "platform/log/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/screen_capture.h"

namespace pf {
namespace {

using nlohmann::json;

// Sits on the box and turns what reaches it into numbers a test can ask for. A full click shows up
// in three places: the dump, the stored settings and the log.
class Counter : public Component {
public:
    int downs = 0, clicks = 0, backs = 0, pauses = 0;
    // The lambda given to it in Awake captures `this`, so it must not outlive the component; being
    // a member ties the two lifetimes together.
    InspectorSection section;
    void Awake() override {
        section = InspectorSection("counter", [this] {
            return json{{"downs", downs}, {"clicks", clicks}, {"backs", backs}, {"pauses", pauses}};
        });
    }
    void Update() override {
        // The `back` key command arrives as Escape. The key is polled here, so a press is counted
        // only when a frame is stepped after it.
        if (Input::GetKeyDown(KeyCode::Escape)) ++backs;
    }
    void OnMouseDown() override { ++downs; }
    // Runs only for a release on the object that was pressed. A drag that ends elsewhere raises
    // `downs` but not `clicks`, and stores and logs nothing.
    void OnMouseUpAsButton() override {
        ++clicks;
        PlayerPrefs::SetInt("clicks", clicks);
        Log::Info("clicked");
    }
    // A resume adds 0, so the number is of pauses and not of changes.
    void OnApplicationPause(bool paused) override { pauses += paused ? 1 : 0; }
};

// A camera showing 10 x 10 world units on a 100 x 100 screen, and a 2 x 2 box at (2, 0):
// its screen centre is (70, 50).
void BuildScene(Engine& engine) {
    GameObject* cam = engine.CreateObject("Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    // The size is half the height: 10 units over 100 pixels gives 10 pixels a unit. The box at x =
    // 2 is centred at 50 + 2 * 10 = 70, and its 2 units make 20 pixels. The pointer coordinates in
    // the tests rest on these numbers.
    cam->AddComponent<Camera>()->orthographicSize = 5;
    GameObject* panel = engine.CreateObject("Panel");
    GameObject* box = engine.CreateObject("Box", panel->transform());
    box->transform()->SetPosition({2, 0, 0});
    box->AddComponent<BoxCollider2D>()->size = {2, 2};
    box->AddComponent<Counter>();
    // An inactive second child of Panel: `locate` finds it and reports it inactive, while `click`
    // refuses it. Its place after Box is what makes it `children[1]` in the dump.
    GameObject* hidden = engine.CreateObject("Hidden", panel->transform());
    hidden->SetActive(false);
}

// The engine is declared before the runner because the runner is built on a reference to it.
// Members are constructed in this order and destroyed in reverse, so the engine is there for the
// runner's whole life.
struct Session {
    Engine engine;
    HeadlessRunner runner{engine};
    explicit Session(EngineConfig config = MakeConfig()) : engine(std::move(config)) {
        // Index 0 and the name "Test" are the two ways the `scene` commands refer to it. It is
        // loaded at once, so the first command already finds the objects.
        engine.RegisterScene("Test", 0, BuildScene);
        engine.LoadSceneNow("Test");
    }
    static EngineConfig MakeConfig() {
        EngineConfig c;
        c.screenWidth = 100;
        c.screenHeight = 100;
        // A fixed start, so that tests can compare dates as exact text.
        c.now = DateTime{2026, 12, 22, 10, 0, 0};
        return c;
    }
    json Send(const std::string& line) { return runner.Handle(line); }
    // Sends a fresh dump on each call, so the counts are current. It steps no frame: an event that
    // needs one must be stepped first.
    json Counter() { return Send(R"({"cmd":"dump"})")["state"]["counter"]; }
};

TEST(HeadlessProtocol, BadLinesAreAnsweredWithErrorsAndChangeNothing) {
    Session s;
    // The lines fail at different depths: text that is no JSON object, a missing or unknown
    // command, a missing or wrongly typed argument, and last, well-formed requests for something
    // that cannot be done, such as a scene that does not exist or a click on an inactive object.
    const char* bad[] = {
        "not json",
        "[1,2]",
        R"({"frames":3})",
        R"({"cmd":"warp"})",
        R"({"cmd":"step"})",
        R"({"cmd":"step","frames":-1})",
        R"({"cmd":"step","frames":"3"})",
        R"({"cmd":"pointer","action":"wiggle","x":1,"y":1})",
        R"({"cmd":"tap","x":"a","y":1})",
        R"({"cmd":"drag","path":[]})",
        R"({"cmd":"drag","path":[[1]]})",
        R"({"cmd":"key","key":"home"})",
        R"({"cmd":"app","event":"explode"})",
        R"({"cmd":"clock","set":"2026-13-45T00:00:00"})",
        R"({"cmd":"clock"})",
        R"({"cmd":"scene","load":"Nowhere"})",
        R"({"cmd":"scene","index":99})",
        R"({"cmd":"locate","path":"Panel/Nope"})",
        R"({"cmd":"click","path":"Panel/Hidden"})",
        R"({"cmd":"screenshot","file":""})",
    };
    // The whole dump is kept as text and compared after all the bad lines, so a change any of them
    // made to the dumped state shows up, not just one in the counters.
    const std::string before = s.Send(R"({"cmd":"dump"})").dump();
    for (const char* line : bad) {
        const json answer = s.Send(line);
        EXPECT_EQ(answer["ok"], false) << line;
        // The type is checked first because `get<std::string>` throws on a value that is not a
        // string.
        EXPECT_TRUE(answer["error"].is_string() && !answer["error"].get<std::string>().empty())
            << line;
    }
    EXPECT_EQ(s.Send(R"({"cmd":"dump"})").dump(), before);
}

TEST(HeadlessProtocol, StepClockAndLifeEvents) {
    Session s;
    json a = s.Send(R"({"cmd":"step","frames":60})");
    EXPECT_EQ(a["frame"], 60);
    // Sixty steps of 1/60 s make one second. The step is a float, so the sum is compared with a
    // tolerance.
    EXPECT_NEAR(a["time"].get<double>(), 1.0, 1e-4);
    // The game's clock moves with the stepped frames and not with real time: 10:00:00 plus one
    // second.
    EXPECT_EQ(a["now"], "2026-12-22T10:00:01");
    EXPECT_EQ(s.Send(R"({"cmd":"clock","advance":86400})")["now"], "2026-12-23T10:00:01");
    EXPECT_EQ(s.Send(R"({"cmd":"clock","set":"2027-01-01T00:00:00"})")["now"],
              "2027-01-01T00:00:00");
    // Zero frames is a valid request, unlike -1. The answer still being 60 also shows that moving
    // the clock ran no frames.
    EXPECT_EQ(s.Send(R"({"cmd":"step","frames":0})")["frame"], 60);
    s.Send(R"({"cmd":"app","event":"pause"})");
    s.Send(R"({"cmd":"key","key":"back"})");
    s.Send(R"({"cmd":"step","frames":1})");
    // The step after the pause still runs a frame: `backs` is raised in Update, so it could not be
    // 1 otherwise. `step` is explicit and does not wait for a resume.
    EXPECT_EQ(s.Counter()["pauses"], 1);
    EXPECT_EQ(s.Counter()["backs"], 1);
}

TEST(HeadlessProtocol, LocateClickTapAndDragReachTheObject) {
    Session s;
    s.Send(R"({"cmd":"step","frames":1})");
    json where = s.Send(R"({"cmd":"locate","path":"Panel/Box"})");
    EXPECT_EQ(where["x"], 70.0);
    EXPECT_EQ(where["y"], 50.0);
    EXPECT_EQ(where["w"], 20.0);
    EXPECT_EQ(where["h"], 20.0);
    EXPECT_EQ(where["active"], true);
    EXPECT_EQ(s.Send(R"({"cmd":"locate","path":"Panel/Hidden"})")["active"], false);
    s.Send(R"({"cmd":"click","path":"Panel/Box"})");
    EXPECT_EQ(s.Counter()["clicks"], 1);
    // At 10 pixels a unit, x = 10 is world x = (10 - 50) / 10 = -4, while the box spans 1 to 3.
    s.Send(R"({"cmd":"tap","x":10,"y":10})");  // misses
    EXPECT_EQ(s.Counter()["clicks"], 1);
    // Pressed on the box, released away from it: a press but no click.
    s.Send(R"({"cmd":"drag","path":[[70,50],[20,20]],"frames_per_point":2})");
    // One press from the click and one from the start of the drag.
    EXPECT_EQ(s.Counter()["downs"], 2);
    EXPECT_EQ(s.Counter()["clicks"], 1);
    json prefs = s.Send(R"({"cmd":"prefs"})")["prefs"];
    // Compares the whole object, so a stray second key would fail too. The value 1 was written by
    // the single full click.
    EXPECT_EQ(prefs, (json{{"clicks", 1}}));
    json log = s.Send(R"({"cmd":"log"})")["lines"];
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), (json{{"level", "info"}, {"text", "clicked"}}));
    EXPECT_TRUE(s.Send(R"({"cmd":"log"})")["lines"].empty())
        << "log answers lines since the last call";
}

TEST(HeadlessProtocol, DumpShowsTheTreeAndSceneLoadsRebuild) {
    Session s;
    json state = s.Send(R"({"cmd":"dump"})")["state"];
    EXPECT_EQ(state["scene"], "Test");
    // Only the roots are listed here, Camera and then Panel; Box and Hidden are nested under
    // Panel's `children`.
    ASSERT_EQ(state["objects"].size(), 2u);
    EXPECT_EQ(state["objects"][1]["name"], "Panel");
    EXPECT_EQ(state["objects"][1]["children"][1]["active"], false);
    // Raises the count to 1 first; without it the 0 after the load would prove nothing.
    s.Send(R"({"cmd":"click","path":"Panel/Box"})");
    EXPECT_TRUE(s.Send(R"({"cmd":"scene","index":0})")["ok"]);
    EXPECT_EQ(s.Counter()["clicks"], 0) << "a fresh scene";
}

TEST(HeadlessProtocol, RunAnswersOneLinePerCommandAndStopsAtQuit) {
    Session s;
    // The empty line and the one of spaces get no answer, "bad" gets an error without ending the
    // run, and the step after `quit` is never answered. Five lines with text or spaces around them
    // thus give three answers.
    std::istringstream in(
        "{\"cmd\":\"step\",\"frames\":1}\n\n   "
        "\nbad\n{\"cmd\":\"quit\"}\n{\"cmd\":\"step\",\"frames\":1}\n");
    std::ostringstream out;
    s.runner.Run(in, out);
    // The text is exact because the JSON library writes keys in sorted order. `now` has whole
    // seconds, so one frame leaves it at 10:00:00, and `time` is the float nearest 1/60 printed as
    // a double.
    EXPECT_EQ(
        out.str(),
        "{\"frame\":1,\"now\":\"2026-12-22T10:00:00\",\"ok\":true,\"time\":0.01666666753590107}\n"
        "{\"error\":\"not a JSON object\",\"ok\":false}\n"
        "{\"ok\":true}\n");
    EXPECT_TRUE(s.runner.finished());
}

// The runner as a backend: life events from the `app` command, capture through the software
// frame (the picture a SoftwareFrame of the same engine draws), no display.
TEST(HeadlessBackend, TracksPauseAndFocusAndCapturesTheSoftwareFrame) {
    Session s;
    // Used through the base interface, as code that does not know which backend it has would use
    // it.
    Backend& backend = s.runner;
    EXPECT_FALSE(backend.paused());
    EXPECT_TRUE(backend.focused());
    s.Send(R"({"cmd":"app","event":"pause"})");
    s.Send(R"({"cmd":"app","event":"blur"})");
    // Pause and focus are separate states: each is set by its own event and undone by its own
    // opposite.
    EXPECT_TRUE(backend.paused());
    EXPECT_FALSE(backend.focused());
    s.Send(R"({"cmd":"app","event":"resume"})");
    s.Send(R"({"cmd":"app","event":"focus"})");
    EXPECT_FALSE(backend.paused());
    EXPECT_TRUE(backend.focused());

    Image captured;
    std::string error;
    ASSERT_TRUE(backend.Capture(captured, error)) << error;
    EXPECT_EQ(captured.width, 100);
    EXPECT_EQ(captured.height, 100);
    // No frame is stepped between the two captures, so both draw the same state and can be
    // compared pixel by pixel.
    SoftwareFrame frame(s.engine);
    Image drawn;
    ASSERT_TRUE(frame.Capture(drawn, error)) << error;
    EXPECT_EQ(captured.pixels, drawn.pixels);

    EXPECT_TRUE(backend.PumpInput());
    s.Send(R"({"cmd":"quit"})");
    EXPECT_FALSE(backend.PumpInput()) << "the commands ended";
}

TEST(HeadlessBackend, ScreenshotWritesAPngAndRefusesWhatIsNoRegularFile) {
    Session s;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pf-headless-shot-" + std::to_string(::getpid()));
    // The process id keeps parallel runs apart; an older run with the same id may have left files,
    // so the folder is emptied first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string png = (dir / "shot.png").string();
    const std::string fifo = (dir / "fifo.png").string();
    // Opening a FIFO for writing normally blocks until someone reads it, so a runner that simply
    // opened the path would hang here instead of answering.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const auto shot = [&](const std::string& file) {
        // Building the command as JSON escapes the zero byte used below, so the whole path reaches
        // the runner.
        return s.Send(json{{"cmd", "screenshot"}, {"file", file}}.dump());
    };

    const json ok = shot(png);
    EXPECT_EQ(ok["ok"], true) << ok.dump();
    EXPECT_EQ(ok["width"], 100);
    EXPECT_TRUE(std::filesystem::is_regular_file(png));

    EXPECT_EQ(shot(fifo)["ok"], false);
    // Still a FIFO: the refusal neither wrote over it nor replaced it with a regular file.
    EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
    // Taken as a C string this path would end at the zero byte and name `nul.png`, so the test
    // also checks that no such file appeared.
    const json nul = shot((dir / "nul.png").string() + std::string(1, '\0') + "x");
    EXPECT_EQ(nul["ok"], false);
    EXPECT_FALSE(std::filesystem::exists(dir / "nul.png"));
    std::filesystem::remove_all(dir);
}

// One command cannot take unbounded memory or time: too long a line, or a command that would run
// too many frames, is refused before it costs anything, and the next command is answered.
TEST(HeadlessProtocol, LinesAndFramesAreBounded) {
    const std::size_t max = HeadlessRunner::kMaxLineBytes;
    // Makes a valid one-frame step of exactly `length` bytes, filled up with a `pad` key. `length`
    // must be no less than the fixed text, or the unsigned subtraction wraps round.
    const auto padded = [](std::size_t length) {
        std::string line = R"({"cmd":"step","frames":1,"pad":")";
        const std::string end = "\"}";
        line += std::string(length - line.size() - end.size(), 'x');
        return line + end;
    };
    const long long maxFrames = HeadlessRunner::kMaxFramesPerCommand;
    struct Case {
        const char* name;
        std::string line;
        bool ok;
    };
    // The limit is on the line without its ending: with a carriage return, `max` + 1 bytes are
    // still accepted.
    const Case cases[] = {
        {"a line of the largest length", padded(max), true},
        {"the same with a carriage return", padded(max) + "\r", true},
        {"a byte longer", padded(max + 1), false},
        {"ten times longer", padded(10 * max), false},
        {"a step beyond", R"({"cmd":"step","frames":)" + std::to_string(maxFrames + 1) + "}",
         false},
        {"a drag of 100 points of 100000 frames",
         [] {
             // The frames count in total over the path: 100 points of 100000 frames ask for
             // 10000000.
             std::string line = R"({"cmd":"drag","frames_per_point":100000,"path":[)";
             for (int i = 0; i < 100; ++i) line += (i ? ",[1,1]" : "[1,1]");
             return line + "]}";
         }(),
         false},
    };
    for (const Case& c : cases) {
        Session s;
        std::istringstream in(c.line + "\n" + R"({"cmd":"step","frames":1})" + "\n");
        std::ostringstream out;
        s.runner.Run(in, out);
        std::istringstream lines(out.str());
        std::vector<json> answers;
        for (std::string line; std::getline(lines, line);) answers.push_back(json::parse(line));
        // Exactly two answers also shows that the rest of an overlong line is not taken for
        // further commands.
        ASSERT_EQ(answers.size(), 2u) << c.name;
        EXPECT_EQ(answers[0]["ok"], c.ok) << c.name << ": " << answers[0].dump();
        // An accepted line ran one frame, so the step after it ends at 2; after a refused one it
        // ends at 1. This needs a new Session for each case.
        EXPECT_EQ(answers[1]["frame"], c.ok ? 2 : 1) << c.name << ": nothing ran when refused";
    }
}

// A run can tell a session whose stored settings are lost from one that is kept.
TEST(HeadlessProtocol, DumpSaysWhetherStoredSettingsReachTheirFile) {
    std::string folder = (std::filesystem::temp_directory_path() / "pf-headless-XXXXXX").string();
    // `mkdtemp` writes the name it chose over the X's, hence the writable `data()`.
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::string path = folder + "/prefs.db";
    {
        // The temporary store is gone at the end of this statement, so the value 7 is on disk and
        // the file is closed before the engine opens it.
        PrefsStore(path).SetInt("clicks", 7);
        std::filesystem::remove(path + "-shm");
        std::filesystem::create_directory(path + "-shm");  // every write now fails
        LogCapture quiet;
        EngineConfig config = Session::MakeConfig();
        config.prefsPath = path;
        Session s(config);
        s.Send(R"({"cmd":"click","path":"Panel/Box"})");
        const json stored = s.Send(R"({"cmd":"dump"})")["state"]["storedSettings"];
        EXPECT_EQ(stored["path"], path);
        EXPECT_EQ(stored["saving"], false);
        EXPECT_TRUE(stored["problem"].is_string());
        // The click made one SetInt, and that write failed. The value 1 it carried must not appear
        // below, where the 7 from before still stands.
        EXPECT_EQ(stored["failedWrites"], 1);
        EXPECT_EQ(s.Send(R"({"cmd":"prefs"})")["prefs"], (json{{"clicks", 7}}))
            << "the click that was not written is not shown as stored";
    }
    // MakeConfig sets no `prefsPath`; such a session reports no trouble with saving.
    Session memory;
    EXPECT_EQ(memory.Send(R"({"cmd":"dump"})")["state"]["storedSettings"]["saving"], true);
    std::filesystem::remove_all(folder);
}

// The store opens with the engine, before the runner exists; `log` still shows what it said.
TEST(HeadlessProtocol, LogShowsWhatTheStoreSaidWhenItOpened) {
    std::string folder = (std::filesystem::temp_directory_path() / "pf-headless-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::string path = folder + "/prefs.db";
    std::ofstream(path) << "not a database";
    Log::Reset();  // what follows is start-up
    {
        EngineConfig config = Session::MakeConfig();
        config.prefsPath = path;
        Session s(config);
        const json lines = s.Send(R"({"cmd":"log"})")["lines"];
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0]["level"], "error");
        EXPECT_NE(lines[0]["text"].get<std::string>().find("set aside"), std::string::npos)
            << lines.dump();
    }
    std::filesystem::remove_all(folder);
}

// Outside bytes that are not UTF-8 reach the answers through the log and the object tree; each
// answer is still one line of valid JSON and the run goes on.
TEST(HeadlessProtocol, AnswersStayValidJsonWhateverTheBytes) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The gzip header is given its length because it holds zero bytes, at the first of which a
    // plain literal would end.
    const Case cases[] = {
        {"a lone 0xFF", "Response:\xff"},
        {"a gzip header", std::string("\x1f\x8b\x08\x00\x00\x00", 6)},
        {"a cut sequence", "caf\xc3"},
        {"an overlong slash", "\xc0\xaf"},
        {"a surrogate", "\xed\xa0\x80"},
    };
    for (const Case& c : cases) {
        Session s;
        // The same bytes take two ways out: as a log line through `log`, and as an object's name
        // through `dump`.
        Log::Info(c.bytes);
        s.engine.CreateObject(c.bytes);
        std::istringstream in(R"({"cmd":"log"})"
                              "\n"
                              R"({"cmd":"dump"})"
                              "\n"
                              R"({"cmd":"step","frames":1})"
                              "\n");
        std::ostringstream out;
        s.runner.Run(in, out);
        std::istringstream lines(out.str());
        std::vector<json> answers;
        for (std::string line; std::getline(lines, line);) {
            // Without exceptions a bad line gives a discarded value, so the failure can name its
            // case. The parser also rejects strings that are not valid UTF-8, so this checks the
            // bytes as well as the syntax.
            answers.push_back(json::parse(line, nullptr, /*allow_exceptions=*/false));
            EXPECT_FALSE(answers.back().is_discarded()) << c.name << ": " << line;
        }
        ASSERT_EQ(answers.size(), 3u) << c.name;
        EXPECT_EQ(answers[0]["ok"], true) << c.name;
        EXPECT_FALSE(answers[0]["lines"].empty()) << c.name;
        EXPECT_EQ(answers[1]["ok"], true) << c.name;
        EXPECT_EQ(answers[2]["frame"], 1) << c.name;
    }
}

}  // namespace
}  // namespace pf
