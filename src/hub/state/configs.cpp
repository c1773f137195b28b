/*
 * Fills the hub's design tables from JSON text resources. LoadConfig hands each resource to
 * LoadTable with the parser for its record type; the parser copies fields through the Read
 * overloads, and the record's ID becomes its key. Bad input is tolerated at each level: a bad
 * field keeps its default, an item that is no object is skipped, and a bad resource leaves its own
 * table empty while the others still load.
 */
#include "hub/state/configs.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/app/resources.h"
#include "platform/log/log.h"

namespace pf::hub {
namespace {

using nlohmann::json;

// A field that is absent or of another kind keeps its default, like the rest of the record.
void Read(const json& record, const char* field, int& out) {
    auto it = record.find(field);
    if (it == record.end()) return;
    if (it->is_number_integer()) {
        // Read as a wider type first, so that 3000000000, for example, is seen to exceed the int
        // range and leaves the default instead of being cut to some other number.
        const auto value = it->get<long long>();
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(value);
        }
    } else if (it->is_number_unsigned()) {
        const auto value = it->get<unsigned long long>();
        if (value <= static_cast<unsigned long long>(std::numeric_limits<int>::max())) {
            out = static_cast<int>(value);
        }
    }
}

void Read(const json& record, const char* field, std::string& out) {
    auto it = record.find(field);
    if (it == record.end()) return;
    if (it->is_string()) {
        out = it->get<std::string>();
    } else if (it->is_number()) {
        // Text columns accept bare numbers too: 7 becomes "7", so a numeric ID in a table keyed by
        // strings is still found.
        out = it->dump();
    }
}

// The overload follows the record's ID type. Whole numbers turn into the same decimal text that
// ConfigTable's Find(int) builds, so an ID of 7 is stored under "7" and found by either 7 or "7".
std::string KeyOf(int id) {
    return std::to_string(id);
}
std::string KeyOf(const std::string& id) {
    return id;
}

TPlayer ParsePlayer(const json& j) {
    TPlayer r;
    Read(j, "ID", r.ID);
    Read(j, "Lv", r.Lv);
    Read(j, "Exp", r.Exp);
    Read(j, "Item", r.Item);
    return r;
}

TLife ParseLife(const json& j) {
    TLife r;
    Read(j, "ID", r.ID);
    Read(j, "Number", r.Number);
    Read(j, "Percent", r.Percent);
    return r;
}

TAchive ParseAchive(const json& j) {
    TAchive r;
    Read(j, "ID", r.ID);
    Read(j, "Type", r.Type);
    Read(j, "Next", r.Next);
    Read(j, "Value", r.Value);
    Read(j, "Item", r.Item);
    Read(j, "Title", r.Title);
    Read(j, "Desc", r.Desc);
    return r;
}

TTask ParseTask(const json& j) {
    TTask r;
    Read(j, "ID", r.ID);
    Read(j, "Value", r.Value);
    Read(j, "Item", r.Item);
    Read(j, "Desc", r.Desc);
    return r;
}

TActivity ParseActivity(const json& j) {
    TActivity r;
    Read(j, "ID", r.ID);
    Read(j, "Item", r.Item);
    Read(j, "Desc", r.Desc);
    return r;
}

TSound ParseSound(const json& j) {
    TSound r;
    Read(j, "ID", r.ID);
    Read(j, "Type", r.Type);
    Read(j, "Path", r.Path);
    return r;
}

TLanguage ParseLanguage(const json& j) {
    TLanguage r;
    Read(j, "ID", r.ID);
    Read(j, "L_ZH_CN", r.L_ZH_CN);
    Read(j, "L_ZH_TW", r.L_ZH_TW);
    Read(j, "L_EN", r.L_EN);
    Read(j, "L_ID", r.L_ID);
    Read(j, "L_HI", r.L_HI);
    Read(j, "L_PT", r.L_PT);
    Read(j, "L_JP", r.L_JP);
    Read(j, "L_RU", r.L_RU);
    return r;
}

G3CateroryModel ParseG3Category(const json& j) {
    G3CateroryModel r;
    Read(j, "ID", r.ID);
    Read(j, "Lv", r.Lv);
    Read(j, "Star", r.Star);
    Read(j, "Count", r.Count);
    Read(j, "Lang", r.Lang);
    return r;
}

LevelModel ParseLevel(const json& j) {
    LevelModel r;
    Read(j, "ID", r.ID);
    Read(j, "Next", r.Next);
    Read(j, "Level", r.Level);
    Read(j, "G003", r.G003);
    Read(j, "Row", r.Row);
    Read(j, "Col", r.Col);
    Read(j, "Target", r.Target);
    Read(j, "Maps", r.Maps);
    Read(j, "Award", r.Award);
    return r;
}

// Clears `table`, then fills it from the resource: the text is a bare array of records, read as
// the member "Array" of a wrapping object. The text is parsed on its own first, so that text
// that only becomes valid once wrapped (`[], "x": 1`) is refused like any other broken table.
template <class Record, class Parse>
void LoadTable(const std::string& path, ConfigTable<Record>& table, Parse parse) {
    // Cleared before anything can fail, so a failed reload leaves an empty table, not the previous
    // records. Pointers obtained earlier from Find are invalid from here on.
    table.Clear();
    const auto text = Resources::LoadText(path);
    if (!text) {
        Log::Error("Configs: the design table " + path + " is missing");
        return;
    }
    // The false argument turns exceptions off: broken text comes back as a discarded value, which
    // the next check catches along with valid JSON that is not an array.
    json records = json::parse(*text, nullptr, false);
    if (records.is_discarded() || !records.is_array()) {
        Log::Error("Configs: the design table " + path + " is not a valid JSON array");
        return;
    }
    // The inner braces form one name and value pair, which the JSON library turns into an object
    // with the single member "Array".
    const json document = {{"Array", std::move(records)}};
    for (const json& item : document.at("Array")) {
        if (!item.is_object()) continue;  // not a record: nothing to key it by
        Record record = parse(item);
        // The key is taken before the record is moved away. A record without a usable ID keeps the
        // default, 0 or empty text, so several of them share one key and the last one wins. For
        // IDs 1, 2, 1 the table ends with two records, the third item standing in the first place.
        std::string key = KeyOf(record.ID);
        table.Put(key, std::move(record));
    }
}

}  // namespace

const std::vector<std::string>& Configs::ResourcePaths() {
    // LoadConfig names its resources itself and does not read this list, so a table added or moved
    // there needs the same change here.
    static const std::vector<std::string> paths = {
        "Config/Player",   "Config/Life",  "Config/Life2",    "Config/Achive", "Config/Task",
        "Config/Activity", "Config/Sound", "Config/Language", "Config/G003",   "Config/G00301"};
    return paths;
}

void Configs::LoadConfig() {
    LoadTable("Config/Player", TPlayers, ParsePlayer);
    LoadTable("Config/Life", TLifes, ParseLife);
    // Both life tables have the same columns and share one parser, but they stay separate tables,
    // so equal IDs in them do not collide.
    LoadTable("Config/Life2", TLifes2, ParseLife);
    LoadTable("Config/Achive", TAchives, ParseAchive);
    LoadTable("Config/Task", TTasks, ParseTask);
    LoadTable("Config/Activity", TActivitys, ParseActivity);
    LoadTable("Config/Sound", TSounds, ParseSound);
    LoadTable("Config/Language", TLanguages, ParseLanguage);
    LoadTable("Config/G003", _G3CateroryModel, ParseG3Category);
    LoadTable("Config/G00301", TG00301, ParseLevel);
}

void Configs::Clear() {
    TPlayers.Clear();
    TLifes.Clear();
    TLifes2.Clear();
    TAchives.Clear();
    TTasks.Clear();
    TActivitys.Clear();
    TSounds.Clear();
    TLanguages.Clear();
    _G3CateroryModel.Clear();
    TG00301.Clear();
}

size_t Configs::RecordCount(std::string_view resourcePath) {
    // The counts stand in the order of ResourcePaths, because the loop below uses one index for
    // both: "Config/Task" is at index 4, and so is the count of TTasks. A path added there without
    // a count here would read past the array's end.
    const size_t counts[] = {TPlayers.size(), TLifes.size(),     TLifes2.size(),
                             TAchives.size(), TTasks.size(),     TActivitys.size(),
                             TSounds.size(),  TLanguages.size(), _G3CateroryModel.size(),
                             TG00301.size()};
    const auto& paths = ResourcePaths();
    for (size_t i = 0; i < paths.size(); ++i) {
        if (paths[i] == resourcePath) return counts[i];
    }
    // An unknown path gives 0, the same answer as an empty table.
    return 0;
}

}  // namespace pf::hub
