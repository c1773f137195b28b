#pragma once

// The shipped design tables, parsed once: targets whose input is not a table put them into each
// new engine instead of parsing every file again (the tables are most of an input's time).

#include <cstddef>

#include "hub/state/configs.h"
#include "platform/core/engine.h"

namespace pf::fuzz {

class ShippedTables {
public:
    static const ShippedTables& Get() {
        static const ShippedTables tables;
        return tables;
    }

    // Puts every table into the current engine's Configs, except the one at `skip` (an index of
    // Configs::ResourcePaths()).
    void PutInto(std::size_t skip = static_cast<std::size_t>(-1)) const {
        using hub::Configs;
        std::size_t index = 0;
        const auto put = [&](auto& table, const auto& shipped) {
            if (index++ != skip) table = shipped;
        };
        put(Configs::TPlayers, players_);
        put(Configs::TLifes, lives_);
        put(Configs::TLifes2, lives2_);
        put(Configs::TAchives, achives_);
        put(Configs::TTasks, tasks_);
        put(Configs::TActivitys, activities_);
        put(Configs::TSounds, sounds_);
        put(Configs::TLanguages, languages_);
        put(Configs::_G3CateroryModel, categories_);
        put(Configs::TG00301, levels_);
    }

private:
    ShippedTables() {
        const Engine engine;
        hub::Configs::LoadConfig();
        players_ = hub::Configs::TPlayers;
        lives_ = hub::Configs::TLifes;
        lives2_ = hub::Configs::TLifes2;
        achives_ = hub::Configs::TAchives;
        tasks_ = hub::Configs::TTasks;
        activities_ = hub::Configs::TActivitys;
        sounds_ = hub::Configs::TSounds;
        languages_ = hub::Configs::TLanguages;
        categories_ = hub::Configs::_G3CateroryModel;
        levels_ = hub::Configs::TG00301;
    }

    hub::ConfigTable<hub::TPlayer> players_;
    hub::ConfigTable<hub::TLife> lives_, lives2_;
    hub::ConfigTable<hub::TAchive> achives_;
    hub::ConfigTable<hub::TTask> tasks_;
    hub::ConfigTable<hub::TActivity> activities_;
    hub::ConfigTable<hub::TSound> sounds_;
    hub::ConfigTable<hub::TLanguage> languages_;
    hub::ConfigTable<hub::G3CateroryModel> categories_;
    hub::ConfigTable<hub::LevelModel> levels_;
};

}  // namespace pf::fuzz
