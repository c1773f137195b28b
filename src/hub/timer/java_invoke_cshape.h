#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace pf::hub {

// Receives the answers of the advertising and share classes: the Java side (or the desktop's
// simulated advertisement) sends these messages, with a channel name, to the scene object of this
// name. A show call stores its completion and cancel callbacks here first.
class JavaInvokeCShape : public Component {
public:
    static constexpr const char* kObjectName = "JavaInvokeCShape";
    static constexpr const char* kShareToast = "share sucess";

    static inline Ref<JavaInvokeCShape> instance;

    // The live receiver, made (kept across scene loads) when there is none.
    static JavaInvokeCShape& GetOrCreate();

    void SetAdsCallbacks(std::function<void()> complete, std::function<void()> cancel);
    void SetShareCallback(std::function<void()> callback);
    // Whether a shown advertisement still waits for its answer.
    bool waitingForAds() const { return complete_ || cancel_; }

    // An advertisement answers once: whichever message comes first runs its callback and drops
    // both, so a repeated or late second message pays nothing.
    void OnAdsComplateCallback(const std::string& channel);
    void OnAdsCancelCallback(const std::string& channel);
    void OnShareSuccess(const std::string& channel);

    void Awake() override;
    void OnDestroy() override;

private:
    static void ResetStatics() { instance = nullptr; }
    static inline const ResetWithEachEngine resetWithEngine{&ResetStatics};

    std::function<void()> complete_;
    std::function<void()> cancel_;
    std::function<void()> share_;
};

}  // namespace pf::hub
