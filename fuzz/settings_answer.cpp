// The settings server's answer to the settings request, read as OrbSettings reads it: wrapped
// as {"basicSettings": answer} with every bracket removed, into the settings row.

#include <cstddef>
#include <cstdint>
#include <string>

#include "crosspromo/json_xml_helper.h"
#include "crosspromo/orb_basic_game_settings.h"
#include "fuzz_support.h"
#include "quiet_log.h"

namespace {

using pf::crosspromo::JsonXmlHelper;
using pf::crosspromo::OrbBasicGameSettings;

// What the app puts around the answer (scenes/remote_settings_objects.cpp).
constexpr const char* kSettingsJsonPrefix = "{\"basicSettings\":";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pf::fuzz::QuietLog();
    const std::string body(pf::fuzz::AsText(data, size));
    OrbBasicGameSettings settings;
    settings.basicSettings.delayInAds = 30;
    const OrbBasicGameSettings builtIn = settings;
    std::string error;
    if (!JsonXmlHelper::LoadFromString(settings, kSettingsJsonPrefix + body + "}", false, &error)) {
        if (!(settings == builtIn)) pf::fuzz::Fail("a refused answer changed the row in force");
        if (error.empty()) pf::fuzz::Fail("a refused answer has no reason");
        return 0;
    }
    // The row read back from its own JSON is the same row.
    OrbBasicGameSettings again;
    if (!JsonXmlHelper::LoadJsonValue(again, JsonXmlHelper::LoadFromObjToString(settings)) ||
        !(again == settings)) {
        pf::fuzz::Fail("the row does not read back from its own JSON");
    }
    return 0;
}
