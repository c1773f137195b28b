/*
 * Starts shares and channel visits that earn coins, and settles them when the app regains focus. A
 * start stores the callback and records the awaited reward in freeCreditType; OnApplicationFocus
 * reads that text, picks the matching payment and clears it. PayShare and PaySubscription compare
 * the play time with nativeOutTime to tell a quick return from a slow one, and a quick return is
 * paid only if an earlier one was already counted. This state is static, apart from the two share
 * counters, and the paid marks are kept in PlayerPrefs.
 */
#include "crosspromo/orb_share.h"

#include <utility>

#include "ads/orb_bridge.h"
#include "crosspromo/app_identity.h"
#include "crosspromo/game_data.h"
#include "platform/app/app_settings.h"
#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/single_instance.h"
#include "platform/prefs/player_prefs.h"

namespace pf::crosspromo {

namespace {

// The share kind is appended, so kind "G" is stored under "IsWhatAppShareG".
constexpr const char* kShareKeyPrefix = "IsWhatAppShare";
constexpr const char* kSubscribeKey = "IsSubscribeChannel";
constexpr const char* kShareText = "Hey! I'm playing this This awesome Game! Try this out \n";
constexpr const char* kRewardedGroup = "Successfully Rewarded 25 Coins";
constexpr const char* kRewardedNormal = "Successfully Rewarded 200 Coins";
constexpr const char* kRewardedSubscribe =
    "You just rewarded 1,000 coins for subscribing our channel";
constexpr const char* kShareAgain = "Must Share With Group, Try Again";
constexpr const char* kSubscribeAgain = "Must subscribe to channel, Try Again";
constexpr const char* kAlreadyRewarded = "Already Rewarded for sharing";

// Runs the reward callback from a copy: the callback may start the next share, which replaces
// the stored one while it runs.
void RunCallBack() {
    if (!OrbShare::callBack) return;
    const std::function<void()> reward = OrbShare::callBack;
    reward();
}

}  // namespace

void OrbShare::ResetStatics() {
    instance.reset();
    freeCreditType.clear();
    nativeOutTime = 0;
    subscriptionCount = 0;
    // Also releases whatever the stored callback had captured.
    callBack = nullptr;
    youTubeSubUrl.clear();
}

void OrbShare::Awake() {
    duplicate_ = !ClaimSingleInstance(*this, instance, KeptAcrossLoads::Yes);
    if (duplicate_) return;
    // A plain store prefix stands in until OnShareNative builds the full link.
    if (Link.empty()) Link = storeLinkPrefix;
    auto& device = gameObject()->engine().GetSystem<java::JavaBridgeSystem>();
    const Ref<OrbShare> self = this;
    // Makes a dump reader for one counter member. It holds a Ref rather than a bare pointer, and
    // yields a JSON null once the component is gone.
    const auto count = [self](int OrbShare::*counter) {
        return [self, counter]() -> nlohmann::json {
            const OrbShare* share = self.get();
            return share != nullptr ? nlohmann::json(share->*counter) : nlohmann::json();
        };
    };
    dumpFields_.push_back(device.AddDumpField(
        "gold", [] { return nlohmann::json(GameData::GetCurrency(eCurrencyType::gold)); }));
    dumpFields_.push_back(
        device.AddDumpField("freeCreditType", [] { return nlohmann::json(freeCreditType); }));
    dumpFields_.push_back(device.AddDumpField("whatsAppGCount", count(&OrbShare::whatsAppGCount)));
    dumpFields_.push_back(device.AddDumpField("whatsAppNCount", count(&OrbShare::whatsAppNCount)));
    dumpFields_.push_back(
        device.AddDumpField("subscriptionCount", [] { return nlohmann::json(subscriptionCount); }));
}

void OrbShare::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

// The callback is replaced even when this kind was already paid. It isn't run in that case,
// because the empty freeCreditType makes the next return pay nothing; the share itself is still
// prepared.
void OrbShare::WhatsAppShare(const std::string& shareType, std::function<void()> callback) {
    callBack = std::move(callback);
    if (IsWhatAppShared(shareType)) {
        ads::OrbBridge::ToastMessage(kAlreadyRewarded);
        freeCreditType.clear();
    } else {
        freeCreditType = "WhatsAppShare" + shareType;
    }
    ShareNative();
}

void OrbShare::OnYoutubeSubscribeBy(std::function<void()> callBack) {
    // The parameter hides the static of the same name, so the qualifier is needed to reach the
    // stored one.
    OrbShare::callBack = std::move(callBack);
    // The time and the awaited reward are set before the page opens, since the return to the app
    // is judged by both.
    nativeOutTime = Time::time();
    freeCreditType = "YouTubeBy";
    Application::OpenURL(youTubeSubUrl);
}

void OrbShare::ShareNative() {
    if (OrbShare* share = instance.get()) share->StartCoroutine(OnShareNative());
}

Routine OrbShare::OnShareNative() {
    if (OrbShare* share = instance.get()) {
        // Rebuilt from the prefix each time, so repeated shares don't append the package name
        // twice.
        share->Link = share->storeLinkPrefix + ApplicationIdentifier();
        share->subject = kShareText;
    }
    co_await WaitForEndOfFrame{};
}

bool OrbShare::IsWhatAppShared(const std::string& shareType) {
    // A missing key reads as "false", and any text other than exactly "true" counts as not yet
    // paid.
    return PlayerPrefs::GetString(kShareKeyPrefix + shareType, "false") == "true";
}

void OrbShare::SetIsWhatAppShare(const std::string& shareType, const std::string& val) {
    PlayerPrefs::SetString(kShareKeyPrefix + shareType, val);
}

bool OrbShare::IsSubscribeChannel() {
    return PlayerPrefs::GetString(kSubscribeKey, "false") == "true";
}

void OrbShare::SetIsSubscribeChannelTo(const std::string& val) {
    PlayerPrefs::SetString(kSubscribeKey, val);
}

void OrbShare::SetSubscriptionOnOverCount() {
    SetIsSubscribeChannelTo("true");
}

void OrbShare::OnApplicationFocus(bool focused) {
    // Losing focus must leave the awaited reward alone, since it is the coming return that settles
    // it. After a return that was too soon the reward is cleared as well, so the player has to
    // start again before another return can pay.
    if (duplicate_ || !focused) return;
    if (freeCreditType == "WhatsAppShareG") {
        PayShare("G", kGroupShareCoins, kRewardedGroup, whatsAppGCount);
    } else if (freeCreditType == "WhatsAppShareN") {
        PayShare("N", kNormalShareCoins, kRewardedNormal, whatsAppNCount);
    } else if (freeCreditType == "YouTube" || freeCreditType == "YouTubeBy") {
        PaySubscription();
    }
    // One start of a share or subscription pays at most once.
    freeCreditType.clear();
}

// Settles one share; quickReturns is the counter member of its kind and is changed in place. The
// first quick return raises it from 0 to 1 and asks for another try, the second finds 1, pays and
// makes it 2. A slow return pays at once and leaves the counter alone.
void OrbShare::PayShare(const std::string& kind, int coins, const char* rewarded,
                        int& quickReturns) {
    // With nativeOutTime at 10, a return at 12.5 is too soon, while one at 13 is not, as 3 is not
    // below the limit.
    const bool soon = Time::time() - nativeOutTime < kSoonSeconds;
    if (!soon) {
        nativeOutTime = Time::time();
        // Marked as paid before the callback runs, so a callback that starts the same kind again
        // finds it already rewarded.
        SetIsWhatAppShare(kind, "true");
        Reward(coins);
        RunCallBack();
        ads::OrbBridge::ToastMessage(rewarded);
    } else if (quickReturns >= 1) {
        SetIsWhatAppShare(kind, "true");
        Reward(coins);
        RunCallBack();
        ads::OrbBridge::ToastMessage(rewarded);
        ++quickReturns;
    } else {
        ads::OrbBridge::ToastMessage(kShareAgain);
        ++quickReturns;
    }
}

// Works like PayShare with a single static counter, except that a payment after quick returns sets
// the counter back to 0. Quick returns therefore alternate: the first is refused, the second paid,
// the third refused again.
void OrbShare::PaySubscription() {
    const bool soon = Time::time() - nativeOutTime < kSoonSeconds;
    if (!soon) {
        nativeOutTime = Time::time();
        ads::OrbBridge::ToastMessage(kRewardedSubscribe);
        Reward(kSubscribeCoins);
        // The mark is stored before the callback, which can then already read the channel as
        // subscribed.
        SetSubscriptionOnOverCount();
        RunCallBack();
    } else if (subscriptionCount >= 1) {
        SetSubscriptionOnOverCount();
        subscriptionCount = 0;
        ads::OrbBridge::ToastMessage(kRewardedSubscribe);
        Reward(kSubscribeCoins);
        RunCallBack();
    } else {
        ++subscriptionCount;
        ads::OrbBridge::ToastMessage(kSubscribeAgain);
    }
}

void OrbShare::Reward(int coins) {
    GameData::AddGold(coins);
}

GameObject* AddOrbShare(Engine& engine) {
    const AppSettings& settings = engine.GetSystem<AppSettings>();
    // A kept one means this run already started: its link and statics stay.
    if (!OrbShare::instance) {
        OrbShare::youTubeSubUrl = settings.GetString("links.youtubeSubscribe", "");
    }
    GameObject* object = engine.CreateObject("OrbShare");
    // The prefix has to be in place before Awake, which copies it into an empty Link.
    object->AddComponent<OrbShare>([&](OrbShare& share) {
        share.storeLinkPrefix = settings.GetString(
            "links.storeAppPrefix", "https://play.google.com/store/apps/details?id=");
    });
    return object;
}

}  // namespace pf::crosspromo
