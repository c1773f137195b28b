/*
 * Holds the pending callbacks of one advertisement and one share, and runs them when the matching
 * message arrives. The advertisement pair is used up by the first answer, while the share callback
 * stays until another replaces it. A single live instance serves all callers through GetOrCreate.
 */
#include "hub/timer/java_invoke_cshape.h"

#include <utility>

#include "hub/ui/toast_manager.h"
#include "platform/core/engine.h"
#include "platform/core/single_instance.h"
#include "platform/log/log.h"

namespace pf::hub {

JavaInvokeCShape& JavaInvokeCShape::GetOrCreate() {
    if (JavaInvokeCShape* live = instance.get()) return *live;
    GameObject* object = Engine::current().CreateObject(kObjectName);
    return *object->AddComponent<JavaInvokeCShape>();
}

void JavaInvokeCShape::Awake() {
    ClaimSingleInstance(*this, instance, KeptAcrossLoads::Yes);
}

void JavaInvokeCShape::OnDestroy() {
    // Only the registered receiver clears the slot, so destroying a duplicate leaves the live one
    // reachable.
    if (instance == this) instance = nullptr;
}

void JavaInvokeCShape::SetAdsCallbacks(std::function<void()> complete,
                                       std::function<void()> cancel) {
    // The earlier pair is overwritten without either callback running.
    if (waitingForAds()) {
        Log::Warning("JavaInvokeCShape: a new advertisement replaces one still unanswered");
    }
    complete_ = std::move(complete);
    cancel_ = std::move(cancel);
}

void JavaInvokeCShape::SetShareCallback(std::function<void()> callback) {
    share_ = std::move(callback);
}

void JavaInvokeCShape::OnAdsComplateCallback(const std::string& channel) {
    Log::Info("JavaInvokeCShape: advertisement completed on " + channel);
    // Both slots are emptied before the callback runs, so a callback that starts the next
    // advertisement can store a new pair without losing it here.
    const std::function<void()> complete = std::exchange(complete_, nullptr);
    cancel_ = nullptr;
    if (complete) complete();
}

void JavaInvokeCShape::OnAdsCancelCallback(const std::string& channel) {
    Log::Info("JavaInvokeCShape: advertisement cancelled on " + channel);
    const std::function<void()> cancel = std::exchange(cancel_, nullptr);
    complete_ = nullptr;
    if (cancel) cancel();
}

void JavaInvokeCShape::OnShareSuccess(const std::string& channel) {
    Log::Info("JavaInvokeCShape: shared on " + channel);
    ToastManager::ShowToast(kShareToast, false);
    // Kept: the flow that set it may be shared from more than once.
    // A copy runs, so the callback may set the next one.
    const std::function<void()> share = share_;
    if (share) share();
}

}  // namespace pf::hub
