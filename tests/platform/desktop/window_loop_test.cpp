// The window loop on SDL's dummy video driver: a real SDL window and renderer with no display.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/desktop/desktop_backend.h"
#include "platform/log/log.h"
#include "platform/render/sprite_renderer.h"

namespace pf {
namespace {

using Clock = std::chrono::steady_clock;

// Records every frame the loop runs and the app life events; `onFrame` lets a test act from
// inside the loop, as a player would through the window.
class LoopSpy : public Component {
public:
    struct Record {
        std::vector<float> deltas;
        std::vector<Clock::time_point> times;
        std::vector<std::string> events;
        int updatesAtPause = -1, updatesAtResume = -1;
    };
    Record* record = nullptr;
    std::function<void(int frame)> onFrame;

    void Update() override {
        record->deltas.push_back(Time::deltaTime());
        record->times.push_back(Clock::now());
        if (onFrame) onFrame(static_cast<int>(record->deltas.size()));
    }
    void OnApplicationPause(bool paused) override {
        record->events.push_back(paused ? "pause" : "resume");
        (paused ? record->updatesAtPause : record->updatesAtResume) =
            static_cast<int>(record->deltas.size());
    }
    void OnApplicationQuit() override { record->events.push_back("quit"); }
};

void Push(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_WINDOWEVENT) e.window.event = windowEvent;
    SDL_PushEvent(&e);
}

class DesktopLoop : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        spy = engine.CreateObject("spy")->AddComponent<LoopSpy>();
        spy->record = &record;
    }
    void TearDown() override {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }

    Engine engine;
    LoopSpy* spy = nullptr;
    LoopSpy::Record record;
    LogCapture log;
};

TEST_F(DesktopLoop, RunsFixedStepsAtTheWindowSizeAndEndsWhenTheWindowCloses) {
    std::vector<bool> sound;
    spy->onFrame = [&](int frame) {
        sound.push_back(engine.GetSystem<AudioSystem>().hasDevice());
        if (frame == 5) Push(SDL_QUIT);
    };
    DesktopOptions options;
    options.windowWidth = 300;
    options.windowHeight = 500;
    EXPECT_EQ(RunDesktop(engine, options), 0);

    EXPECT_EQ(engine.screenWidth(), 300);
    EXPECT_EQ(engine.screenHeight(), 500);
    ASSERT_GE(record.deltas.size(), 5u);
    for (float d : record.deltas) EXPECT_FLOAT_EQ(d, 1.0f / 60);
    EXPECT_EQ(record.events, std::vector<std::string>{"quit"});
    EXPECT_TRUE(log.Contains("first frame drawn after"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // The sound device opens once the first frame shows, and closes with the window.
    EXPECT_FALSE(sound.front());
    EXPECT_TRUE(sound.back());
    EXPECT_FALSE(engine.GetSystem<AudioSystem>().hasDevice());
}

TEST_F(DesktopLoop, TheAppQuittingEndsTheLoop) {
    spy->onFrame = [this](int frame) {
        if (frame == 3) engine.RequestQuit();
    };
    EXPECT_EQ(RunDesktop(engine, DesktopOptions{}), 0);
    EXPECT_EQ(record.deltas.size(), 3u);
    EXPECT_EQ(engine.screenWidth(), 540);
    EXPECT_EQ(engine.screenHeight(), 960);
}

TEST_F(DesktopLoop, WithoutADisplayItSaysSoAndRunsNothing) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "no-such-display");
    EXPECT_EQ(RunDesktop(engine, DesktopOptions{}), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "run with --headless"));
    EXPECT_TRUE(record.deltas.empty());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST_F(DesktopLoop, NoFramesRunWhileMinimisedAndTheTimeAwayIsNotCaughtUp) {
    std::thread restorer;
    spy->onFrame = [&](int frame) {
        if (frame == 2) {
            Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
            // Far longer than the four steps a late frame may catch up.
            restorer = std::thread([] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
            });
        }
        if (record.updatesAtResume >= 0 && frame == record.updatesAtResume + 5) Push(SDL_QUIT);
    };
    EXPECT_EQ(RunDesktop(engine, DesktopOptions{}), 0);
    restorer.join();

    EXPECT_EQ(record.events, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_GE(record.updatesAtPause, 2);
    EXPECT_EQ(record.updatesAtResume, record.updatesAtPause) << "no frame ran while minimised";
    // Caught-up steps run back to back; paced ones are a sleep apart. Catching up the time away
    // would run the first four steps after the pause together.
    const size_t first = static_cast<size_t>(record.updatesAtResume);
    ASSERT_GE(record.times.size(), first + 4);
    double longestGap = 0;
    for (size_t i = first; i < first + 3; ++i) {
        longestGap = std::max(longestGap, std::chrono::duration<double, std::milli>(
                                              record.times[i + 1] - record.times[i])
                                              .count());
    }
    EXPECT_GT(longestGap, 0.5);
}

// The frames the loop drew, from its closing line "window closed after N frames, M of them drawn".
std::pair<long, long> FramesRunAndDrawn(const LogCapture& log) {
    for (const LogLine& line : log.Lines()) {
        long run = 0, drawn = 0;
        if (std::sscanf(line.text.c_str(), "window closed after %ld frames, %ld of them drawn",
                        &run, &drawn) == 2) {
            return {run, drawn};
        }
    }
    return {-1, -1};
}

// At 20 frames a second, so that no frame runs late and catches up steps it would not draw.
TEST(DesktopLoopDrawing, DrawsOnlyTheFramesThatChangeAndAgainWhenTheWindowAsks) {
    struct Case {
        const char* what;
        std::function<void(Engine&, int frame)> act;
        // In 10 steps: the first is always drawn, and the next one too, where the software
        // renderer's picture of the sprite at its drawn size takes over from stretching it.
        long drawn;
    };
    const std::vector<Case> cases = {
        {"a still scene", [](Engine&, int) {}, 2},
        {"a sprite moving every other frame",
         [](Engine& e, int frame) {
             if (frame % 2 == 0) {
                 e.FindActive("sprite")->transform()->Translate({0.1f, 0, 0});
             }
         },
         7},
        {"input that shows nothing",
         [](Engine& e, int) {
             e.input().QueuePointerMove({10, 10});
         },
         2},
        {"the window exposed twice",
         [](Engine&, int frame) {
             if (frame == 3 || frame == 6) Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED);
         },
         4},
        {"the window resized",
         [](Engine&, int frame) {
             if (frame == 4) Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED);
         },
         3},
    };
    for (const Case& c : cases) {
        // Set for each run: the loop's SDL_Quit at its end clears every hint.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        Engine scene;
        scene.SetTargetFrameRate(20);
        GameObject* camera = scene.CreateObject("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>()->orthographicSize = 5;
        GameObject* sprite = scene.CreateObject("sprite");
        sprite->AddComponent<SpriteRenderer>()->sprite = "circle";
        auto* spy = scene.CreateObject("spy")->AddComponent<LoopSpy>();
        LoopSpy::Record frames;
        spy->record = &frames;
        spy->onFrame = [&](int frame) {
            c.act(scene, frame);
            if (frame == 10) scene.RequestQuit();
        };
        LogCapture lines;
        ASSERT_EQ(RunDesktop(scene, DesktopOptions{}), 0) << c.what;
        EXPECT_EQ(FramesRunAndDrawn(lines).second, c.drawn) << c.what;
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

}  // namespace
}  // namespace pf
