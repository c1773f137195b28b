/*
 * Imitates an advertising SDK: requests are answered after a set delay with a fill or an error,
 * and advertisements are canvases from the view functions. A call on the engine's thread changes
 * an advertisement's state under the lock and queues a job; the SDK's thread runs that job, which
 * looks the advertisement up again and calls its receiver. The views stay with the main thread and
 * are touched after the lock is released. FrameStart must run each frame: it moves the countdown
 * on and, on the frame clock, is what lets queued events run.
 */
#include "platform/adsdk/simulated_ad_sdk.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/adsdk/ad_sdk_thread.h"
#include "platform/adsdk/ad_views.h"
#include "platform/app/app_settings.h"
#include "platform/core/engine.h"
#include "platform/core/inspector.h"
#include "platform/core/invariants.h"
#include "platform/core/random.h"
#include "platform/log/log.h"

namespace pf::adsdk {

// Matches the exact lower-case word; "Fill" gives nothing, and FromAppSettings then keeps its
// default.
std::optional<AdFill> ParseAdFill(std::string_view name) {
    if (name == "fill") return AdFill::Fill;
    if (name == "nofill") return AdFill::NoFill;
    if (name == "flaky") return AdFill::Flaky;
    return std::nullopt;
}

// These are the words ParseAdFill reads, so the two must change together: FromAppSettings sends
// its default through both when the setting is missing.
std::string_view AdFillName(AdFill fill) {
    switch (fill) {
        case AdFill::Fill:
            return "fill";
        case AdFill::NoFill:
            return "nofill";
        case AdFill::Flaky:
            return "flaky";
    }
    return "fill";
}

namespace {

// A number at `key` within [min, max], or nothing.
std::optional<double> NumberSetting(const AppSettings& settings, std::string_view key, double min,
                                    double max) {
    const nlohmann::json* value = settings.Find(key);
    if (value == nullptr || !value->is_number()) return std::nullopt;
    const double number = value->get<double>();
    // NaN needs its own test, because every comparison with it is false and it would pass both
    // range checks.
    if (!std::isfinite(number) || number < min || number > max) return std::nullopt;
    return number;
}

}  // namespace

// Starts from the defaults and replaces a value only by a usable setting: a flakyFailureShare of
// 1.5 is out of range and leaves the default, it is not cut to 1. The seed and realTime are not
// read from the settings here.
SimulatedAdSettings SimulatedAdSettings::FromAppSettings(const AppSettings& settings) {
    SimulatedAdSettings s;
    if (auto fill = ParseAdFill(settings.GetString("ads.fill", AdFillName(s.fill)))) s.fill = *fill;
    s.flakyFailureShare =
        NumberSetting(settings, "ads.flakyFailureShare", 0, 1).value_or(s.flakyFailureShare);
    s.initializeSeconds =
        NumberSetting(settings, "ads.initializeSeconds", 0, 3600).value_or(s.initializeSeconds);
    s.loadSeconds = NumberSetting(settings, "ads.loadSeconds", 0, 3600).value_or(s.loadSeconds);
    s.adSeconds = NumberSetting(settings, "ads.adSeconds", 0, 3600).value_or(s.adSeconds);
    return s;
}

namespace {

// Load leads to Loading and then to Loaded or Failed, and Show leads from Loaded to Showing. From
// there Hide takes a banner back to Loaded, while closing a full-screen advertisement makes it
// Shown. A new Load is accepted in every state except Showing of a full-screen kind.
enum class AdState { Created, Loading, Loaded, Failed, Showing, Shown };

const char* StateName(AdState state) {
    switch (state) {
        case AdState::Created:
            return "created";
        case AdState::Loading:
            return "loading";
        case AdState::Loaded:
            return "loaded";
        case AdState::Failed:
            return "failed";
        case AdState::Showing:
            return "showing";
        case AdState::Shown:
            return "shown";
    }
    return "created";
}

// What one impression earns, by kind (micros of a US dollar).
std::int64_t PaidMicros(AdKind kind) {
    // A micro is a millionth, so a banner's 1200 is 0.0012 dollars for one impression.
    switch (kind) {
        case AdKind::Banner:
            return 1200;
        case AdKind::Interstitial:
            return 21000;
        case AdKind::InterstitialOnlyText:
            return 14000;
        case AdKind::Rewarded:
            return 42000;
        case AdKind::RewardedInterstitial:
            return 33000;
        case AdKind::AppOpen:
            return 26000;
    }
    return 0;
}

// The InvalidRequest text names the empty unit id because that is the one case in which
// DrawOutcome returns this code.
AdError ErrorOf(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::InternalError:
            return {code, "Internal error."};
        case AdErrorCode::InvalidRequest:
            return {code, "Invalid request: the ad unit id is empty."};
        case AdErrorCode::NetworkError:
            return {code, "Network error."};
        case AdErrorCode::NoFill:
            return {code, "No fill."};
    }
    return {code, "Internal error."};
}

// Lives in ads_, whose nodes do not move, so a pointer to one stays valid until Destroy erases it.
// Its fields are read and written under the thread's lock.
struct Ad {
    AdKind kind = AdKind::Banner;
    std::string unitId;
    AdEvents events;
    AdOptions options;
    AdState state = AdState::Created;
    // Tells a load's completion from that of an earlier load of the same object.
    std::uint64_t loadSerial = 0;
};

// The full-screen advertisement on screen (main thread only).
struct OnScreen {
    AdHandle ad = kNoAd;
    AdKind kind = AdKind::Interstitial;
    double shownAt = 0;  // unscaled frame time
    // Turns true once and never back, which also keeps UpdateOverlay from granting the reward
    // twice.
    bool canClose = false;
    OverlayView view;
};

// The state the SDK's thread reads and writes (the ads, the adapters) is guarded by the thread's
// lock; the views and the fill's random source belong to the main thread. Event receivers run
// on the SDK's thread with the lock held: they must not call the SDK (they post to the main
// thread, which may), and none of an advertisement runs once Destroy of it has returned.
class SimulatedAdSdk final : public AdSdk {
public:
    SimulatedAdSdk(Engine& engine, const SimulatedAdSettings& settings)
        : engine_(engine),
          settings_(settings),
          fillRandom_(settings.seed),
          thread_(settings.realTime ? AdSdkThread::Clock::Real : AdSdkThread::Clock::Frame) {
        // Registered in the body, when thread_ already exists, because DumpState takes that
        // thread's lock.
        if (Engine::hasCurrent() && &Engine::current() == &engine_) {
            section_ = InspectorSection("adsdk", [this] { return DumpState(); });
        }
    }

    // The views' buttons hold `this`, so the views must not outlive it. The SDK's thread still
    // runs during this body, which is harmless to the views because its jobs touch only the
    // advertisements and adapters; it is joined when thread_ is destroyed afterwards.
    ~SimulatedAdSdk() override {
        CheckThread();
        // A view whose engine is being torn down is already gone (its handle reads null).
        auto drop = [this](Ref<GameObject>& root) {
            if (GameObject* object = root.get()) engine_.DestroyImmediate(object);
            root = nullptr;
        };
        if (overlay_) drop(overlay_->view.root);
        for (auto& [handle, banner] : banners_) drop(banner);
        drop(inspector_.root);
    }

    void SetRequestConfiguration(RequestConfiguration configuration) override {
        CheckThread();
        // Every request of the simulation is a test request already; what a phone would do with
        // these is only reported.
        static constexpr const char* kChildDirected[] = {"unspecified", "true", "false"};
        // The enumerator's number is the index, so the words must stay in the order of the
        // enumerators.
        Log::Info("advertising SDK: child-directed treatment " +
                  std::string(kChildDirected[static_cast<int>(configuration.childDirected)]) +
                  ", " + std::to_string(configuration.testDeviceIds.size()) + " test device(s)");
    }

    void Initialize(std::function<void(const AdapterStatusMap&)> onComplete) override {
        CheckThread();
        std::lock_guard lock(thread_.mutex());
        // The completion always arrives later on the SDK's thread, even with a delay of 0, and
        // every call to Initialize queues its own.
        thread_.ScheduleLocked(Now() + settings_.initializeSeconds,
                               [this, onComplete = std::move(onComplete)] {
                                   if (onComplete) onComplete(Adapters());
                               });
    }

    void InitializeSecondNetwork() override {
        CheckThread();
        secondNetwork_ = true;
    }
    bool IsSecondNetworkInitialized() const override {
        CheckThread();
        return secondNetwork_;
    }

    AdHandle Create(AdKind kind, const std::string& unitId, AdEvents events,
                    AdOptions options) override {
        CheckThread();
        std::lock_guard lock(thread_.mutex());
        // Handles count up and are not reused, so a job left over from a destroyed advertisement
        // finds nothing instead of a newer one.
        const AdHandle handle = nextHandle_++;
        Ad& ad = ads_[handle];
        ad.kind = kind;
        ad.unitId = unitId;
        ad.events = std::move(events);
        ad.options = options;
        return handle;
    }

    void Load(AdHandle handle, const AdRequest&) override {
        CheckThread();
        std::unique_lock lock(thread_.mutex());
        Ad* ad = FindLocked(handle);
        if (ad == nullptr) return;
        // The state is left at Showing, so the refused load does not disturb the overlay or its
        // later closing.
        if (ad->state == AdState::Showing && IsFullScreen(ad->kind)) {
            RaiseLocked(handle, Now(), [](Ad& a) {
                if (a.events.onFailedToLoad) {
                    a.events.onFailedToLoad(
                        {AdErrorCode::InternalError, "The advertisement is on screen."});
                }
            });
            return;
        }
        // Drawn here, on the main thread in call order, so both clocks give the same outcomes.
        const std::optional<AdErrorCode> failure = DrawOutcome(ad->unitId);
        // Only a banner can still be Showing here, since the full-screen kinds returned above.
        const bool wasShowing = ad->state == AdState::Showing;
        ad->state = AdState::Loading;
        // If Load is called twice before the first answer, the serial goes from 1 to 2; the first
        // job still carries 1, sees 2 and returns, so only the second load raises an event.
        const std::uint64_t serial = ++ad->loadSerial;
        thread_.ScheduleLocked(Now() + settings_.loadSeconds, [this, handle, serial, failure] {
            Ad* a = FindLocked(handle);
            if (a == nullptr || a->loadSerial != serial) return;
            if (failure) {
                a->state = AdState::Failed;
                if (a->events.onFailedToLoad) a->events.onFailedToLoad(ErrorOf(*failure));
            } else {
                a->state = AdState::Loaded;
                if (a->events.onLoaded) a->events.onLoaded();
            }
        });
        // The views belong to the main thread alone, so the lock is given up before they are
        // touched. The reloaded banner stays hidden until the next Show.
        lock.unlock();
        if (wasShowing) SetBannerVisible(handle, false);
    }

    bool IsLoaded(AdHandle handle) const override {
        CheckThread();
        std::lock_guard lock(thread_.mutex());
        const Ad* ad = FindLocked(handle);
        // A banner on screen still counts as loaded; a full-screen advertisement stops counting as
        // soon as it is shown.
        return ad != nullptr && (ad->state == AdState::Loaded ||
                                 (ad->kind == AdKind::Banner && ad->state == AdState::Showing));
    }

    void Show(AdHandle handle) override {
        CheckThread();
        std::unique_lock lock(thread_.mutex());
        Ad* ad = FindLocked(handle);
        if (ad == nullptr) return;
        if (ad->kind == AdKind::Banner) {
            if (ad->state == AdState::Showing) return;  // already on screen
            if (ad->state != AdState::Loaded) {
                FailToShowLocked(handle, "The advertisement is not loaded.");
                return;
            }
            ad->state = AdState::Showing;
            RaiseImpressionLocked(handle, *ad);
            // Copied under the lock, because the advertisement is not to be read once the lock is
            // released.
            const std::string unitId = ad->unitId;
            const BannerPosition position = ad->options.bannerPosition;
            lock.unlock();
            ShowBannerView(handle, unitId, position);
            return;
        }
        // Tested before the plain "not loaded" case, which would otherwise catch these two states
        // and give the less exact message.
        if (ad->state == AdState::Shown || ad->state == AdState::Showing) {
            FailToShowLocked(handle, "The advertisement has already been shown.");
            return;
        }
        if (ad->state != AdState::Loaded) {
            FailToShowLocked(handle, "The advertisement is not loaded.");
            return;
        }
        if (overlay_) {
            FailToShowLocked(handle, "Another advertisement is on screen.");
            return;
        }
        // A full-screen advertisement is spent once shown.
        ad->state = AdState::Showing;
        // Queued before the impression: its due time is no later, and equal times run in the order
        // of scheduling, so onPresented always comes first.
        RaiseLocked(handle, Now(), [](Ad& a) {
            if (a.events.onPresented) a.events.onPresented();
        });
        RaiseImpressionLocked(handle, *ad);
        const AdKind kind = ad->kind;
        const std::string unitId = ad->unitId;
        lock.unlock();

        overlay_.emplace();
        overlay_->ad = handle;
        overlay_->kind = kind;
        overlay_->shownAt = engine_.unscaledTime();
        overlay_->view = BuildOverlay(
            engine_, kind, unitId, [this, handle] { CloseOverlay(handle); },
            [this, handle] { CloseOverlay(handle); });
        // Fills in the countdown at once instead of leaving it blank until the next frame. With
        // adSeconds at 0 this already allows closing and raises the reward, which takes the lock,
        // so the lock must be free by now.
        UpdateOverlay();
    }

    void Hide(AdHandle handle) override {
        CheckThread();
        {
            std::lock_guard lock(thread_.mutex());
            Ad* ad = FindLocked(handle);
            if (ad == nullptr || ad->kind != AdKind::Banner || ad->state != AdState::Showing) {
                return;
            }
            // Back to Loaded, so Show can bring the banner up again without another load; each
            // such Show raises a new impression.
            ad->state = AdState::Loaded;
        }
        SetBannerVisible(handle, false);
    }

    void SetBannerPosition(AdHandle handle, BannerPosition position) override {
        CheckThread();
        {
            std::lock_guard lock(thread_.mutex());
            Ad* ad = FindLocked(handle);
            if (ad == nullptr) return;
            ad->options.bannerPosition = position;
        }
        // A banner that was never shown has no view yet; the position stored above is used when
        // Show builds it.
        auto it = banners_.find(handle);
        if (it != banners_.end()) {
            if (GameObject* banner = it->second.get()) PlaceBanner(*banner, position);
        }
    }

    void Destroy(AdHandle handle) override {
        CheckThread();
        {
            // Under the lock: a receiver of this advertisement running on the SDK's thread has
            // returned, and none runs after this.
            std::lock_guard lock(thread_.mutex());
            // Jobs already queued for this handle stay in the queue but find no advertisement when
            // they run.
            if (ads_.erase(handle) == 0) return;
        }
        // Taking down an advertisement that is on screen raises no onDismissed, since its
        // receivers went with the erased entry.
        if (overlay_ && overlay_->ad == handle) {
            RemoveView(engine_, overlay_->view.root);
            overlay_.reset();
        }
        auto it = banners_.find(handle);
        if (it != banners_.end()) {
            RemoveView(engine_, it->second);
            banners_.erase(it);
        }
    }

    void OpenAdInspector() override {
        CheckThread();
        // Closing the panel clears this handle, so it is built again after a close, while a call
        // with the panel open only refreshes the list.
        if (inspector_.root.get() == nullptr) {
            inspector_ = BuildInspector(engine_, [this] { RemoveView(engine_, inspector_.root); });
        }
        ShowListings(inspector_, Listings());
    }

    std::vector<AdListing> Listings() const override {
        CheckThread();
        std::lock_guard lock(thread_.mutex());
        std::vector<AdListing> listings;
        listings.reserve(ads_.size());
        // The map is ordered by handle, so the listing follows the order of creation.
        for (const auto& [handle, ad] : ads_) {
            listings.push_back({handle, ad.kind, ad.unitId, StateName(ad.state)});
        }
        return listings;
    }

    std::optional<OverlayState> Overlay() const override {
        CheckThread();
        if (!overlay_) return std::nullopt;
        return OverlayState{overlay_->kind, SecondsLeft(), overlay_->canClose};
    }

    bool IsBannerShowing() const override {
        CheckThread();
        // Asks the views, not the states: a hidden banner keeps its inactive object here, ready
        // for the next Show.
        return std::any_of(banners_.begin(), banners_.end(), [](const auto& entry) {
            const GameObject* banner = entry.second.get();
            return banner != nullptr && banner->activeSelf();
        });
    }

    void FrameStart() override {
        CheckThread();
        // The overlay goes first: a reward raised now is due at this frame's time, so on the frame
        // clock RunDueBy below delivers it within the same frame. The lock must not be held across
        // this call, because RunDueBy takes it.
        UpdateOverlay();
        if (inspector_.root.get() != nullptr) ShowListings(inspector_, Listings());
        thread_.RunDueBy(engine_.unscaledTime());
    }

private:
    nlohmann::json DumpState() const {
        // Listings and the other queries check the thread, and Listings takes the lock, so a dump
        // must be asked for on the engine's thread without holding that lock.
        nlohmann::json ads = nlohmann::json::array();
        for (const AdListing& ad : Listings()) {
            ads.push_back({{"handle", ad.handle},
                           {"kind", AdKindName(ad.kind)},
                           {"unitId", ad.unitId},
                           {"state", ad.state}});
        }
        nlohmann::json overlay = nullptr;
        if (const std::optional<OverlayState> state = Overlay()) {
            overlay = {{"kind", AdKindName(state->kind)},
                       {"secondsLeft", state->secondsLeft},
                       {"canClose", state->canClose}};
        }
        return {{"fill", AdFillName(settings_.fill)}, {"realTime", settings_.realTime},
                {"secondNetwork", secondNetwork_},    {"bannerShowing", IsBannerShowing()},
                {"overlay", std::move(overlay)},      {"ads", std::move(ads)}};
    }

    void CheckThread() const {
        PF_ASSERT(owner_.IsCurrent(),
                  "the advertising SDK is called on the engine's thread (an event receiver "
                  "posts to engine.mainThread())");
    }

    // Now on the clock the SDK's thread counts on.
    double Now() const { return settings_.realTime ? thread_.RealNow() : engine_.unscaledTime(); }

    // The caller holds the lock and keeps it for as long as it uses the pointer. An unknown or
    // destroyed handle gives null, which callers treat as nothing to do.
    Ad* FindLocked(AdHandle handle) {
        auto it = ads_.find(handle);
        return it != ads_.end() ? &it->second : nullptr;
    }
    const Ad* FindLocked(AdHandle handle) const {
        auto it = ads_.find(handle);
        return it != ads_.end() ? &it->second : nullptr;
    }

    // Raises an event of one advertisement at `due`, unless it is destroyed by then.
    template <class Raise>
    void RaiseLocked(AdHandle handle, double due, Raise raise) {
        // The job keeps the handle and not a pointer, because the advertisement may be erased
        // before the job runs.
        thread_.ScheduleLocked(due, [this, handle, raise = std::move(raise)] {
            if (Ad* ad = FindLocked(handle)) raise(*ad);
        });
    }

    void FailToShowLocked(AdHandle handle, const char* message) {
        // Only the pointer to the message is kept until the job runs, so callers must pass text
        // that lives on, such as a literal. The failure comes as a later event, not during Show.
        RaiseLocked(handle, Now(), [message](Ad& a) {
            if (a.events.onFailedToShow) {
                a.events.onFailedToShow({AdErrorCode::InternalError, message});
            }
        });
    }

    void RaiseImpressionLocked(AdHandle handle, const Ad& ad) {
        const AdValue value{"USD", PaidMicros(ad.kind)};
        // Both receivers are called from one job, so no other event can fall between an impression
        // and its payment.
        RaiseLocked(handle, Now(), [value](Ad& a) {
            if (a.events.onImpression) a.events.onImpression();
            if (a.events.onPaid) a.events.onPaid(value);
        });
    }

    std::optional<AdErrorCode> DrawOutcome(const std::string& unitId) {
        // Comes before the fill mode, so an empty id fails even under Fill and uses up no random
        // number.
        if (unitId.empty()) return AdErrorCode::InvalidRequest;
        switch (settings_.fill) {
            case AdFill::Fill:
                return std::nullopt;
            case AdFill::NoFill:
                return AdErrorCode::NoFill;
            case AdFill::Flaky: {
                // Dividing by 2 to the power 32 gives a draw from 0 up to, but not including, 1.
                // With a share of 0.25, a draw of 0.2 fails and one of 0.25 fills; a share of 0
                // never fails and a share of 1 always does.
                const double draw = fillRandom_.NextU32() / 4294967296.0;
                if (draw >= settings_.flakyFailureShare) return std::nullopt;
                static constexpr AdErrorCode kCodes[] = {
                    AdErrorCode::InternalError, AdErrorCode::NetworkError, AdErrorCode::NoFill};
                // A failure takes a second number to pick its code, so the sequence of outcomes
                // depends on the seed and on the order of the loads.
                return kCodes[fillRandom_.NextU32() % 3];
            }
        }
        return std::nullopt;
    }

    AdapterStatusMap Adapters() const {
        // Both adapters are reported ready whether or not InitializeSecondNetwork has been called.
        return {{"MainNetworkAdapter", {true, "Ready."}},
                {"SecondNetworkAdapter", {true, "Ready."}}};
    }

    double SecondsLeft() const {
        // Needs an overlay, so callers test for one first. Shown at 12.0 with adSeconds of 5, it
        // gives 2.5 at 14.5 and stays at 0 from 17.0 on. It counts in engine time even when the
        // SDK's thread runs on real time.
        return std::max(0.0, overlay_->shownAt + settings_.adSeconds - engine_.unscaledTime());
    }

    // Counts the overlay down; at 0 it may close and a rewarded kind earns its reward.
    void UpdateOverlay() {
        if (!overlay_) return;
        const double left = SecondsLeft();
        // The flag is set in the same step as the reward is queued, so later frames at 0 do not
        // queue it again.
        if (!overlay_->canClose && left <= 0) {
            overlay_->canClose = true;
            if (IsRewardedKind(overlay_->kind)) {
                std::lock_guard lock(thread_.mutex());
                RaiseLocked(overlay_->ad, Now(), [](Ad& a) {
                    if (a.events.onEarnedReward) a.events.onEarnedReward({"Reward", 10});
                });
            }
        }
        ShowCountdown(overlay_->view, left, overlay_->canClose);
    }

    // The viewer closed the advertisement (Close, or Skip before the end).
    void CloseOverlay(AdHandle handle) {
        // A press that arrives after the overlay has gone, or for another advertisement, is
        // ignored, so onDismissed is raised once per showing.
        if (!overlay_ || overlay_->ad != handle) return;
        {
            std::lock_guard lock(thread_.mutex());
            // Show refuses a Shown advertisement until it has been loaded again. No reward is
            // raised here, so skipping before the countdown ends brings onDismissed alone.
            if (Ad* ad = FindLocked(handle)) ad->state = AdState::Shown;
            RaiseLocked(handle, Now(), [](Ad& a) {
                if (a.events.onDismissed) a.events.onDismissed();
            });
        }
        RemoveView(engine_, overlay_->view.root);
        overlay_.reset();
    }

    void ShowBannerView(AdHandle handle, const std::string& unitId, BannerPosition position) {
        // The first showing adds an empty entry that is filled below; later ones find the old view
        // and only place it and switch it on.
        Ref<GameObject>& banner = banners_[handle];
        if (GameObject* existing = banner.get()) {
            PlaceBanner(*existing, position);
            existing->SetActive(true);
            return;
        }
        banner = BuildBanner(engine_, unitId, position);
    }

    void SetBannerVisible(AdHandle handle, bool visible) {
        auto it = banners_.find(handle);
        // Without an entry the banner was never shown, so there is nothing to switch.
        if (it == banners_.end()) return;
        if (GameObject* banner = it->second.get()) banner->SetActive(visible);
    }

    Engine& engine_;
    const SimulatedAdSettings settings_;
    const OwningThread owner_;

    // Main thread only.
    RandomSource fillRandom_;
    bool secondNetwork_ = false;
    std::optional<OnScreen> overlay_;
    std::map<AdHandle, Ref<GameObject>> banners_;
    InspectorView inspector_;
    AdHandle nextHandle_ = 1;
    InspectorSection section_;

    // Guarded by thread_.mutex().
    std::map<AdHandle, Ad> ads_;

    // Last: its thread goes first, before what its jobs touch.
    mutable AdSdkThread thread_;
};

}  // namespace

// The settings are copied and stay fixed for the life of the SDK, so other settings need a new
// one. The result has to be used and destroyed on the engine's thread.
std::unique_ptr<AdSdk> MakeSimulatedAdSdk(Engine& engine, SimulatedAdSettings settings) {
    return std::make_unique<SimulatedAdSdk>(engine, settings);
}

}  // namespace pf::adsdk
