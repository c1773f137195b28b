/*
 * Loads, shows and replaces advertisements through the SDK, with a separate result state for each
 * kind. A settings callback decides whether advertising starts; StartAds then initialises the SDK
 * and asks for the first loads. Events arrive on the SDK's thread, are posted to the main thread
 * by EventsFor and reach OnSdkEvent, which tidies the handles before the kind's handler moves its
 * state on. For the retrying kinds that ends in a do-action step, which requests a new object if
 * the state calls for one. owned_ lists the live objects and showing_ the full-screen ones on
 * display.
 */
#include "ads/google_admob_controller.h"

#include <algorithm>
#include <array>
#include <utility>

#include "ads/orb_bridge.h"
#include "crosspromo/orb_basic_game_settings.h"
#include "crosspromo/orb_in_house_ads.h"
#include "crosspromo/orb_settings.h"
#include "platform/adsdk/ad_sdk_system.h"
#include "platform/core/bind.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/single_instance.h"
#include "platform/log/log.h"

namespace pf::ads {

using adsdk::AdHandle;
using adsdk::AdKind;
using adsdk::kNoAd;
using crosspromo::OrbSettings;

namespace {

// What sets one kind apart from another when a load has failed: which bound method runs again, and
// after how long.
struct KindInfo {
    AdKind kind;
    // The do-action step a retry runs (empty for the kinds that never retry).
    const char* retryMethod;
    float retrySeconds;
};

// One row per kind, in enum order. A rewarded video that failed to load is asked for again after 5
// seconds, a banner after 12.
constexpr std::array<KindInfo, 6> kKinds = {{
    {AdKind::Banner, "DoBannerAction", 12},
    {AdKind::Interstitial, "DoActionInt", 12},
    {AdKind::InterstitialOnlyText, "", 0},
    {AdKind::Rewarded, "DoActionRV", 5},
    {AdKind::RewardedInterstitial, "DoActionIRV", 9},
    {AdKind::AppOpen, "", 0},
}};

// Runs at compile time and compares each row's kind with its position, so swapping two rows stops
// the build and cannot give a kind the wrong retry.
constexpr bool KindsInEnumOrder() {
    for (size_t i = 0; i < kKinds.size(); ++i) {
        if (static_cast<size_t>(kKinds[i].kind) != i) return false;
    }
    return true;
}
static_assert(KindsInEnumOrder(), "kKinds is indexed by AdKind");

// Indexes without a bounds check. The assertion above proves the order of the rows present, not
// that the enum has no further kind, so a new kind needs its row as well.
const KindInfo& Info(AdKind kind) {
    return kKinds[static_cast<size_t>(kind)];
}

// The states from which the do-action step asks for a new advertisement.
bool NeedsRequest(eEventResult result) {
    // The other states, requested, loaded, opening and rewarded, answer false. That makes the
    // do-action steps harmless to call at any time: a load under way or an object ready to show is
    // not replaced.
    switch (result) {
        case eEventResult::none:
        case eEventResult::failed:
        case eEventResult::closed:
        case eEventResult::failedToLoad:
        case eEventResult::failedToShow:
            return true;
        default:
            return false;
    }
}

// An empty row was never put in force: no settings component ran in this engine.
bool HasRemoteSettings() {
    // Compares the row with a default-made one, so a row whose fields all hold their defaults also
    // counts as absent.
    return !(OrbSettings::basicSettings == crosspromo::OrbBasicGameSettingsData{});
}

constexpr const char* kNotReadyToast = "Rewarded ad is not ready yet.";

}  // namespace

std::string_view EventResultName(eEventResult result) {
    switch (result) {
        case eEventResult::none:
            return "none";
        case eEventResult::failed:
            return "failed";
        case eEventResult::loaded:
            return "loaded";
        case eEventResult::closed:
            return "closed";
        case eEventResult::failedToLoad:
            return "failedToLoad";
        case eEventResult::failedToShow:
            return "failedToShow";
        case eEventResult::rewarded:
            return "rewarded";
        case eEventResult::opening:
            return "opening";
        case eEventResult::requested:
            return "requested";
    }
    // Reached only by a value outside the enum, since the switch handles each named state and
    // returns.
    return "none";
}

// Static members outlive an engine, so the instance and the unit ids are emptied here; otherwise
// the next engine in the same process would start with the values of the last one.
void GoogleAdMobController::ResetStatics() {
    instance.reset();
    for (std::string* unit : {&android_App_Id, &android_Banner_Id, &android_Interstitial_Id,
                              &android_Interstitial_Id_Only_Text, &android_Rewarded_Interstitial_Id,
                              &android_Rewarded_Id, &android_OpenAd_Id, &ios_App_Id, &ios_Banner_Id,
                              &ios_Interstitial_Id, &ios_Interstitial_Id_Only_Text,
                              &ios_Rewarded_Interstitial_Id, &ios_Rewarded_Id, &ios_OpenAd_Id}) {
        unit->clear();
    }
}

void GoogleAdMobController::Awake() {
    // The flag is kept because later callbacks need it: a duplicate binds no methods, adds no dump
    // section and must not listen for settings in OnEnable.
    duplicate_ = !ClaimSingleInstance(*this, instance, KeptAcrossLoads::Yes);
    if (duplicate_) return;
    // The requests further down read the android_ ids, so these are the ones replaced. This has to
    // happen before StartAds creates the first object.
    if (useTestAds) {
        android_Banner_Id = testBannerId;
        android_Interstitial_Id = testInterstitialId;
        android_Interstitial_Id_Only_Text = testInterstitialOnlyTextId;
        android_Rewarded_Interstitial_Id = testRewardedInterstitialId;
        android_Rewarded_Id = testRewardedId;
        android_OpenAd_Id = testOpenAdId;
    }
    // Retries run through these names, so a pending one can be cancelled and replaced.
    BindMethod("DoBannerAction", [this] {
        // Once the retry runs it is no longer pending, so its due time goes first; a later failure
        // writes a new one.
        retryDue_.erase(AdKind::Banner);
        DoBannerAction();
    });
    BindMethod("DoActionInt", [this] {
        retryDue_.erase(AdKind::Interstitial);
        DoActionInt();
    });
    BindMethod("DoActionRV", [this] {
        retryDue_.erase(AdKind::Rewarded);
        DoActionRV();
    });
    BindMethod("DoActionIRV", [this] {
        retryDue_.erase(AdKind::RewardedInterstitial);
        DoActionIRV();
    });
    // The section asks for the controller each time it is dumped and gives an empty value once the
    // controller is gone.
    section_ = InspectorSection("ads", [self = Ref<GoogleAdMobController>(this)] {
        const GoogleAdMobController* controller = self.get();
        return controller != nullptr ? controller->DumpSection() : nlohmann::json();
    });
}

void GoogleAdMobController::OnEnable() {
    // A duplicate that listened too would start advertising a second time for the same settings.
    if (!duplicate_) {
        settingsListener_.Listen(OrbSettings::GameSettingsFetchNotifies,
                                 BindRef(this, &GoogleAdMobController::ServerCallBack));
    }
}

void GoogleAdMobController::OnDisable() {
    settingsListener_.Stop();
}

void GoogleAdMobController::OnDestroy() {
    // The SDK raises nothing of an object once Destroy returned, so after this nothing of ours
    // can be posted to an engine that may be going.
    for (AdHandle ad : owned_) sdk().Destroy(ad);
    // With the list empty, Owns answers false for each old handle, so events already posted to the
    // main thread are dropped when they run.
    owned_.clear();
    showing_.clear();
    appOpenAd = bannerView = interstitialAd = interstitalAdOT = rewardedAd =
        rewardedInterstitialAd = kNoAd;
    // A duplicate is destroyed as well, and it must leave the reference to the kept controller
    // alone.
    if (instance.get() == this) instance.reset();
}

void GoogleAdMobController::OnApplicationPause(bool paused) {
    // Coming back to the foreground is the moment for the app-open advertisement. Nothing happens
    // if none has loaded or one is already on screen.
    if (!paused) ShowAppOpenAd();
}

// Callers make sure first that an SDK exists, either through HasSdk or by holding an advertisement
// handle, which CreateAd gives out only when there is one.
adsdk::AdSdk& GoogleAdMobController::sdk() const {
    return gameObject()->engine().GetSystem<adsdk::AdSdkSystem>().sdk();
}

bool GoogleAdMobController::HasSdk() const {
    return gameObject()->engine().GetSystem<adsdk::AdSdkSystem>().hasSdk();
}

// ---- Start-up -------------------------------------------------------------------------------

void GoogleAdMobController::ServerCallBack(const std::string& msg) {
    Log::Info("Server Call Back " + msg);
    // Without a row in force there is nothing to decide on, so disableAds stays as it was and
    // advertising is not started.
    if (!HasRemoteSettings()) return;
    // Cleared before StartAds, because the request methods it reaches read this flag and would
    // turn back.
    disableAds = false;
    const crosspromo::OrbBasicGameSettingsData& row = OrbSettings::basicSettings;
    // Two conditions: the row makes advertisements visible, and this appVersion is not the one it
    // disables. The version is compared as a whole value, so the field is not searched as a list.
    if (row.adsVisibility != 0 && appVersion != row.disableAdsVersions) {
        StartAds();
    } else {
        // Stops new requests only; objects that have already loaded are not destroyed here.
        disableAds = true;
    }
}

// Can run again with each settings callback. The do-action steps skip kinds already requested or
// loaded, while the app-open kind is requested afresh. The banner is not started here but waits
// for ShowBanner.
void GoogleAdMobController::StartAds() {
    if (!HasSdk()) {
        Log::Error("No advertising SDK: advertising does not start.");
        return;
    }
    adsdk::RequestConfiguration configuration;
    configuration.childDirected = adsdk::ChildDirectedTreatment::Unspecified;
    configuration.testDeviceIds.push_back("SIMULATOR");
    if (!testDeviceId.empty()) configuration.testDeviceIds.push_back(testDeviceId);
    sdk().SetRequestConfiguration(std::move(configuration));

    // Fetched here on the main thread, so that the SDK's thread needs only the queue pointer and
    // never goes through the game object.
    DispatchQueue* queue = &gameObject()->engine().mainThread();
    sdk().Initialize(
        [queue, self = Ref<GoogleAdMobController>(this)](const adsdk::AdapterStatusMap& statuses) {
            // The SDK's thread: hand a copy over, touch nothing.
            queue->Post([self, statuses] {
                if (GoogleAdMobController* controller = self.get())
                    controller->OnInitialized(statuses);
            });
        });

    // The first loads are asked for right after Initialize is called, without waiting for
    // OnInitialized.
    DoActionInt();
    DoActionRV();
    if (requestRVI) DoActionIRV();
    if (requestOnlyText) DoActionIntOT();
    RequestAndLoadAppOpenAd();
}

void GoogleAdMobController::OnInitialized(const adsdk::AdapterStatusMap& statuses) {
    for (const auto& [name, status] : statuses) {
        if (!status.ready) {
            Log::Info("Adapter: " + name + " not ready.");
            continue;
        }
        Log::Info("Adapter: " + name + " is initialized." +
                  (status.description.empty() ? "" : " " + status.description));
        // Started from the first adapter that reports ready. The question comes before the start,
        // so that further ready adapters do not start a network that is already running.
        if (!sdk().IsSecondNetworkInitialized()) sdk().InitializeSecondNetwork();
    }
    // Set once the statuses have been gone through, even if no adapter was ready; it says that the
    // SDK has answered.
    initialized = true;
}

adsdk::AdRequest GoogleAdMobController::CreateAdRequest() const {
    adsdk::AdRequest request;
    if (!requestKeyword.empty()) request.keywords.push_back(requestKeyword);
    return request;
}

// ---- SDK objects and their events -----------------------------------------------------------

adsdk::AdEvents GoogleAdMobController::EventsFor(AdKind kind, const std::shared_ptr<AdHandle>& ad) {
    using Work = std::function<void(GoogleAdMobController&, AdHandle)>;
    // The events capture the queue, a Ref and the shared handle, so the SDK can raise them without
    // touching the controller itself.
    DispatchQueue* queue = &gameObject()->engine().mainThread();
    // Runs on the SDK's thread: it copies a handle and a shared pointer and posts. The handle is
    // only resolved, and `*ad` only read, on the main thread.
    auto post = [queue, self = Ref<GoogleAdMobController>(this), ad](Work work) {
        queue->Post([self, ad, work = std::move(work)] {
            GoogleAdMobController* controller = self.get();
            // An event may have been posted just before its object was destroyed. The handle is
            // then no longer in owned_, and the event is dropped so that it cannot change the
            // state of a newer object.
            if (controller == nullptr || !controller->Owns(*ad)) return;
            work(*controller, *ad);
        });
    };
    // The id is kept as a bare pointer, which is sound because the callers below pass string
    // literals, and those live as long as the program.
    const auto named = [post, kind](const char* id) {
        return [post, kind, id] {
            post([kind, id](GoogleAdMobController& c, AdHandle h) { c.OnSdkEvent(kind, h, id); });
        };
    };
    const auto failed = [post, kind](const char* id) {
        return [post, kind, id](const adsdk::AdError& error) {
            // The message is taken out of the error now, while the reference is valid; the posted
            // work runs later.
            post([kind, id, message = error.message](GoogleAdMobController& c, AdHandle h) {
                Log::Warning(std::string(adsdk::AdKindName(kind)) + " advertisement: " + id + " (" +
                             message + ")");
                c.OnSdkEvent(kind, h, id);
            });
        };
    };

    adsdk::AdEvents events;
    events.onLoaded = named("Loaded");
    events.onFailedToLoad = failed("FailedToLoad");
    events.onPresented = named("Opening");
    events.onDismissed = named("Closed");
    events.onFailedToShow = failed("FailedToShow");
    events.onImpression = named("Impression");
    // The reward's content is ignored; that one was earned is what counts.
    events.onEarnedReward = [post, kind](const adsdk::AdReward&) {
        post([kind](GoogleAdMobController& c, AdHandle h) { c.OnSdkEvent(kind, h, "Rewarded"); });
    };
    events.onPaid = [post, kind](const adsdk::AdValue& value) {
        if (kind != AdKind::AppOpen) return;
        post([value](GoogleAdMobController&, AdHandle) {
            Log::Info(std::string("AppOpenAd received a paid event.") + " (currency: " +
                      value.currencyCode + ", value: " + std::to_string(value.valueMicros));
        });
    };
    return events;
}

AdHandle GoogleAdMobController::CreateAd(AdKind kind, const std::string& unitId,
                                         adsdk::AdOptions options) {
    // Without an SDK a kind stays requested and nothing is made.
    if (!HasSdk()) return kNoAd;
    // The events have to know a handle that Create has not returned yet. They share this holder,
    // which starts as kNoAd and is filled by the next statement, before posted work on the main
    // thread can read it.
    auto ad = std::make_shared<AdHandle>(kNoAd);
    *ad = sdk().Create(kind, unitId, EventsFor(kind, ad), options);
    // Entering the list is what lets the object's events through and makes DestroyAd act on it.
    if (*ad != kNoAd) owned_.push_back(*ad);
    return *ad;
}

void GoogleAdMobController::LoadAd(AdKind kind, AdHandle ad) {
    // Without an SDK CreateAd returns kNoAd, so nothing is counted and nothing is loaded.
    if (ad == kNoAd) return;
    ++requests_[kind].loads;
    sdk().Load(ad, CreateAdRequest());
}

void GoogleAdMobController::ShowAd(AdKind kind, AdHandle ad) {
    // A second show of what is on screen would fail and take the showing one down with it.
    if (ad == kNoAd || IsShowing(ad)) return;
    ++requests_[kind].shows;
    // A banner is left out because the banner case of OnSdkEvent never removes a handle from the
    // list; a listed banner could not be shown a second time.
    if (kind != AdKind::Banner) showing_.push_back(ad);
    sdk().Show(ad);
}

// Clears the caller's variable before anything else and then ignores kNoAd or a handle no longer
// owned, so a repeated call does nothing. A caller that must keep a member unchanged passes a
// local copy.
void GoogleAdMobController::DestroyAd(AdHandle& ad) {
    const AdHandle doomed = std::exchange(ad, kNoAd);
    if (!Owns(doomed)) return;
    std::erase(owned_, doomed);
    std::erase(showing_, doomed);
    sdk().Destroy(doomed);
}

bool GoogleAdMobController::Owns(AdHandle ad) const {
    return ad != kNoAd && std::find(owned_.begin(), owned_.end(), ad) != owned_.end();
}

// kNoAd is never on the list, because ShowAd turns it away, so an empty handle counts as not
// showing.
bool GoogleAdMobController::IsShowing(AdHandle ad) const {
    return std::find(showing_.begin(), showing_.end(), ad) != showing_.end();
}

void GoogleAdMobController::ShowEnded(AdHandle ad, AdHandle current) {
    std::erase(showing_, ad);
    // Destroys an object that was replaced while on screen. If 7 earned its reward and rewardedAd
    // became 8, the close of 7 finds 7 != 8 and destroys 7. An object that is still current is
    // left for the next request to destroy.
    if (ad != current) {
        AdHandle replaced = ad;
        DestroyAd(replaced);
    }
}

void GoogleAdMobController::OnSdkEvent(AdKind kind, AdHandle ad, const std::string& id) {
    // Both ids mean that the object is off the screen. The handles are tidied before the kind's
    // handler runs, because the handler may request a replacement at once.
    const bool showEnded = id == "Closed" || id == "FailedToShow";
    switch (kind) {
        case AdKind::Banner:
            OnAdBanner(id);
            break;
        case AdKind::Interstitial:
            if (showEnded) std::erase(showing_, ad);
            OnAdInt(id);
            break;
        case AdKind::InterstitialOnlyText:
            break;
        case AdKind::Rewarded:
            // A rewarded object replaced while on screen keeps its handlers until it closes.
            if (showEnded) ShowEnded(ad, rewardedAd);
            // Has to follow ShowEnded: RequestAndLoadRewardedAd asks IsShowing, and a closed
            // object still listed would be set aside there instead of being destroyed.
            OnAdRV(id);
            break;
        case AdKind::RewardedInterstitial:
            if (id == "Loaded") {
                // The newly loaded object takes over and the earlier one is destroyed, unless that
                // one is on screen; then it stays owned until its own close event.
                if (rewardedInterstitialAd != ad && !IsShowing(rewardedInterstitialAd)) {
                    DestroyAd(rewardedInterstitialAd);
                }
                rewardedInterstitialAd = ad;
            } else if (id == "FailedToLoad") {
                // A failed object never became rewardedInterstitialAd, so a copy is destroyed and
                // the member, perhaps an earlier loaded one, stays.
                AdHandle failed = ad;
                DestroyAd(failed);
            } else if (showEnded) {
                // Only the object that closed goes: a newer one may have loaded meanwhile.
                if (rewardedInterstitialAd == ad) rewardedInterstitialAd = kNoAd;
                AdHandle ended = ad;
                DestroyAd(ended);
            }
            OnAdIRV(id);
            break;
        case AdKind::AppOpen:
            OnAppOpenEvent(ad, id);
            break;
    }
}

// This kind keeps its state here and not in TakeEvent, so none of its events leads to a new
// request. The handle becomes appOpenAd only on Loaded, which is why ShowAppOpenAd need not ask
// whether it has loaded.
void GoogleAdMobController::OnAppOpenEvent(AdHandle ad, const std::string& id) {
    if (id == "Loaded") {
        appOpenAd = ad;
        resultOpenAd = eEventResult::loaded;
    } else if (id == "FailedToLoad") {
        // No retry: the app-open advertisement is loaded once per start of advertising.
        resultOpenAd = eEventResult::failedToLoad;
        AdHandle failed = ad;
        DestroyAd(failed);
    } else if (id == "Opening") {
        // Stays true until the close or a failed show, so a return to the app in between does not
        // show another one.
        isShowingAppOpenAd = true;
        resultOpenAd = eEventResult::opening;
        Log::Info("AppOpenAd presented.");
    } else if (id == "Closed") {
        isShowingAppOpenAd = false;
        resultOpenAd = eEventResult::closed;
        Log::Info("AppOpenAd dismissed.");
        // Forgotten only if it is still the current one; another may have loaded while this was on
        // screen.
        if (appOpenAd == ad) appOpenAd = kNoAd;
        AdHandle dismissed = ad;
        DestroyAd(dismissed);
    } else if (id == "FailedToShow") {
        isShowingAppOpenAd = false;
        resultOpenAd = eEventResult::failedToShow;
        if (appOpenAd == ad) appOpenAd = kNoAd;
        AdHandle failed = ad;
        DestroyAd(failed);
    } else if (id == "Impression") {
        Log::Info("AppOpenAd recorded an impression.");
    }
}

// ---- The loaded kinds' state machine --------------------------------------------------------

bool GoogleAdMobController::TakeEvent(eEventResult& result, AdKind kind, const std::string& id) {
    // The return value tells the handler whether to run its do-action step. A failed load answers
    // false, because NeedsRequest accepts failedToLoad and the step would ask again at once; the
    // delayed retry does it instead.
    if (id == "FailedToLoad") {
        result = eEventResult::failedToLoad;
        ScheduleRetry(kind, Info(kind).retrySeconds);
        return false;
    }
    if (id == "FailedToShow") {
        result = eEventResult::failedToShow;
    } else if (id == "Closed") {
        result = eEventResult::closed;
    } else if (id == "Opening") {
        result = eEventResult::opening;
    } else if (id == "Loaded") {
        result = eEventResult::loaded;
    } else {
        // Ids that change no state, such as Impression, end here.
        return false;
    }
    // True after Loaded and Opening as well, where the do-action step then finds nothing to
    // request. After Closed or FailedToShow it requests the next object straight away.
    return true;
}

void GoogleAdMobController::ScheduleRetry(AdKind kind, float seconds) {
    const char* method = Info(kind).retryMethod;
    // Cancelling first keeps at most one pending retry per kind; a second failure starts the wait
    // anew.
    CancelInvoke(method);
    Invoke(method, seconds);
    // An absolute engine time: a rewarded load that fails at 100 is due at 105. It is kept for the
    // dump, while the bound method does the actual retry.
    retryDue_[kind] = gameObject()->engine().time() + seconds;
}

void GoogleAdMobController::CancelRetry(AdKind kind) {
    CancelInvoke(Info(kind).retryMethod);
    retryDue_.erase(kind);
}

// ---- Banner ---------------------------------------------------------------------------------

void GoogleAdMobController::ShowBanner() {
    // Remembered because the banner may still be loading; OnAdBanner shows it when the load
    // arrives.
    bannerWanted_ = true;
    if (bannerView != kNoAd && resultBanner == eEventResult::loaded) {
        isBannerVisible = true;
        ShowAd(AdKind::Banner, bannerView);
    } else {
        DoBannerAction();
    }
}

void GoogleAdMobController::ShowBanner(adsdk::BannerPosition adPosition) {
    ShowBanner();
    // After ShowBanner, since that call may have just created the view; with no view there is
    // nothing to move.
    if (bannerView != kNoAd) sdk().SetBannerPosition(bannerView, adPosition);
}

void GoogleAdMobController::DoBannerAction() {
    if (!NeedsRequest(resultBanner)) return;
    // Set before the request, which puts none back when advertising is disabled. In the other
    // order the state would stay at requested and block later attempts. The interstitial and
    // rewarded steps rely on the same order.
    resultBanner = eEventResult::requested;
    RequestBannerAd();
}

void GoogleAdMobController::RequestBannerAd() {
    if (disableAds) {
        resultBanner = eEventResult::none;
        return;
    }
    // The old view goes first, so that one banner at most is held.
    DestroyAd(bannerView);
    adsdk::AdOptions options;
    options.bannerPosition = bannerPos;
    bannerView = CreateAd(AdKind::Banner, android_Banner_Id, options);
    LoadAd(AdKind::Banner, bannerView);
}

void GoogleAdMobController::OnAdBanner(const std::string& id) {
    if (!TakeEvent(resultBanner, AdKind::Banner, id)) return;
    // A banner asked for by a show appears once it has loaded.
    if (id == "Loaded" && bannerWanted_ && bannerView != kNoAd) {
        isBannerVisible = true;
        ShowAd(AdKind::Banner, bannerView);
    }
    // Does nothing after Loaded or Opening, and requests a new banner after a close or a failed
    // show.
    DoBannerAction();
}

void GoogleAdMobController::DestroyBanner() {
    bannerWanted_ = false;
    // A retry left pending would load a banner again after it was taken away. With bannerWanted_
    // false as well, a load does not bring it to the screen either.
    CancelRetry(AdKind::Banner);
    isBannerVisible = false;
    resultBanner = eEventResult::none;
    DestroyAd(bannerView);
}

// ---- Interstitial ---------------------------------------------------------------------------

void GoogleAdMobController::ShowInterstitialAd() {
    // The member is set when the object is created, not when it has loaded, so the SDK has to be
    // asked. If it is not ready this call shows nothing and makes sure that a load is under way.
    if (interstitialAd != kNoAd && sdk().IsLoaded(interstitialAd)) {
        ShowAd(AdKind::Interstitial, interstitialAd);
    } else {
        DoActionInt();
    }
}

void GoogleAdMobController::DoActionInt() {
    if (!NeedsRequest(resultInt)) return;
    resultInt = eEventResult::requested;
    RequestAndLoadInterstitialAd();
}

void GoogleAdMobController::RequestAndLoadInterstitialAd() {
    if (disableAds) {
        resultInt = eEventResult::none;
        return;
    }
    DestroyAd(interstitialAd);
    interstitialAd = CreateAd(AdKind::Interstitial, android_Interstitial_Id);
    LoadAd(AdKind::Interstitial, interstitialAd);
}

void GoogleAdMobController::OnAdInt(const std::string& id) {
    if (TakeEvent(resultInt, AdKind::Interstitial, id)) DoActionInt();
}

// ---- Text-only interstitial: never loaded, so it never shows --------------------------------

void GoogleAdMobController::ShowInterstitialAdOnlyText() {
    if (interstitalAdOT != kNoAd && sdk().IsLoaded(interstitalAdOT)) {
        ShowAd(AdKind::InterstitialOnlyText, interstitalAdOT);
    } else {
        DoActionIntOT();
    }
}

void GoogleAdMobController::DoActionIntOT() {
    if (!NeedsRequest(resultIntOT)) return;
    resultIntOT = eEventResult::requested;
    RequestAndLoadInterstitialAdOnlyText();
}

// Empty, so interstitalAdOT is not set here, and after the first DoActionIntOT the state stays at
// requested and stops further calls.
void GoogleAdMobController::RequestAndLoadInterstitialAdOnlyText() {}

// ---- Rewarded video -------------------------------------------------------------------------

void GoogleAdMobController::ShowRewardedAd() {
    // A video still loading cannot play: the viewer hears so instead of nothing happening.
    if (rewardedAd != kNoAd && sdk().IsLoaded(rewardedAd)) {
        ShowAd(AdKind::Rewarded, rewardedAd);
    } else {
        OrbBridge::ToastMessage(kNotReadyToast);
    }
}

void GoogleAdMobController::DoActionRV() {
    if (!NeedsRequest(resultRV)) return;
    resultRV = eEventResult::requested;
    RequestAndLoadRewardedAd();
}

void GoogleAdMobController::RequestAndLoadRewardedAd() {
    if (disableAds) {
        resultRV = eEventResult::none;
        return;
    }
    // One still on screen stays until it closes (ShowEnded); any other is done with.
    if (IsShowing(rewardedAd)) {
        // Only the member lets go. The object stays in owned_, so its close event still gets
        // through and ShowEnded can destroy it.
        rewardedAd = kNoAd;
    } else {
        DestroyAd(rewardedAd);
    }
    rewardedAd = CreateAd(AdKind::Rewarded, android_Rewarded_Id);
    LoadAd(AdKind::Rewarded, rewardedAd);
}

void GoogleAdMobController::OnAdRV(const std::string& id) {
    if (id == "Rewarded") {
        // The reward comes while the video may still be on screen. Setting none lets DoActionRV
        // pass its guard, so that the next video starts loading already.
        resultRV = eEventResult::none;
        OrbBridge::CallBackRewarded();
        DoActionRV();
        return;
    }
    if (TakeEvent(resultRV, AdKind::Rewarded, id)) DoActionRV();
}

// ---- Rewarded interstitial ------------------------------------------------------------------

void GoogleAdMobController::ShowRewardedInterstitialAd() {
    // No question to the SDK is needed here: OnSdkEvent sets this member only on Loaded, unlike
    // rewardedAd, which is set at creation.
    if (rewardedInterstitialAd != kNoAd) {
        ShowAd(AdKind::RewardedInterstitial, rewardedInterstitialAd);
    } else {
        OrbBridge::ToastMessage(kNotReadyToast);
    }
}

void GoogleAdMobController::DoActionIRV() {
    if (!NeedsRequest(resultIRV)) return;
    resultIRV = eEventResult::requested;
    RequestAndLoadRewardedInterstitialAd();
}

void GoogleAdMobController::RequestAndLoadRewardedInterstitialAd() {
    if (disableAds || !requestRVI) return;
    // It becomes rewardedInterstitialAd once it has loaded.
    LoadAd(AdKind::RewardedInterstitial,
           CreateAd(AdKind::RewardedInterstitial, android_Rewarded_Interstitial_Id));
}

void GoogleAdMobController::OnAdIRV(const std::string& id) {
    if (id == "Rewarded") {
        // As for the rewarded video, none opens the guard for the next load. That load makes a
        // separate object, and the one on screen keeps its handle.
        resultIRV = eEventResult::none;
        OrbBridge::CallBackIRewarded();
        DoActionIRV();
        return;
    }
    if (TakeEvent(resultIRV, AdKind::RewardedInterstitial, id)) DoActionIRV();
}

// ---- App-open -------------------------------------------------------------------------------

void GoogleAdMobController::ShowAppOpenAd() {
    if (isShowingAppOpenAd || appOpenAd == kNoAd) return;
    ShowAd(AdKind::AppOpen, appOpenAd);
}

void GoogleAdMobController::RequestAndLoadAppOpenAd() {
    if (disableAds) return;
    // One on screen is left alone; its close event destroys it in OnAppOpenEvent.
    if (!IsShowing(appOpenAd)) DestroyAd(appOpenAd);
    resultOpenAd = eEventResult::requested;
    adsdk::AdOptions options;
    options.orientation = adsdk::ScreenOrientation::Portrait;
    LoadAd(AdKind::AppOpen, CreateAd(AdKind::AppOpen, android_OpenAd_Id, options));
}

bool GoogleAdMobController::IsOpenAdAvailable() const {
    // The same two conditions as in ShowAppOpenAd, so true means that a call now would go on to
    // show it.
    return !isShowingAppOpenAd && appOpenAd != kNoAd;
}

void GoogleAdMobController::OpenAdInspector() {
    if (HasSdk()) sdk().OpenAdInspector();
}

// ---- Dump -----------------------------------------------------------------------------------

nlohmann::json GoogleAdMobController::DumpSection() const {
    const auto name = [](eEventResult result) { return std::string(EventResultName(result)); };
    nlohmann::json retries = nlohmann::json::array();
    for (const auto& [kind, due] : retryDue_) {
        // A due time can outlast its invocation, so only retries that are really pending are
        // listed.
        if (!IsInvoking(Info(kind).retryMethod)) continue;
        retries.push_back({{"kind", adsdk::AdKindName(kind)}, {"due", due}});
    }
    nlohmann::json requests = nlohmann::json::object();
    // Goes through the table and not through requests_, so kinds that were never used appear with
    // zero loads and shows.
    for (const KindInfo& info : kKinds) {
        const auto found = requests_.find(info.kind);
        const RequestCount count = found != requests_.end() ? found->second : RequestCount{};
        requests[std::string(adsdk::AdKindName(info.kind))] = {{"loads", count.loads},
                                                               {"shows", count.shows}};
    }
    nlohmann::json inHouse = nlohmann::json::array();
    // With no in-house component the list stays an empty array.
    if (const crosspromo::OrbInHouseAds* inHouseAds = crosspromo::OrbInHouseAds::instance.get()) {
        for (const crosspromo::OrbInHouseAds::EntryView& entry : inHouseAds->Entries()) {
            inHouse.push_back(
                {{"id", entry.id}, {"folder", entry.folder}, {"hasPicture", entry.hasPicture}});
        }
    }
    // Stays null without an SDK or when the SDK reports no overlay, which keeps the key present in
    // either case.
    nlohmann::json overlay = nullptr;
    if (HasSdk()) {
        if (const std::optional<adsdk::OverlayState> state = sdk().Overlay()) {
            overlay = {{"kind", adsdk::AdKindName(state->kind)},
                       {"secondsLeft", state->secondsLeft},
                       {"canClose", state->canClose}};
        }
    }
    return {{"initialized", initialized},
            {"disableAds", disableAds},
            {"useTestAds", useTestAds},
            {"appVersion", appVersion},
            {"results",
             {{"resultBanner", name(resultBanner)},
              {"resultInt", name(resultInt)},
              {"resultIntOT", name(resultIntOT)},
              {"resultIRV", name(resultIRV)},
              {"resultRV", name(resultRV)},
              {"resultOpenAd", name(resultOpenAd)}}},
            {"isBannerVisible", isBannerVisible},
            {"isShowingAppOpenAd", isShowingAppOpenAd},
            {"pendingRetries", std::move(retries)},
            {"lastAdsShownedTime", OrbBridge::lastAdsShownedTime},
            {"delayInAds", OrbBridge::delayInAds},
            {"firstAdCount", OrbBridge::firstAdCount},
            {"bigAdCount", OrbBridge::bigAdCount},
            {"overlay", std::move(overlay)},
            {"inHouse", std::move(inHouse)},
            {"bigAdVisible", OrbBridge::IsBigAdVisible()},
            {"requests", std::move(requests)}};
}

}  // namespace pf::ads
