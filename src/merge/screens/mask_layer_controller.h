#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace pf::ui {
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace pf::ui

namespace pf::merge {

// The one full-screen dimming layer behind every modal panel; the last call wins.
class MaskLayerController : public Component {
public:
    static inline Ref<MaskLayerController> instance;

    Ref<ui::Image> mask;

    void Awake() override;
    void OnDestroy() override;

    void Activite();
    void DeadActivite();
    bool shown() const;

    // Whether a press of this frame must not reach the board: the mask is shown or was closed
    // by this very press, or the press landed on an interface element.
    static bool BlocksBoard();

private:
    long long closedFrame_ = -1;
};

}  // namespace pf::merge
