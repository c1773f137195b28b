#pragma once

#include <cstdint>
#include <optional>

#include "platform/desktop/screen_mapping.h"

union SDL_Event;

namespace pf {

class Engine;

// What the window loop must do after an event. `RecreateTextures`: the graphics device was reset
// and every texture made so far is gone. `Redraw`: the window lost what it showed (exposed,
// shown or restored) and needs its frame drawn again, changed or not.
enum class WindowRequest { None, Resize, RecreateTextures, Redraw, Quit };

// Hands SDL's events to the engine: the left mouse button or the first finger as the primary
// pointer, Escape and the phone's back key as the back key, focus changes as focus events, and
// minimising (or the phone app going to the background) as pause events.
class EventTranslator {
public:
    explicit EventTranslator(Engine& engine) : engine_(engine) {}

    WindowRequest Handle(const SDL_Event& event, const WindowMetrics& metrics);
    // Minimised or in the background: the loop stops stepping the engine.
    bool paused() const { return paused_; }
    // The window has the input focus (as SDL last said).
    bool focused() const { return focused_; }

private:
    void SetPaused(bool paused);

    Engine& engine_;
    std::optional<int64_t> finger_;  // the finger acting as the pointer
    bool mouseHeld_ = false;
    bool paused_ = false;
    bool focused_ = true;
};

}  // namespace pf
