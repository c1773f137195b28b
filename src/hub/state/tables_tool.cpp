/*
 * Checks the hub's config tables for mistakes and reports them as readable lines. RunTablesTool
 * starts an engine on the given assets, loads the tables while capturing the log, prints the
 * record counts and then calls FindTableProblems. That runs one check per area, each adding to a
 * shared list of messages, so one run shows many mistakes at once. The checks read the Configs
 * tables directly and need them loaded first. They compare in two directions where they can: what
 * the code uses must be in the table, and what the table holds must be usable.
 */
#include "hub/state/tables_tool.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "hub/state/audio_manager.h"
#include "hub/state/configs.h"
#include "hub/state/constant.h"
#include "platform/audio/clip_library.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"

namespace pf::hub {
namespace {

using Problems = std::vector<std::string>;

// Tells an empty key from one that the language table lacks; `where` names the record that uses
// the key, so the message leads back to it.
void CheckTextKey(const std::string& key, const std::string& where, Problems& problems) {
    if (key.empty()) {
        problems.push_back(where + " names no text key");
    } else if (!Configs::TLanguages.ContainsKey(key)) {
        problems.push_back("text key " + key + " (" + where + ") is missing from Config/Language");
    }
}

// Checks that levels 1 to CONSTANT_MAXLV exist and make sense, then looks for records outside that
// range, which the first loop cannot see.
void CheckLevels(Problems& problems) {
    const TPlayer* previous = nullptr;
    for (int level = 1; level <= Constant::CONSTANT_MAXLV; ++level) {
        const std::string name = "level " + std::to_string(level);
        const TPlayer* record = Configs::TPlayers.Find(level);
        if (record == nullptr) {
            problems.push_back(name + " is missing from Config/Player");
            // After a gap there is no direct predecessor. Without this reset the next level would
            // be compared with one two or more steps back, while the message names level - 1.
            previous = nullptr;
            continue;
        }
        if (record->Lv != level) problems.push_back(name + " has Lv " + std::to_string(record->Lv));
        // GM::AddExp subtracts this need for every level gained, so at 0 or below a level would
        // cost nothing.
        if (record->Exp <= 0) problems.push_back(name + " needs no experience");
        if (record->Item < 0) problems.push_back(name + " pays a negative number of diamonds");
        // Each level is meant to take longer than the one before.
        if (previous != nullptr && record->Exp < previous->Exp) {
            problems.push_back(name + " needs less experience than level " +
                               std::to_string(level - 1));
        }
        previous = record;
    }
    for (const auto& [key, record] : Configs::TPlayers) {
        if (record.ID < 1 || record.ID > Constant::CONSTANT_MAXLV) {
            problems.push_back("Config/Player has a record " + key + ", outside the levels 1 to " +
                               std::to_string(Constant::CONSTANT_MAXLV));
        }
    }
}

// The length is a template parameter so that the same search serves id arrays of different sizes.
template <size_t N>
bool Counted(const std::array<int, N>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Compares TASK_IDS and the task table in both directions: first each counted id must have a
// usable record, then each record must have a counted id.
void CheckTasks(Problems& problems) {
    for (int id : Constant::TASK_IDS) {
        const TTask* task = Configs::TTasks.Find(id);
        if (task == nullptr) {
            problems.push_back("task " + std::to_string(id) + " is missing from Config/Task");
            continue;
        }
        if (task->Value <= 0) problems.push_back("task " + std::to_string(id) + " has no target");
        CheckTextKey(task->Desc, "task " + std::to_string(id), problems);
    }
    // The tasks page shows every task of the table; one that nothing counts never completes.
    for (const auto& [key, task] : Configs::TTasks) {
        if (!Counted(Constant::TASK_IDS, task.ID)) {
            problems.push_back("task " + key + " is in Config/Task but nothing counts it");
        }
    }
}

// Follows the chain of steps of each achievement kind through the Next links, then reports records
// that no chain reached. The chain starts at the first record of the kind in table order, so a
// step placed before the real beginning is taken as the start.
void CheckAchievements(Problems& problems) {
    // Shared by all kinds and filled while walking; the final loop needs it complete, so that loop
    // must come after all the chains.
    std::set<int> onChains;
    for (int kind : Constant::ACHIVE_TYPES) {
        const TAchive* first = nullptr;
        for (const auto& [key, record] : Configs::TAchives) {
            if (record.Type == kind) {
                first = &record;
                break;
            }
        }
        if (first == nullptr) {
            problems.push_back("achievement kind " + std::to_string(kind) +
                               " has no step in Config/Achive");
            continue;
        }
        const TAchive* previous = nullptr;
        for (const TAchive* step = first; step != nullptr;) {
            const std::string name = "achievement " + std::to_string(step->ID);
            // This also ends the walk on a loop: with 1 leading to 2 and 2 back to 1, the second
            // visit to 1 fails to insert and breaks out, where the walk would otherwise go on
            // forever.
            if (!onChains.insert(step->ID).second) {
                problems.push_back(name + " is reached twice in the chain of kind " +
                                   std::to_string(kind));
                break;
            }
            if (step->Value <= 0) problems.push_back(name + " has no target");
            // Targets must rise strictly along a chain: 10, 20, 20 reports the third step.
            if (previous != nullptr && step->Value <= previous->Value) {
                problems.push_back(name + " has a target no higher than the step before");
            }
            CheckTextKey(step->Title, name + " title", problems);
            CheckTextKey(step->Desc, name + " description", problems);
            // Next 0 marks the regular end of a chain, so it is not looked up as an id.
            if (step->Next == 0) break;
            const TAchive* next = Configs::TAchives.Find(step->Next);
            if (next == nullptr) {
                problems.push_back(name + " leads to " + std::to_string(step->Next) +
                                   ", which is missing");
            } else if (next->Type != kind) {
                problems.push_back(name + " leads to " + std::to_string(step->Next) +
                                   " of another kind");
                // Ends the walk here, so steps of another kind are not measured against this one
                // or marked as reached through it.
                next = nullptr;
            }
            previous = step;
            step = next;
        }
    }
    for (const auto& [key, record] : Configs::TAchives) {
        // A record of an uncounted kind gets only this message; being on no chain follows from
        // that and is not reported as well.
        if (!Counted(Constant::ACHIVE_TYPES, record.Type)) {
            problems.push_back("achievement " + key + " has the kind " +
                               std::to_string(record.Type) + ", which nothing counts");
        } else if (onChains.count(record.ID) == 0) {
            problems.push_back("achievement " + key + " is on no chain of its kind");
        }
    }
}

// Each sign-in day needs a record with a known text, and each record has to fall within days 1 to
// SIGN_IN_DAYS.
void CheckSignIn(Problems& problems) {
    for (int day = 1; day <= Constant::SIGN_IN_DAYS; ++day) {
        const TActivity* record = Configs::TActivitys.Find(day);
        if (record == nullptr) {
            problems.push_back("sign-in day " + std::to_string(day) +
                               " is missing from Config/Activity");
            continue;
        }
        CheckTextKey(record->Desc, "sign-in day " + std::to_string(day), problems);
    }
    for (const auto& [key, record] : Configs::TActivitys) {
        if (record.ID < 1 || record.ID > Constant::SIGN_IN_DAYS) {
            problems.push_back("Config/Activity has a day " + key + ", outside the sign-in week");
        }
    }
}

// Takes the table as a parameter because two life tables of the same shape are checked; `name`
// tells them apart in the messages.
void CheckLives(const ConfigTable<TLife>& table, const std::string& name, Problems& problems) {
    long long weight = 0;
    for (const auto& [key, life] : table) {
        if (life.Number <= 0) problems.push_back(name + " life " + key + " has no number");
        if (life.Percent < 0) problems.push_back(name + " life " + key + " has a negative weight");
        // Only positive weights are added, so a negative one cannot cancel them: 5 and -5 give 5,
        // and the table still counts as drawable. The wider type keeps a sum of large ints from
        // overflowing.
        weight += life.Percent > 0 ? life.Percent : 0;
    }
    // An empty table ends up here too, since nothing was added.
    if (weight == 0) problems.push_back(name + " has no life that can be drawn");
}

// Effects played by the hub must be in the sound table, and each sound in the table must have a
// path that names a built-in clip.
void CheckSounds(Problems& problems) {
    for (std::string_view name : AudioManager::USED_EFFECTS) {
        if (!Configs::TSounds.ContainsKey(std::string(name))) {
            problems.push_back("sound " + std::string(name) + " is missing from Config/Sound");
        }
    }
    for (const auto& [key, sound] : Configs::TSounds) {
        if (sound.Path.empty()) {
            problems.push_back("sound " + key + " has no path");
        } else if (!ClipLibrary::IsBuiltIn(sound.Path)) {
            problems.push_back("sound " + key + " plays " + sound.Path +
                               ", which is no sound of the app");
        }
    }
}

// Checks the keys listed in USED_TEXT_KEYS, then all eight columns of each text. That includes
// L_ZH_TW and L_HI, which Language::ColumnText does not read.
void CheckLanguages(Problems& problems) {
    for (std::string_view key : Constant::USED_TEXT_KEYS) {
        CheckTextKey(std::string(key), "used by the hub", problems);
    }
    for (const auto& [key, r] : Configs::TLanguages) {
        // Pairs each column's name for the message with a pointer to its text, so the strings are
        // not copied for each record.
        const std::pair<const char*, const std::string*> columns[] = {
            {"L_ZH_CN", &r.L_ZH_CN}, {"L_ZH_TW", &r.L_ZH_TW}, {"L_EN", &r.L_EN}, {"L_ID", &r.L_ID},
            {"L_HI", &r.L_HI},       {"L_PT", &r.L_PT},       {"L_JP", &r.L_JP}, {"L_RU", &r.L_RU}};
        for (const auto& [column, text] : columns) {
            if (text->empty()) problems.push_back("text key " + key + " has an empty " + column);
        }
    }
}

void CheckMiniGame3(Problems& problems) {
    for (const auto& [key, category] : Configs::_G3CateroryModel) {
        CheckTextKey(category.Lang, "mini-game 3 category " + key, problems);
    }
    for (const auto& [key, level] : Configs::TG00301) {
        const std::string name = "mini-game 3 level " + key;
        if (!Configs::_G3CateroryModel.ContainsKey(level.G003)) {
            problems.push_back(name + " belongs to the missing category " +
                               std::to_string(level.G003));
        }
        // Next 0 leads to no level and is accepted; other values must be a key of the same table.
        if (level.Next != 0 && !Configs::TG00301.ContainsKey(level.Next)) {
            problems.push_back(name + " leads to the missing level " + std::to_string(level.Next));
        }
        size_t cells = level.Maps.empty() ? 0 : 1;
        // Cells are counted as commas plus one: "1,0,1,1" has three commas and so four cells,
        // which fits a 2 x 2 board. An empty map has no cells, which is why it starts from 0.
        for (char c : level.Maps) cells += c == ',' ? 1 : 0;
        // The sign tests must come first, because a negative size would turn into a huge number
        // when cast to size_t. Multiplying in size_t also avoids int overflow on large sizes.
        if (level.Row <= 0 || level.Col <= 0 ||
            cells != static_cast<size_t>(level.Row) * static_cast<size_t>(level.Col)) {
            problems.push_back(name + " has a map that does not fill its " +
                               std::to_string(level.Row) + " x " + std::to_string(level.Col) +
                               " board");
        }
    }
}

}  // namespace

// The order of the calls is the order of the messages. An empty result means that none of the
// checks found anything.
std::vector<std::string> FindTableProblems() {
    Problems problems;
    CheckLevels(problems);
    CheckTasks(problems);
    CheckAchievements(problems);
    CheckSignIn(problems);
    CheckLives(Configs::TLifes, "Config/Life", problems);
    CheckLives(Configs::TLifes2, "Config/Life2", problems);
    CheckSounds(problems);
    CheckLanguages(problems);
    CheckMiniGame3(problems);
    return problems;
}

// Returns 0 when nothing was found and 1 otherwise, so a script can use it as an exit code. Load
// errors are listed before the problems found in the tables.
int RunTablesTool(std::ostream& out, const std::string& assetsPath) {
    EngineConfig config;
    config.assetsPath = assetsPath;
    Engine engine(config);
    Problems problems;
    {
        // The capture lasts only for this block, so just the lines logged while loading are
        // collected. Of these only errors count as problems; lower levels are dropped.
        LogCapture capture;
        Configs::LoadConfig();
        for (const LogLine& line : capture.Lines()) {
            if (line.level == LogLevel::Error) problems.push_back(line.text);
        }
    }
    for (const std::string& path : Configs::ResourcePaths()) {
        out << path << ": " << Configs::RecordCount(path) << " records\n";
    }
    // The returned list is a temporary that lives until the loop ends, so its strings can be moved
    // out instead of copied.
    for (std::string& problem : FindTableProblems()) problems.push_back(std::move(problem));

    for (const std::string& problem : problems) out << "problem: " << problem << "\n";
    if (problems.empty()) {
        out << "no problems\n";
        return 0;
    }
    out << problems.size() << (problems.size() == 1 ? " problem\n" : " problems\n");
    return 1;
}

}  // namespace pf::hub
