/*
 * Keeps the in-house advertisement entries and downloads their pictures. A settings notification
 * runs ServerCallBack, which either switches the advertisements off or has StartAds rebuild the
 * entries from the settings row and request a picture for each id. downloads_ ties a request to
 * its entry by slot and index, not by pointer, and OnPicture accepts an answer only while its
 * request is still listed there. Awake must run before OnEnable, because the duplicate flag it
 * sets decides whether this copy listens at all.
 */
#include "crosspromo/orb_in_house_ads.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "ads/orb_bridge.h"
#include "crosspromo/orb_settings.h"
#include "platform/core/bind.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/single_instance.h"
#include "platform/log/log.h"
#include "platform/net/http_system.h"

namespace pf::crosspromo {

void OrbInHouseAds::ResetStatics() {
    instance.reset();
    InHouseAdsMoregamesReadyNotifies.Clear();
}

void OrbInHouseAds::Awake() {
    duplicate_ = !ClaimSingleInstance(*this, instance, KeptAcrossLoads::Yes);
    if (duplicate_) return;
}

void OrbInHouseAds::OnEnable() {
    if (!duplicate_) {
        settingsListener_.Listen(OrbSettings::GameSettingsFetchNotifies,
                                 BindRef(this, &OrbInHouseAds::ServerCallBack));
    }
}

void OrbInHouseAds::OnDisable() {
    settingsListener_.Stop();
}

void OrbInHouseAds::OnDestroy() {
    CancelDownloads();
    // A duplicate being destroyed must not clear the reference to the surviving copy.
    if (instance.get() == this) instance.reset();
}

void OrbInHouseAds::ServerCallBack(const std::string& msg) {
    Log::Info("Server Call Back " + msg);
    const OrbBasicGameSettingsData& row = OrbSettings::basicSettings;
    // disableAds and the existing entries stay as they were in this case.
    if (row == OrbBasicGameSettingsData{}) return;  // no row at all: nothing to decide on
    disableAds = false;
    // The versions are compared as whole strings. With appVersion "1.2" and adsVisibility 1, a row
    // that disables "1.2" turns advertisements off, while one that disables "1.1" starts them.
    if (row.adsVisibility != 0 && appVersion != row.disableAdsVersions) {
        StartAds();
    } else {
        disableAds = true;
    }
}

void OrbInHouseAds::StartAds() {
    // Every start downloads afresh; answers still due belong to the entries about to go.
    CancelDownloads();
    const OrbBasicGameSettingsData& row = OrbSettings::basicSettings;
    bigAdData = {.sprite = {}, .appId = row.bigAd};
    bigAdDataPortrait = {.sprite = {}, .appId = row.bigAd};
    smallAdData = {.sprite = {}, .appId = row.smallAd};
    // A row without an id has no picture to ask for.
    if (!row.bigAd.empty()) {
        // Both big pictures use the one id and differ only in the folder they come from.
        LoadImage(bigAdData, std::string(kBigLandscapeFolder), row.bigAd);
        LoadImage(bigAdDataPortrait, std::string(kBigPortraitFolder), row.bigAd);
    }
    if (!row.smallAd.empty()) LoadImage(smallAdData, std::string(kIconsFolder), row.smallAd);

    // The downloads were dropped first, so none still refers to an index of the old list.
    moregamesAdData.clear();
    std::string_view ids = row.moregamesAd;
    // Splits at each bar and skips empty parts: "a||b" gives a, then an empty part, then b. An
    // empty field finds no bar on the first pass and ends with no entries.
    while (true) {
        const std::size_t bar = ids.find('|');
        const std::string_view id = ids.substr(0, bar);
        if (!id.empty()) moregamesAdData.push_back({.sprite = {}, .appId = std::string(id)});
        if (bar == std::string_view::npos) break;
        ids.remove_prefix(bar + 1);
    }
    for (InHouseAdsData& entry : moregamesAdData) {
        LoadImage(entry, std::string(kMoreGamesFolder), entry.appId);
    }
}

void OrbInHouseAds::LoadImage(InHouseAdsData& data, const std::string& folder,
                              const std::string& id, std::function<void()> methodCall) {
    // Only this object's own entries are accepted, since the stored slot and index must lead back
    // to the entry when the answer comes. Passing a copy of an entry ends here with the error
    // below.
    const std::optional<Target> target = TargetOf(data);
    if (!target) {
        Log::Error("In-house picture " + folder + "/" + id + ": not an entry of OrbInHouseAds");
        return;
    }
    net::HttpClient* client = &gameObject()->engine().GetSystem<net::HttpSystem>().client();
    if (client != downloadClient_) {
        // The client was replaced (new limits) and dropped what it had without a word.
        downloads_.clear();
        downloadClient_ = client;
    }
    // The entry waits for this picture alone.
    for (const Download& earlier : std::vector<Download>(downloads_)) {
        if (earlier.target == *target) CancelDownload(earlier.request);
    }
    // From here until the new picture arrives the entry counts as having none, so a failed
    // download leaves it empty instead of keeping the old sprite.
    data.sprite.clear();

    // The id is one segment of the address: whatever the row holds cannot reach another path,
    // query or host.
    const std::string url = imglink + folder + "/" + net::EncodeFormComponent(id) + ".jpg";
    // The callback must be built before GetPicture returns the id it needs, so the two share this
    // slot, filled by the assignment below.
    auto request = std::make_shared<net::RequestId>(net::kNoRequest);
    *request = client->GetPicture(
        url, [self = Ref<OrbInHouseAds>(this), request, folder, id,
              methodCall = std::move(methodCall)](net::PictureResponse response) {
            // The component may be gone when the answer arrives; the picture is then dropped.
            if (OrbInHouseAds* live = self.get()) {
                live->OnPicture(*request, folder, id, methodCall, std::move(response));
            }
        });
    // OnPicture matches answers against this record. The entry's appId is kept so that a later
    // change of the entry can be noticed.
    downloads_.push_back({.request = *request, .target = *target, .entryId = data.appId});
}

void OrbInHouseAds::OnPicture(net::RequestId request, const std::string& folder,
                              const std::string& id, const std::function<void()>& methodCall,
                              net::PictureResponse response) {
    const auto found = std::find_if(downloads_.begin(), downloads_.end(),
                                    [request](const Download& d) { return d.request == request; });
    if (found == downloads_.end()) return;  // superseded
    // Copied because the erase below invalidates the iterator.
    const Download download = *found;
    // Removed before methodCall runs, so a callback that loads the same entry again does not find
    // this finished request to cancel.
    downloads_.erase(found);
    InHouseAdsData* entry = Resolve(download.target);
    // An entry that went, or now promotes another app, is not this picture's.
    if (entry == nullptr || entry->appId != download.entryId) return;

    if (response.ok) {
        entry->sprite =
            ads::OrbBridge::ConvertTextureToSprite(response.picture, SpriteName(folder, id));
    }
    // Covers a failed response as well as a good one whose conversion gave an empty name; the log
    // text tells them apart.
    if (!entry->hasPicture()) {
        Log::Warning("In-house picture " + folder + "/" + id + " not loaded: " +
                     (response.ok ? std::string("empty picture") : response.error));
        // Loads without a callback, like those of StartAds, fail with the log line alone.
        if (methodCall) ads::OrbBridge::ToastMessage("Image not found for \n" + id);
    }
    // Runs after a failure too, so the caller hears of the end either way.
    if (methodCall) methodCall();
}

// Lists the entries that have an id, whether or not their picture has arrived. A big id appears
// twice, once for each folder.
std::vector<OrbInHouseAds::EntryView> OrbInHouseAds::Entries() const {
    std::vector<EntryView> entries;
    const auto add = [&](const InHouseAdsData& data, std::string_view folder) {
        if (!data.appId.empty()) {
            entries.push_back({data.appId, std::string(folder), data.hasPicture()});
        }
    };
    add(bigAdData, kBigLandscapeFolder);
    add(bigAdDataPortrait, kBigPortraitFolder);
    add(smallAdData, kIconsFolder);
    for (const InHouseAdsData& data : moregamesAdData) add(data, kMoreGamesFolder);
    return entries;
}

// The folder is part of the name, so the landscape and portrait pictures of one id do not share a
// registration.
std::string OrbInHouseAds::SpriteName(std::string_view folder, std::string_view id) {
    return "inhouse/" + std::string(folder) + "/" + std::string(id);
}

// Compares addresses, not contents: after StartAds both big entries hold the same appId and no
// sprite, so equal values could not tell them apart.
std::optional<OrbInHouseAds::Target> OrbInHouseAds::TargetOf(const InHouseAdsData& data) const {
    if (&data == &bigAdData) return Target{Slot::BigLandscape, 0};
    if (&data == &bigAdDataPortrait) return Target{Slot::BigPortrait, 0};
    if (&data == &smallAdData) return Target{Slot::Small, 0};
    for (std::size_t i = 0; i < moregamesAdData.size(); ++i) {
        if (&data == &moregamesAdData[i]) return Target{Slot::MoreGames, i};
    }
    return std::nullopt;
}

InHouseAdsData* OrbInHouseAds::Resolve(const Target& target) {
    switch (target.slot) {
        case Slot::BigLandscape:
            return &bigAdData;
        case Slot::BigPortrait:
            return &bigAdDataPortrait;
        case Slot::Small:
            return &smallAdData;
        case Slot::MoreGames:
            // The list may have become shorter since the request: index 2 in a list of 2 gives
            // null, and OnPicture then drops the picture.
            return target.index < moregamesAdData.size() ? &moregamesAdData[target.index] : nullptr;
    }
    return nullptr;
}

void OrbInHouseAds::CancelDownloads() {
    net::HttpClient* client = Client();
    // Request ids belong to the client that issued them, so a replacement client is not asked to
    // cancel them. The records go in either case.
    if (client != nullptr && client == downloadClient_) {
        for (const Download& download : downloads_) client->Cancel(download.request);
    }
    downloads_.clear();
}

void OrbInHouseAds::CancelDownload(net::RequestId request) {
    if (net::HttpClient* client = Client(); client != nullptr && client == downloadClient_) {
        client->Cancel(request);
    }
    // Erasing the record is what makes OnPicture ignore a late answer, even when there was no
    // client to cancel at.
    std::erase_if(downloads_, [request](const Download& d) { return d.request == request; });
}

net::HttpClient* OrbInHouseAds::Client() const {
    // The system may be absent, for instance when OnDestroy comes through here; both cancel
    // methods check for the null this returns.
    auto* http = gameObject()->engine().FindSystem<net::HttpSystem>();
    return http != nullptr ? &http->client() : nullptr;
}

}  // namespace pf::crosspromo
