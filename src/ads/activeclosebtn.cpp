/*
 * Times a pop-up's close button by method name: Awake binds the name that OnEnable schedules.
 */
#include "ads/activeclosebtn.h"

#include "platform/core/game_object.h"

namespace pf::ads {
namespace {
constexpr float kCloseDelay = 2.0f;
}

void activeclosebtn::Awake() {
    BindMethod("ShowCloseButton", [this] { ShowCloseButton(); });
}

void activeclosebtn::OnEnable() {
    if (GameObject* button = closebtn.get()) button->SetActive(false);
    // A call still pending from an earlier opening could otherwise show the button before the full
    // delay.
    CancelInvoke("ShowCloseButton");
    Invoke("ShowCloseButton", kCloseDelay);
}

void activeclosebtn::ShowCloseButton() {
    if (GameObject* button = closebtn.get()) button->SetActive(true);
}

}  // namespace pf::ads
