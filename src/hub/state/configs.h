#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/engine_context.h"

namespace pf::hub {

// One level: `Exp` is the experience needed to leave it, `Item` the diamonds paid on reaching it.
struct TPlayer {
    int ID = 0;
    int Lv = 0;
    int Exp = 0;
    int Item = 0;
};

// A life of mini-game 1: its number and its drawing weight.
struct TLife {
    int ID = 0;
    int Number = 0;
    int Percent = 0;
};

// One step of an achievement chain; `Next` is the following step's id, 0 at the chain's end.
struct TAchive {
    int ID = 0;
    int Type = 0;
    int Next = 0;
    int Value = 0;
    int Item = 0;
    std::string Title;
    std::string Desc;
};

// A daily task: target, diamonds paid and its description's text key.
struct TTask {
    int ID = 0;
    int Value = 0;
    int Item = 0;
    std::string Desc;
};

// A day of the sign-in week.
struct TActivity {
    int ID = 0;
    int Item = 0;
    std::string Desc;
};

// A sound effect by name; `Path` names the clip that sounds.
struct TSound {
    std::string ID;
    int Type = 0;
    std::string Path;
};

// A text key's text in each language column.
struct TLanguage {
    std::string ID;
    std::string L_ZH_CN;
    std::string L_ZH_TW;
    std::string L_EN;
    std::string L_ID;
    std::string L_HI;
    std::string L_PT;
    std::string L_JP;
    std::string L_RU;
};

// A level category of mini-game 3.
struct G3CateroryModel {
    int ID = 0;
    int Lv = 0;
    int Star = 0;
    int Count = 0;
    std::string Lang;
};

// A level of mini-game 3.
struct LevelModel {
    int ID = 0;
    int Next = 0;
    int Level = 0;
    int G003 = 0;
    int Row = 0;
    int Col = 0;
    int Target = 0;
    std::string Maps;
    int Award = 0;
};

// A design table: records keyed by the decimal text of their first field, kept in the order the
// table lists them (the life draw and the achievement chains walk that order). A later record
// with a key already present replaces the earlier one in its place.
template <class Record>
class ConfigTable {
public:
    void Clear() {
        records_.clear();
        index_.clear();
    }
    void Put(const std::string& key, Record record) {
        auto it = index_.find(key);
        if (it != index_.end()) {
            records_[it->second].second = std::move(record);
            return;
        }
        index_.emplace(key, records_.size());
        records_.emplace_back(key, std::move(record));
    }
    // Null when there is no record under `key`.
    const Record* Find(const std::string& key) const {
        auto it = index_.find(key);
        return it != index_.end() ? &records_[it->second].second : nullptr;
    }
    const Record* Find(int key) const { return Find(std::to_string(key)); }
    bool ContainsKey(const std::string& key) const { return index_.count(key) > 0; }
    bool ContainsKey(int key) const { return ContainsKey(std::to_string(key)); }
    size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    // (key, record) pairs in table order.
    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }

private:
    std::vector<std::pair<std::string, Record>> records_;
    std::unordered_map<std::string, size_t> index_;
};

// The hub's design tables, loaded once at start from the text resources "Config/...". A table
// whose resource is missing or is not valid JSON stays empty, with one error line.
class Configs {
public:
    static inline ConfigTable<TPlayer> TPlayers;
    static inline ConfigTable<TLife> TLifes;
    static inline ConfigTable<TLife> TLifes2;
    static inline ConfigTable<TAchive> TAchives;
    static inline ConfigTable<TTask> TTasks;
    static inline ConfigTable<TActivity> TActivitys;
    static inline ConfigTable<TSound> TSounds;
    static inline ConfigTable<TLanguage> TLanguages;
    static inline ConfigTable<G3CateroryModel> _G3CateroryModel;
    static inline ConfigTable<LevelModel> TG00301;

    // Loads all ten tables, in this order: players, lives, lives 2, achievements, tasks,
    // activity, sounds, languages, mini-game-3 categories, mini-game-3 levels.
    static void LoadConfig();
    // Empties every table; every engine starts and ends with it.
    static void Clear();
    static inline const ResetWithEachEngine resetWithEngine{&Clear};

    // The resource paths in load order, and each table's record count by resource.
    static const std::vector<std::string>& ResourcePaths();
    static size_t RecordCount(std::string_view resourcePath);
};

}  // namespace pf::hub
