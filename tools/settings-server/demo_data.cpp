/*
 * Builds a fixed set of demo data and stores it together with the pictures it refers to. One table
 * of made-up apps feeds both the settings row and the games list, so their package names agree.
 * MakeDemo writes the row and the list, then works out from that same row which pictures are
 * needed, draws each, encodes it as JPEG and stores it.
 */
#include "settings-server/demo_data.h"

#include <algorithm>
#include <array>
#include <ostream>

#include "platform/image/image.h"
#include "settings-server/demo_picture.h"
#include "settings-server/picture_store.h"

namespace pf::settings_server {

namespace {

using Json = nlohmann::ordered_json;

struct DemoApp {
    std::string_view packageName;
    std::string_view appStoreId;
};

// The first is the big advertisement, the second the small one; all three are more games.
constexpr std::array<DemoApp, 3> kDemoApps = {{
    {"com.pebblefort.tiles", "1000000001"},
    {"com.pebblefort.dice", "1000000002"},
    {"com.pebblefort.numbers", "1000000003"},
}};

// Long and short side in pixels; the landscape picture is 1280 by 720 and the portrait one swaps
// them.
constexpr int kBigLong = 1280;
constexpr int kBigShort = 720;
constexpr int kIconSide = 256;
constexpr int kJpegQuality = 90;

// A missing member and one that is not text both give an empty string, which PicturesNamedBy
// passes over as no picture.
std::string StringMember(const Json& row, const char* name) {
    const auto found = row.find(name);
    return found != row.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

Json DemoSettingsRow(std::string_view package_name) {
    std::string more_games;
    for (const DemoApp& app : kDemoApps) {
        // The bar goes between names only, giving \"a|b|c\" with none at either end, the form
        // PicturesNamedBy splits again.
        if (!more_games.empty()) more_games += "|";
        more_games += app.packageName;
    }
    return Json{{"sno", 1},
                {"adsVisibility", 1},
                {"packageName", package_name},
                {"bigAd", kDemoApps[0].packageName},
                {"smallAd", kDemoApps[1].packageName},
                {"featureAd", ""},
                {"exitAd", ""},
                {"moregamesAd", more_games},
                {"disableAdsVersions", "0.0.0"},
                {"delayInAds", 30},
                {"adsNetworkPriority", 0}};
}

Json DemoGamesList() {
    Json games = Json::array();
    int sno = 1;
    for (const DemoApp& app : kDemoApps) {
        games.push_back(
            Json{{"sno", sno++}, {"packageName", app.packageName}, {"appStoreId", app.appStoreId}});
    }
    return games;
}

// For the demo row this gives six pictures: two of the big advertisement, one icon and three
// more-games pictures.
std::vector<DemoPicture> PicturesNamedBy(const Json& row) {
    std::vector<DemoPicture> pictures;
    const auto add = [&pictures](std::string folder, std::string id, int width, int height) {
        if (id.empty()) return;
        // A picture is known by folder and id together, so the same app may appear in several
        // folders but once in each.
        const bool known = std::any_of(pictures.begin(), pictures.end(), [&](const auto& p) {
            return p.folder == folder && p.id == id;
        });
        if (!known) pictures.push_back({std::move(folder), std::move(id), width, height});
    };
    const std::string big = StringMember(row, "bigAd");
    add("bigadlandscape", big, kBigLong, kBigShort);
    add("bigadportrait", big, kBigShort, kBigLong);
    add("icons", StringMember(row, "smallAd"), kIconSide, kIconSide);
    const std::string more = StringMember(row, "moregamesAd");
    // Walks \"a|b\" as follows: start 0 finds the bar at 1 and adds \"a\", start 2 finds none and
    // adds \"b\" up to the size 3, and start 4 ends the loop. Empty pieces are dropped by the
    // lambda.
    for (std::size_t start = 0; start <= more.size();) {
        const std::size_t bar = std::min(more.find('|', start), more.size());
        add("moregames", more.substr(start, bar - start), kIconSide, kIconSide);
        start = bar + 1;
    }
    return pictures;
}

// Steps run in order and stop at the first failure without undoing the earlier ones, so the row
// and the list may already be stored when a picture fails.
bool MakeDemo(SettingsDatabase& database, const std::filesystem::path& pictures,
              std::string_view package_name, std::ostream& out, std::string* error) {
    const Json row = DemoSettingsRow(package_name);
    if (!database.PutSettingsRow("basicsettings", row, error)) return false;
    out << "put the demo settings row of " << package_name << " into basicsettings\n";
    const Json games = DemoGamesList();
    if (!database.PutGamesList("gamesdata", games, error)) return false;
    out << "put " << games.size() << " demo games into gamesdata\n";

    for (const DemoPicture& picture : PicturesNamedBy(row)) {
        const std::vector<std::uint8_t> jpeg =
            EncodeJpeg(DrawDemoPicture(picture.id, picture.width, picture.height), kJpegQuality);
        // An empty result is how a failed encoding shows, and it must not reach the store.
        if (jpeg.empty()) {
            if (error) *error = "cannot encode the picture of " + picture.id;
            return false;
        }
        // Goes through the same store as the add-picture command. On refusal the store is handed
        // the caller's error to fill.
        const auto written = StorePicture(
            pictures, picture.folder, picture.id,
            std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size()), error);
        if (!written) return false;
        out << "drew " << written->string() << " (" << picture.width << " x " << picture.height
            << ")\n";
    }
    return true;
}

}  // namespace pf::settings_server
