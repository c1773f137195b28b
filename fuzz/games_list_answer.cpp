// The settings server's answer to the games-list request, read as OrbGames reads it: wrapped as
// {"gamesdata": answer}, arrays kept, into the games list.

#include <cstddef>
#include <cstdint>
#include <string>

#include "crosspromo/json_xml_helper.h"
#include "crosspromo/orb_games_list.h"
#include "fuzz_support.h"
#include "quiet_log.h"

namespace {

using pf::crosspromo::JsonXmlHelper;
using pf::crosspromo::OrbGamesList;

// What the app puts around the answer (scenes/remote_settings_objects.cpp).
constexpr const char* kGamesJsonPrefix = "{\"gamesdata\":";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pf::fuzz::QuietLog();
    const std::string body(pf::fuzz::AsText(data, size));
    OrbGamesList list;
    list.gamesdata.push_back({.sno = 1, .packageName = "com.maker.tiles", .appStoreId = "1"});
    const OrbGamesList before = list;
    std::string error;
    if (!JsonXmlHelper::LoadFromString(list, kGamesJsonPrefix + body + "}", true, &error)) {
        if (!(list == before)) pf::fuzz::Fail("a refused answer changed the list");
        if (error.empty()) pf::fuzz::Fail("a refused answer has no reason");
        return 0;
    }
    OrbGamesList again;
    if (!JsonXmlHelper::LoadJsonValue(again, JsonXmlHelper::LoadFromObjToString(list)) ||
        !(again == list)) {
        pf::fuzz::Fail("the list does not read back from its own JSON");
    }
    return 0;
}
