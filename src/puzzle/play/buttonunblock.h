#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace pf::puzzle {

// The puzzle's sprite button: a sprite with a 2D box collider on its object that shows a
// pressed sprite while held and calls its handlers on a click (press and release on the
// collider) and on a double click (two releases less than 0.3 seconds apart).
class Buttonunblock : public Component {
public:
    using ButtonClick = std::function<void()>;

    static constexpr float kDoubleClickSeconds = 0.3f;

    // Game time of the last release; -1 right after a double click, so a third quick release
    // starts a new pair.
    float doubleClickStart = -1;
    ButtonClick OnButtonClick;
    ButtonClick OnDoubleClick;
    // Sprite names; empty when not set.
    std::string Hoverimg;
    std::string Normalimg;

    // Gives the button on `button`, if it is there and has one, its click handler.
    static void SetButtonClick(const Ref<GameObject>& button, ButtonClick click);

    void setHover();
    void setNormal();
    // For callers; the engine does not call it.
    void OnMouseDoubleClick();

    void Start() override;
    void Update() override;
    void OnMouseDown() override;
    void OnMouseEnter() override;
    void OnMouseExit() override;
    void OnMouseUp() override;
    void OnMouseUpAsButton() override;

private:
    bool ShowsHover() const;
};

}  // namespace pf::puzzle
