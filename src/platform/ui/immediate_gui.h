#pragma once

#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/math.h"

namespace pf {
class Engine;
}

namespace pf::ui {

// Immediate-mode widgets: code calls them during its frame; they are drawn on top of everything
// in that frame and answer at once whether they were used. Rectangles are screen pixels, origin
// bottom-left.
class ImmediateGui : public EngineSystem {
public:
    struct Widget {
        Rect rect;
        std::string label;
        bool pressed = false;  // held down on it now
    };

    explicit ImmediateGui(Engine& engine) : engine_(engine) {}

    // The frame's widgets are replaced by the next frame's.
    void BeginFrame() override;
    bool Button(const Rect& rect, const std::string& label);
    const std::vector<Widget>& widgets() const { return widgets_; }

private:
    Engine& engine_;
    std::vector<Widget> widgets_;
    Vector2 pressPosition_{-1, -1};
};

// A button drawn this frame; true in the frame its click (press and release inside) completes.
bool GuiButton(const Rect& rect, const std::string& label);

}  // namespace pf::ui
