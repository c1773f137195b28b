/*
 * Shows and hides the shared dimming image and tells the board whether a press belongs to the
 * interface. Closing stamps the current frame, and BlocksBoard compares that stamp with the frame
 * in which it is asked, so the answer is the same whether the closing button or the board handles
 * the press first.
 */
#include "merge/screens/mask_layer_controller.h"

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pf::merge {

void MaskLayerController::Awake() {
    instance = this;
}

void MaskLayerController::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void MaskLayerController::Activite() {
    if (ui::Image* m = mask.get()) m->gameObject()->SetActive(true);
}

void MaskLayerController::DeadActivite() {
    ui::Image* m = mask.get();
    // Stamped only if the mask was active, so a repeated close does not block the board for
    // another frame. A close in frame 120 blocks presses in 120 but no longer in 121.
    if (m != nullptr && m->gameObject()->activeSelf()) closedFrame_ = Time::frameCount();
    if (m != nullptr) m->gameObject()->SetActive(false);
}

bool MaskLayerController::shown() const {
    ui::Image* m = mask.get();
    return m != nullptr && m->gameObject()->activeInHierarchy();
}

bool MaskLayerController::BlocksBoard() {
    if (ui::EventSystem::current().IsPointerOverGameObject()) return true;
    MaskLayerController* layer = instance.get();
    return layer != nullptr && (layer->shown() || layer->closedFrame_ == Time::frameCount());
}

}  // namespace pf::merge
