/*
 * Runs the close button's delay: every enable hides the button and starts one 3-second timer that
 * shows it again, and either button action deactivates the pop-up's own object.
 */
#include "ads/rate.h"

#include "ads/ad_manager.h"
#include "platform/core/game_object.h"

namespace pf::ads {
namespace {
constexpr float kCloseDelay = 3.0f;
}

void rate::Awake() {
    BindMethod("ShowCloseButton", [this] { ShowCloseButton(); });
}

void rate::OnEnable() {
    if (GameObject* button = closebtn.get()) button->SetActive(false);
    // Drops a timer left from an earlier opening, which could otherwise show the button before
    // this opening's 3 seconds are up.
    CancelInvoke("ShowCloseButton");
    Invoke("ShowCloseButton", kCloseDelay);
}

void rate::callRate() {
    if (AdManager* manager = AdManager::Instance()) manager->RateUS();
    gameObject()->SetActive(false);
}

void rate::callrateclose() {
    gameObject()->SetActive(false);
}

void rate::ShowCloseButton() {
    if (GameObject* button = closebtn.get()) button->SetActive(true);
}

}  // namespace pf::ads
