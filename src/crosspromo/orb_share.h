#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine_context.h"
#include "platform/core/object.h"
#include "platform/javabridge/java_bridge_system.h"

namespace pf {
class Engine;
class GameObject;
}  // namespace pf

namespace pf::crosspromo {

// Pays coins into GameData's gold purse for sharing the app and for subscribing to the maker's
// video channel. The app cannot see whether the player really did either, so it judges by the
// return: when the app regains focus while a reward is awaited, the reward is paid, or the
// player is asked to try again when the return came too soon. Each share kind ("G": to a group,
// "N": a normal share) is paid once per installation. Kept across scene loads, so a share
// started from any screen is judged on return; a second one destroys itself when it wakes.
class OrbShare : public Component {
public:
    static inline Ref<OrbShare> instance;
    // The reward awaited: "WhatsAppShareG", "WhatsAppShareN", "YouTube", "YouTubeBy" or "".
    static inline std::string freeCreditType;
    // Play time (seconds) of the last reward, or of leaving for the channel page.
    static inline float nativeOutTime = 0;
    // Quick returns from the channel page.
    static inline int subscriptionCount = 0;
    // Run when a reward is paid; kept until the next start replaces it.
    static inline std::function<void()> callBack;
    // The maker's channel page.
    static inline std::string youTubeSubUrl;

    static void ResetStatics();
    static inline const ResetWithEachEngine resetWithEngine{&ResetStatics};

    // A return within this much play time of nativeOutTime counts as too soon.
    static constexpr float kSoonSeconds = 3.0f;
    static constexpr int kGroupShareCoins = 25;
    static constexpr int kNormalShareCoins = 200;
    static constexpr int kSubscribeCoins = 1000;

    // Quick returns from a normal share and from a group share.
    int whatsAppNCount = 0;
    int whatsAppGCount = 0;
    std::string subject = "Install this amazing Game";
    // The share link: the store's app-page prefix, followed by the package name once the share
    // was prepared.
    std::string Link;
    // The store's app-page link prefix the share link starts with.
    std::string storeLinkPrefix;

    // Starts a share of kind `shareType` with a reward.
    static void WhatsAppShare(const std::string& shareType, std::function<void()> callback);
    // Opens the channel page with a reward.
    static void OnYoutubeSubscribeBy(std::function<void()> callBack);
    // Prepares the share text and link (the share sheet itself is the screens' to open).
    static void ShareNative();
    static Routine OnShareNative();

    static bool IsWhatAppShared(const std::string& shareType);
    static void SetIsWhatAppShare(const std::string& shareType, const std::string& val);
    static bool IsSubscribeChannel();
    static void SetIsSubscribeChannelTo(const std::string& val);
    static void SetSubscriptionOnOverCount();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    void PayShare(const std::string& kind, int coins, const char* rewarded, int& quickReturns);
    void PaySubscription();
    static void Reward(int coins);

    bool duplicate_ = false;
    // The purse, the awaited reward and the quick-return counters in the "device" dump section.
    std::vector<java::JavaBridgeSystem::DumpField> dumpFields_;
};

// Adds the share rewards' object to a scene, with the channel page and the store link from the
// settings file ("links.youtubeSubscribe", "links.storeAppPrefix"). Kept across scene loads: the
// one of a later start scene goes when it wakes.
GameObject* AddOrbShare(Engine& engine);

}  // namespace pf::crosspromo
