/*
 * Tests the desktop layer between SDL and the engine: coordinate mapping, frame pacing and event
 * translation. The first two are checked as plain calculations on tables of cases. For events, a
 * fixture builds SDL events by hand, passes them to the translator and runs a frame, in which a
 * spy component copies the input it sees. Pause and focus changes reach the spy's event list
 * without a frame, and what concerns the window itself comes back as a request from the
 * translator.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/desktop/event_translator.h"
#include "platform/desktop/frame_pacer.h"
#include "platform/desktop/screen_mapping.h"

namespace pf {
namespace {

TEST(DesktopMapping, WindowPointsBecomeBottomLeftScreenPixels) {
    const WindowMetrics plain{540, 960, 540, 960};
    const WindowMetrics dense{540, 960, 1080, 1920};  // a high-density display
    struct Case {
        WindowMetrics metrics;
        float x, y;
        Vector2 expected;
    };
    // Window y grows downwards and screen y upwards, so y is the pixel height - 1 - the scaled
    // window y. At 780 this is 959 - 780 = 179 on the plain display and 1919 - 1560 = 359 on the
    // dense one.
    const Case cases[] = {
        {plain, 0, 0, {0, 959}},         // top-left pixel
        {plain, 0, 959, {0, 0}},         // bottom-left pixel
        {plain, 539, 959, {539, 0}},     // bottom-right pixel
        {plain, 270, 780, {270, 179}},   // the demo's button
        {dense, 270, 780, {540, 359}},   // the same point, twice the pixels
        {plain, -10, 1000, {-10, -41}},  // a drag that left the window keeps going
    };
    for (const Case& c : cases) {
        const Vector2 p = WindowToScreen(c.x, c.y, c.metrics);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.x << "," << c.y;
    }
}

TEST(DesktopMapping, TouchFractionsStayOnTheScreen) {
    const WindowMetrics m{540, 960, 540, 960};
    // 0.5 * 540 = 270 across, and 959 - 0.25 * 960 = 719 up.
    const Vector2 middle = TouchToScreen(0.5f, 0.25f, m);
    EXPECT_FLOAT_EQ(middle.x, 270);
    EXPECT_FLOAT_EQ(middle.y, 719);
    // A fraction of 1 would land on 540, one pixel past the edge, so it is held at the last pixel;
    // in the same way y stops at 0 instead of -1.
    const Vector2 corner = TouchToScreen(1.0f, 1.0f, m);
    EXPECT_FLOAT_EQ(corner.x, 539);
    EXPECT_FLOAT_EQ(corner.y, 0);
}

TEST(DesktopPacer, CatchesUpAFewStepsAndDropsTheRestOfASlowFrame) {
    const double step = 1.0 / 60;
    const double jitter = 0.0005;
    struct Case {
        const char* what;
        std::vector<double> elapsed;
        std::vector<int> steps;
        // Leeway in seconds: how far ahead of its due time a step may run.
        double early = 0;
    };
    // With leeway, a step that runs early leaves a debt. Three frames 1 ms short with 2 ms of
    // leeway owe 1 ms, then 2 ms; the third would owe 3 ms and gets no step. In the last case the
    // 1.0 s asked for is not honoured in full: a third of a step is too little to run one, two
    // thirds are enough, and the third then owed delays the next, so two steps run in six frames.
    const std::vector<Case> cases = {
        {"one step per frame at the frame rate", {step, step, step}, {1, 1, 1}},
        {"a fast display gathers time", {step / 3, step / 3, step / 3, step / 3}, {0, 0, 1, 0}},
        {"a late frame catches up", {2.5 * step, 0.5 * step}, {2, 1}},
        {"a very slow frame is capped and forgotten", {2.0, step}, {4, 1}},
        {"nonsense time is ignored",
         {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          step},
         {0, 0, 0, 1}},
        {"a synchronised display's jitter stutters without leeway",
         {step - jitter, step + jitter, step - jitter, step + jitter},
         {0, 2, 0, 2}},
        {"and runs one step a frame with it",
         {step - jitter, step + jitter, step - jitter, step + jitter},
         {1, 1, 1, 1},
         0.002},
        {"an early step is paid back",
         {step - 0.001, step - 0.001, step - 0.001},
         {1, 1, 0},
         0.002},
        {"leeway never makes a fast display run a step each frame",
         {step / 3, step / 3, step / 3, step / 3, step / 3, step / 3},
         {0, 1, 0, 0, 1, 0},
         1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One pacer takes the whole sequence, since what is carried between calls is under test:
        // 2.5 steps of time give 2 and leave a half, and the next half gives 1. The 4 caps the
        // steps of one call, so 2 s, worth 120 steps, gives 4 and the rest is dropped.
        FramePacer pacer(step, 4, c.early);
        std::vector<int> steps;
        for (double e : c.elapsed) steps.push_back(pacer.Advance(e));
        EXPECT_EQ(steps, c.steps);
    }
}

TEST(DesktopPacer, TellsHowLongUntilTheNextStep) {
    FramePacer pacer(0.02);
    EXPECT_NEAR(pacer.untilNextStep(), 0.02, 1e-6);
    pacer.Advance(0.015);
    EXPECT_NEAR(pacer.untilNextStep(), 0.005, 1e-6);
    pacer.Reset();
    EXPECT_NEAR(pacer.untilNextStep(), 0.02, 1e-6);

    FramePacer early(0.02, 4, 0.002);
    // With 2 ms of leeway the step may run at 0.018 s.
    EXPECT_NEAR(early.untilNextStep(), 0.018, 1e-6);
    EXPECT_EQ(early.Advance(0.019), 1);
    // Running at 0.019 s left 1 ms owed, so the wait is 0.02 + 0.001 - 0.002 s.
    EXPECT_NEAR(early.untilNextStep(), 0.019, 1e-6) << "the time owed comes first";
}

// What a component saw of the input in its last Update.
struct SeenInput {
    bool down = false, held = false, up = false, back = false;
    Vector2 position;
};

// Records the app life events an engine delivers, and the input of each frame.
class LifeSpy : public Component {
public:
    // Both pointers must be set before the first frame, as Update writes through seen without a
    // check.
    std::vector<std::string>* events = nullptr;
    SeenInput* seen = nullptr;
    void Update() override {
        const InputState& input = gameObject()->engine().input();
        *seen = {input.pointerDown(), input.pointerHeld(), input.pointerUp(),
                 input.keyDown(KeyCode::Escape), input.pointerPosition()};
    }
    void OnApplicationPause(bool paused) override {
        // Appends rather than overwrites, so the order and any repeats of events can be compared.
        events->push_back(paused ? "pause" : "resume");
    }
    void OnApplicationFocus(bool focused) override {
        events->push_back(focused ? "focus" : "blur");
    }
};

class DesktopEvents : public ::testing::Test {
protected:
    void SetUp() override {
        auto* spy = CreateGameObject("spy")->AddComponent<LifeSpy>();
        spy->events = &events;
        spy->seen = &seen;
        engine.Step(kStep);  // the spy starts
    }
    // Runs one frame; answers what the game saw in it.
    SeenInput Frame() {
        // Input sent since the last frame is seen in this one, so tests send first and then call
        // this.
        engine.Step(kStep);
        return seen;
    }
    static constexpr float kStep = 1.0f / 60;
    WindowRequest Send(const SDL_Event& e) { return translator.Handle(e, metrics); }
    // SDL_Event is a union, and motion and button events lay out their fields differently, so only
    // the member that fits the type is filled. The button is ignored for motion.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                           Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        return e;
    }
    // Finger positions are fractions of the window, unlike the mouse's window points.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    static SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }

    // Declared before the translator, which is constructed with a reference to it; members are
    // initialised in this order.
    Engine engine;
    EventTranslator translator{engine};
    WindowMetrics metrics{540, 960, 540, 960};
    std::vector<std::string> events;
    SeenInput seen;
};

TEST_F(DesktopEvents, TheLeftButtonIsThePointerAtEngineCoordinates) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 270, 780));
    SeenInput in = Frame();
    EXPECT_TRUE(in.down);
    EXPECT_FLOAT_EQ(in.position.x, 270);
    EXPECT_FLOAT_EQ(in.position.y, 179);

    Send(Mouse(SDL_MOUSEMOTION, 300, 700));
    Send(Mouse(SDL_MOUSEBUTTONUP, 300, 700, SDL_BUTTON_RIGHT));  // not the pointer
    in = Frame();
    // Had the right button counted, its release would have ended the hold. The height is 959 - 700
    // = 259.
    EXPECT_TRUE(in.held);
    EXPECT_FALSE(in.up);
    EXPECT_FLOAT_EQ(in.position.y, 259);

    Send(Mouse(SDL_MOUSEBUTTONUP, 300, 700));
    EXPECT_TRUE(Frame().up);
}

TEST_F(DesktopEvents, TheFirstFingerIsThePointerAndItsMadeUpMouseEventsAreIgnored) {
    Send(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    // SDL marks mouse events it makes up from touches with this id. Taken as a real click, it
    // would move the pointer to (10, 949) and fail the position checks below.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    Send(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));  // a second finger
    SeenInput in = Frame();
    EXPECT_TRUE(in.down);
    EXPECT_FLOAT_EQ(in.position.x, 270);
    EXPECT_FLOAT_EQ(in.position.y, 719);

    Send(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    in = Frame();
    EXPECT_TRUE(in.held) << "only the first finger lifts the pointer";
    EXPECT_FALSE(in.up);
    Send(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    EXPECT_TRUE(Frame().up);
}

TEST_F(DesktopEvents, EscapeAndThePhoneBackKeyAreTheBackKey) {
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        Send(Key(key));
        // The key is down only in the frame after its press, so each key gets a frame of its own.
        EXPECT_TRUE(Frame().back) << key;
    }
    Send(Key(SDLK_ESCAPE, 1));  // a held key repeating is not a new press
    EXPECT_FALSE(Frame().back);
}

TEST_F(DesktopEvents, FocusAndMinimiseBecomeAppLifeEvents) {
    EXPECT_TRUE(translator.focused());
    Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(translator.focused()) << "what the window backend answers as focused()";
    Send(Window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(translator.paused());
    Send(Window(SDL_WINDOWEVENT_MINIMIZED));  // told twice, paused once
    Send(Window(SDL_WINDOWEVENT_RESTORED));
    Send(Window(SDL_WINDOWEVENT_RESTORED));
    Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(translator.paused());
    EXPECT_TRUE(translator.focused());
    // Six window events make four entries, since the repeated minimise and restore add none. No
    // frame was run, so they are delivered while the event is handled.
    EXPECT_EQ(events, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST_F(DesktopEvents, ResizeCloseAndDeviceResetAreHandedBackToTheWindow) {
    EXPECT_EQ(Send(Window(SDL_WINDOWEVENT_SIZE_CHANGED)), WindowRequest::Resize);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(Send(quit), WindowRequest::Quit);
    // A move changes neither size nor textures, so the window has nothing to do.
    EXPECT_EQ(Send(Window(SDL_WINDOWEVENT_MOVED)), WindowRequest::None);
    SDL_Event reset{};
    // SDL reports with this that the render device was reset and its textures have to be created
    // again.
    reset.type = SDL_RENDER_DEVICE_RESET;
    EXPECT_EQ(Send(reset), WindowRequest::RecreateTextures);
}

}  // namespace
}  // namespace pf
