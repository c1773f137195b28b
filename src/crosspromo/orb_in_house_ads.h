#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "crosspromo/fetch_notifier.h"
#include "crosspromo/in_house_ads_data.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/net/http_client.h"

namespace pf::crosspromo {

// Downloads the pictures of the maker's own advertisements once the remote settings row has
// arrived: the big picture for landscape and for portrait, the small icon and the more-games
// entries. Kept across scene loads; a second one destroys itself when it wakes.
class OrbInHouseAds : public Component {
public:
    static inline Ref<OrbInHouseAds> instance;
    // For the more-games list being ready; nothing raises it yet.
    static inline FetchNotifier InHouseAdsMoregamesReadyNotifies;

    // Back to a fresh run: no instance, no listeners. Every engine starts and ends with it.
    static void ResetStatics();
    static inline const ResetWithEachEngine resetWithEngine{&ResetStatics};

    // The image server's folders.
    static constexpr std::string_view kBigLandscapeFolder = "bigadlandscape";
    static constexpr std::string_view kBigPortraitFolder = "bigadportrait";
    static constexpr std::string_view kIconsFolder = "icons";
    static constexpr std::string_view kMoreGamesFolder = "moregames";

    bool disableAds = false;
    InHouseAdsData bigAdData;  // landscape
    InHouseAdsData smallAdData;
    InHouseAdsData bigAdDataPortrait;
    // In the order of the settings row.
    std::vector<InHouseAdsData> moregamesAdData;
    // Scene setting: base address of the image server, ending in "/".
    std::string imglink;
    // Scene setting: the app's version, compared with the row's disableAdsVersions.
    std::string appVersion;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The remote settings arrived ("Success" or the error text).
    void ServerCallBack(const std::string& msg);
    void StartAds();
    // Downloads imglink + folder + "/" + id + ".jpg" into `data`, which must be one of this
    // component's entries, and then runs `methodCall` when one is given. A later download into
    // the same entry replaces this one.
    void LoadImage(InHouseAdsData& data, const std::string& folder, const std::string& id,
                   std::function<void()> methodCall = {});

    // What the dump shows of one entry.
    struct EntryView {
        std::string id;
        std::string folder;
        bool hasPicture = false;
        friend bool operator==(const EntryView&, const EntryView&) = default;
    };
    // The entries that have an id: landscape, portrait, icon, then the more-games list in order.
    std::vector<EntryView> Entries() const;
    // Downloads asked for and not answered yet.
    std::size_t pendingDownloads() const { return downloads_.size(); }

    // The name a downloaded picture is registered under.
    static std::string SpriteName(std::string_view folder, std::string_view id);

private:
    enum class Slot { BigLandscape, BigPortrait, Small, MoreGames };
    // Where a download goes, resolved again when its answer arrives: the entry list may have
    // changed in between.
    struct Target {
        Slot slot = Slot::BigLandscape;
        std::size_t index = 0;
        friend bool operator==(const Target&, const Target&) = default;
    };
    struct Download {
        net::RequestId request = net::kNoRequest;
        Target target;
        // The entry's id when asked; an entry holding another id since was replaced.
        std::string entryId;
    };

    std::optional<Target> TargetOf(const InHouseAdsData& data) const;
    InHouseAdsData* Resolve(const Target& target);
    void OnPicture(net::RequestId request, const std::string& folder, const std::string& id,
                   const std::function<void()>& methodCall, net::PictureResponse response);
    void CancelDownloads();
    void CancelDownload(net::RequestId request);
    // The engine's client, or null when none was made (nothing to cancel then).
    net::HttpClient* Client() const;

    std::vector<Download> downloads_;
    // The client the downloads were asked of; another one (new limits) never knew them.
    net::HttpClient* downloadClient_ = nullptr;
    FetchListener settingsListener_;
    bool duplicate_ = false;
};

}  // namespace pf::crosspromo
