/*
 * Runs the start-up sequence as one coroutine, with sequenceStep naming the step reached so that
 * other code can read it. The static instance, set in Awake, lets Splash() find the live menu's
 * cover.
 */
#include "ads/xml_menu.h"

#include "ads/ad_manager.h"
#include "ads/orb_bridge.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"

namespace pf::ads {
namespace {
constexpr float kFirstWait = 3.0f;
constexpr float kBigAdPoll = 0.01f;
constexpr float kAfterAd = 0.25f;
}  // namespace

void XMLMenu::ResetStatics() {
    instance.reset();
    sequenceStep = "waiting";
}

Ref<GameObject> XMLMenu::Splash() {
    if (XMLMenu* menu = instance.get()) return menu->splashimage;
    return {};
}

void XMLMenu::Awake() {
    instance = this;
    sequenceStep = "waiting";
}

void XMLMenu::Start() {
    StartCoroutine(StartUpSequence());
}

void XMLMenu::OnDestroy() {
    // Another menu may have taken the slot in its own Awake, so only the current holder empties
    // it.
    if (instance.get() == this) instance.reset();
}

Routine XMLMenu::StartUpSequence() {
    co_await WaitForSeconds{kFirstWait};
    sequenceStep = "bigAd";
    OrbBridge::ShowBigAd();
    while (OrbBridge::IsBigAdVisible()) co_await WaitForSeconds{kBigAdPoll};
    co_await WaitForSeconds{kAfterAd};
    sequenceStep = "openAd";
    // With no advertisement loaded, its pause is skipped too and the bonus step follows at once.
    if (OrbBridge::IsOpenAdAvailable()) {
        OrbBridge::ShowOpenAd();
        co_await WaitForSeconds{kAfterAd};
    }
    sequenceStep = "bonus";
    // The cover comes down whether or not a manager exists to greet the player.
    if (GameObject* splash = splashimage.get()) splash->SetActive(false);
    if (AdManager* manager = AdManager::Instance()) {
        manager->callbonus();
    } else {
        Log::Warning("Start-up: no advertising manager to greet the player");
    }
    sequenceStep = "done";
}

}  // namespace pf::ads
