// The record files of the app's data folder, JSON (<data>/JSON/<name>.json) and XML
// (<data>/XML/<name>.xml), read by JsonXmlHelper into each record the app keeps. The first byte
// picks the record and the format, the rest is the file.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "crosspromo/json_xml_helper.h"
#include "crosspromo/orb_basic_game_settings.h"
#include "crosspromo/orb_games_list.h"
#include "crosspromo/orb_sites_data.h"
#include "fuzz_support.h"
#include "platform/core/engine.h"
#include "quiet_log.h"

namespace {

using pf::crosspromo::JsonXmlHelper;

pf::Engine& DataFolderEngine() {
    static const std::unique_ptr<pf::Engine> engine = [] {
        pf::EngineConfig config;
        config.dataPath = (pf::fuzz::Scratch().path() / "data").string();
        return std::make_unique<pf::Engine>(config);
    }();
    return *engine;
}

void WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// A file that reads is a record that writes back and reads again unchanged; one that does not
// leaves the record as it was.
template <class T>
void ReadRecord(bool xml, std::string_view file) {
    const std::string name = "fuzz", copy = "fuzz-copy";
    WriteFile(xml ? JsonXmlHelper::XmlFilePath(name) : JsonXmlHelper::JsonFilePath(name), file);
    T record{};
    std::string error;
    const bool read = xml ? JsonXmlHelper::LoadFromXml(record, name, &error)
                          : JsonXmlHelper::LoadFromJson(record, name, &error);
    if (!read) {
        if (!(record == T{})) pf::fuzz::Fail("a file that did not read changed the record");
        return;
    }
    if (!(xml ? JsonXmlHelper::SetToXml(record, copy) : JsonXmlHelper::SetToJson(record, copy))) {
        pf::fuzz::Fail("a record that was read could not be written");
    }
    T again{};
    const bool readAgain = xml ? JsonXmlHelper::LoadFromXml(again, copy, &error)
                               : JsonXmlHelper::LoadFromJson(again, copy, &error);
    if (!readAgain || !(again == record)) pf::fuzz::Fail("a written record reads back changed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pf::fuzz::QuietLog();
    if (size == 0) return 0;
    pf::Engine& engine = DataFolderEngine();
    static_cast<void>(engine);
    const std::string_view file = pf::fuzz::AsText(data + 1, size - 1);
    const bool xml = (data[0] & 1) != 0;
    switch ((data[0] >> 1) % 3) {
        case 0:
            ReadRecord<pf::crosspromo::OrbBasicGameSettings>(xml, file);
            break;
        case 1:
            ReadRecord<pf::crosspromo::OrbGamesList>(xml, file);
            break;
        default:
            ReadRecord<pf::crosspromo::OrbSitesDataScriptable>(xml, file);
            break;
    }
    return 0;
}
