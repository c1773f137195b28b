// The window backend: the app in one resizable desktop window (docs/ARCHITECTURE.md, "The
// window"), frames paced to real time in fixed steps.
//   Supports: input (mouse, first finger, Escape and the phone's back key), present (the
//   window's accelerated renderer, else SDL's software one on the window's surface, which draws
//   and presents only the part of the window that changed; vsync or a frame cap), capture
//   (through the engine's software frame, so the picture is the one headless would take), pause
//   (minimised or in the background: no frames run) and focus.
//   Lacks: more than one pointer, keys other than the back key, a fixed clock (headless has one).
//   Depends on: SDL2 video and events, FrameRenderer, the audio system (the device opens once
//   the first frame shows), a display (without one RunDesktop refuses and says so).
#include "platform/desktop/desktop_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/application.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/mixer_sink.h"
#include "platform/core/backend.h"
#include "platform/core/engine.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/event_translator.h"
#include "platform/desktop/frame_pacer.h"
#include "platform/log/log.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/screen_capture.h"

namespace pf {
namespace {

using Clock = std::chrono::steady_clock;

// When the program's own code began to run: the start of the start-up measurement.
const Clock::time_point kProgramStart = Clock::now();

constexpr int kMaxStepsPerFrame = 4;
// How early a step may run: more than a synchronised display's jitter, far less than a step.
constexpr double kEarlySeconds = 0.002;
constexpr Uint32 kPausedWaitMs = 100;

double SecondsSince(Clock::time_point& last) {
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - last).count();
    last = now;
    return seconds;
}

// The window's backend: runs frames until the window is closed or the app asks to quit.
class WindowLoop : public Backend {
public:
    WindowLoop(Engine& engine, DesktopWindow& window)
        : engine_(engine),
          window_(window),
          frames_(std::make_unique<FrameRenderer>(window.renderer())),
          events_(engine),
          pacer_(1.0 / engine.targetFrameRate(), kMaxStepsPerFrame, kEarlySeconds) {}

    void Run() {
        Resize();
        engine_.SetDrawHook([this] {
            if (drawThisStep_) DrawIfChanged();
        });
        Clock::time_point last = Clock::now();
        bool first = true;
        while (PumpInput()) {
            if (paused()) {
                // Like a phone app in the background: no frames, and no catching up afterwards.
                SDL_WaitEventTimeout(nullptr, kPausedWaitMs);
                pacer_.Reset();
                last = Clock::now();
                continue;
            }
            pacer_.SetStep(1.0 / engine_.targetFrameRate());
            int steps = pacer_.Advance(SecondsSince(last));
            if (first) steps = std::max(steps, 1);  // the first frame is drawn at once
            if (steps == 0) {
                // Rounded up: a step may run kEarlySeconds before it is due, so waking less
                // than a millisecond later still runs it in time, where rounding down would
                // wake the loop twice a frame.
                const double wait = pacer_.untilNextStep();
                SDL_Delay(static_cast<Uint32>(std::max(1.0, std::ceil(wait * 1000))));
                continue;
            }
            for (int i = 0; i < steps && !engine_.quitRequested(); ++i) {
                drawThisStep_ = i == steps - 1;
                engine_.Step(static_cast<float>(pacer_.step()));
            }
            drawThisStep_ = false;
            ++framesRun_;
            if (drewThisFrame_) Present();
            if (drewThisFrame_ && first) {
                first = false;
                const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                    Clock::now() - kProgramStart);
                Log::Info("first frame drawn after " + std::to_string(ms.count()) + " ms");
                // Opening the device can take a while (ALSA probing); the window shows first.
                engine_.GetSystem<AudioSystem>().OpenDevice(OpenMixerSink);
            }
            drewThisFrame_ = false;
            if (engine_.quitRequested()) break;
        }
        engine_.SetDrawHook(nullptr);
        Log::Info("window closed after " + std::to_string(framesRun_) + " frames, " +
                  std::to_string(framesDrawn_) + " of them drawn");
    }

    // Handles every waiting event; false once the window was closed.
    bool PumpInput() override {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            switch (events_.Handle(event, metrics_)) {
                case WindowRequest::Quit:
                    return false;
                case WindowRequest::Resize:
                    Resize();
                    redraw_ = true;
                    break;
                case WindowRequest::RecreateTextures:
                    frames_ = std::make_unique<FrameRenderer>(window_.renderer());
                    shown_.reset();
                    redraw_ = true;
                    break;
                case WindowRequest::Redraw:
                    redraw_ = true;
                    break;
                case WindowRequest::None:
                    break;
            }
        }
        return true;
    }

    void Present() override {
        window_.Present(toPresent_);
        toPresent_ = {};
    }

    bool Capture(Image& frame, std::string& error) override {
        return engine_.GetSystem<ScreenCapture>().Capture(frame, error);
    }

    bool paused() const override { return events_.paused(); }
    bool focused() const override { return events_.focused(); }

private:
    // A screen where nothing changed is neither drawn nor presented again: the window keeps its
    // last frame. Where the window presents parts, only what changed is drawn (the frame's
    // drawings under the damage as clip, over the pixels of the frame before) and presented. The
    // window itself asks for a whole new frame when it lost or changed its pixels (exposed,
    // resized, shown again, its textures gone). A frame that cannot be drawn is reported once and
    // the app goes on; the next may succeed, drawn whole.
    void DrawIfChanged() {
        try {
            // The frame is walked once, and drawn from what the walk kept.
            FrameCommands next = frames_->Record(engine_);
            Damage damage = Damage::Whole();
            if (!redraw_ && shown_) {
                damage = FindDamage(*shown_, next);
                if (damage.none()) return;
                if (!window_.presentsParts()) damage = Damage::Whole();
            }
            if (damage.whole) {
                SDL_SetRenderDrawColor(window_.renderer(), 0, 0, 0, 255);
                SDL_RenderClear(window_.renderer());
            }
            shown_.reset();
            frames_->DrawRecorded(damage);
            shown_ = std::move(next);
            toPresent_ = std::move(damage);
            redraw_ = false;
            drawFailed_ = false;
        } catch (const std::exception& e) {
            if (!drawFailed_) Log::Error(std::string("cannot draw the frame: ") + e.what());
            drawFailed_ = true;
            redraw_ = true;
            shown_.reset();
            toPresent_ = Damage::Whole();
        }
        drewThisFrame_ = true;
        ++framesDrawn_;
    }

    void Resize() {
        metrics_ = window_.metrics();
        engine_.SetScreenSize(metrics_.drawableWidth, metrics_.drawableHeight);
    }

    Engine& engine_;
    DesktopWindow& window_;
    std::unique_ptr<FrameRenderer> frames_;
    EventTranslator events_;
    FramePacer pacer_;
    WindowMetrics metrics_;
    bool drawThisStep_ = false;
    bool drawFailed_ = false;
    // The next frame is drawn whole whatever it shows (the first one, or the window lost its
    // pixels).
    bool redraw_ = true;
    bool drewThisFrame_ = false;
    std::optional<FrameCommands> shown_;  // the drawings of the frame on screen
    Damage toPresent_;                    // what the frame drawn last changed
    long long framesRun_ = 0, framesDrawn_ = 0;
};

}  // namespace

int RunDesktop(Engine& engine, const DesktopOptions& options) {
    std::string error;
    std::unique_ptr<DesktopWindow> window =
        DesktopWindow::Open(options, engine.targetFrameRate(), error);
    if (!window) {
        Log::Error("cannot open a window (" + error + "); run with --headless");
        return 1;
    }
    Log::Info("window renderer: " + window->description() +
              (window->vsync() ? ", vsync" : ", frame cap"));
    engine.GetSystem<LinkOpener>().SetLaunchExternally(true);
    {
        WindowLoop loop(engine, *window);
        loop.Run();
    }
    engine.SendQuit();
    engine.GetSystem<AudioSystem>().CloseDevice();
    window.reset();
    // Nothing of SDL is left in use: let it release what it holds for the whole process.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    return 0;
}

}  // namespace pf
