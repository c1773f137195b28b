#pragma once

#include <string>

namespace pf::hub {

// States of a task or achievement record.
inline constexpr int TASK_STATUS_FINISHING = -1;
inline constexpr int TASK_STATUS_FINISHED = -2;
inline constexpr int TASK_STATUS_RECEIVED = -3;
inline constexpr int ACHIVE_STATUS_FINISHING = -1;
inline constexpr int ACHIVE_STATUS_FINISHED = -2;
inline constexpr int ACHIVE_STATUS_RECEIVED = -3;

// The progress of one task or one achievement kind, stored as "type,value,key,status".
struct LocalData {
    // Tasks: -1, the mark that the record exists; achievements: the kind.
    int type = 0;
    int value = 0;
    // The id of the table record that is the current target.
    int key = 0;
    // -1 running, -2 target met and reward waiting, -3 reward taken.
    int status = 0;

    std::string ToString() const;
    // The stored text read back; anything that is not four whole numbers in int range (an
    // absent key's "nil" included) reads as four zeros, the mark of no record.
    static LocalData Parse(const std::string& text);
    // The record stored under `key`, or four zeros.
    static LocalData Load(const std::string& key);
    void Save(const std::string& key) const;

    bool operator==(const LocalData&) const = default;
};

}  // namespace pf::hub
