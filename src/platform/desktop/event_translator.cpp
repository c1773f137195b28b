/*
 * Turns one SDL event at a time into input, pause and focus calls on the engine, and answers with
 * what the window loop itself must do. Mouse and finger share one pointer: whichever goes down
 * first holds it, through mouseHeld_ or finger_, until its own release. Positions are mapped with
 * the caller's metrics, so a Resize answer has to be acted on before the next pointer event is
 * handled.
 */
#include "platform/desktop/event_translator.h"

#include <SDL.h>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"

namespace pf {
namespace {

// A key without a case of its own is still queued as a press, as Other, not dropped.
KeyCode KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        default:
            return KeyCode::Other;
    }
}

}  // namespace

// Several events can report the same state, such as restored and then shown; the early return
// keeps sound and engine from being told twice.
void EventTranslator::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    engine_.GetSystem<AudioSystem>().SetPaused(paused);
    engine_.SendPause(paused);
}

WindowRequest EventTranslator::Handle(const SDL_Event& event, const WindowMetrics& metrics) {
    InputState& input = engine_.input();
    switch (event.type) {
        case SDL_QUIT:
            return WindowRequest::Quit;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    engine_.SendFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    engine_.SendFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    SetPaused(false);
                    // Asked for even when SetPaused changed nothing, as when a window that was
                    // never paused is maximised.
                    return WindowRequest::Redraw;
                case SDL_WINDOWEVENT_EXPOSED:
                    return WindowRequest::Redraw;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    return WindowRequest::Resize;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            return WindowRequest::RecreateTextures;
        case SDL_KEYDOWN:
            // Holding a key down queues one press, since SDL marks the repeats that follow with a
            // non-zero count.
            if (event.key.repeat == 0) input.QueueKey(KeyOf(event.key.keysym.sym));
            break;
        // A touch also arrives as a made-up mouse event; the finger events carry it instead.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                finger_) {
                break;
            }
            mouseHeld_ = true;
            input.QueuePointerDown(WindowToScreen(static_cast<float>(event.button.x),
                                                  static_cast<float>(event.button.y), metrics));
            break;
        case SDL_MOUSEMOTION:
            // Moves pass with no button held too, so the engine also sees the pointer hover.
            if (event.motion.which == SDL_TOUCH_MOUSEID || finger_) break;
            input.QueuePointerMove(WindowToScreen(static_cast<float>(event.motion.x),
                                                  static_cast<float>(event.motion.y), metrics));
            break;
        case SDL_MOUSEBUTTONUP:
            // A press ignored while a finger was down left mouseHeld_ false, so its release is
            // dropped here and the engine gets no unmatched up.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !mouseHeld_) {
                break;
            }
            mouseHeld_ = false;
            input.QueuePointerUp(WindowToScreen(static_cast<float>(event.button.x),
                                                static_cast<float>(event.button.y), metrics));
            break;
        case SDL_FINGERDOWN:
            if (finger_ || mouseHeld_) break;
            finger_ = event.tfinger.fingerId;
            input.QueuePointerDown(TouchToScreen(event.tfinger.x, event.tfinger.y, metrics));
            break;
        case SDL_FINGERMOTION:
            // An empty finger_ equals no id, so this also drops motion when no finger holds the
            // pointer. With finger 7 down first, finger 8's moves and lift are ignored.
            if (finger_ != event.tfinger.fingerId) break;
            input.QueuePointerMove(TouchToScreen(event.tfinger.x, event.tfinger.y, metrics));
            break;
        case SDL_FINGERUP:
            if (finger_ != event.tfinger.fingerId) break;
            // Another finger still on the glass does not take over; the pointer waits for a new
            // press.
            finger_.reset();
            input.QueuePointerUp(TouchToScreen(event.tfinger.x, event.tfinger.y, metrics));
            break;
        default:
            break;
    }
    return WindowRequest::None;
}

}  // namespace pf
