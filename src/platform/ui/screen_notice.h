#pragma once

#include <string>

#include "platform/core/engine_system.h"
#include "platform/core/object.h"

namespace pf {
class Engine;
class GameObject;
}  // namespace pf

namespace pf::ui {

// A short message the app gives the player by itself (the stored settings cannot be written,
// say): a band at the bottom of the screen over every scene, kept across scene loads, gone after
// its time in real seconds, so a paused game does not keep it up.
class ScreenNotice : public EngineSystem {
public:
    explicit ScreenNotice(Engine& engine) : engine_(engine) {}

    // Replaces a notice already shown.
    void Show(const std::string& text, double seconds = 4.0);
    // The text on screen, empty when none.
    std::string shown() const;

    void Update() override;

private:
    void Hide();

    Engine& engine_;
    Ref<GameObject> notice_;
    std::string text_;
    double until_ = 0;
};

}  // namespace pf::ui
