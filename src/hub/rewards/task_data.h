#pragma once

#include <map>
#include <string>

#include "hub/rewards/local_data.h"
#include "platform/core/event.h"

namespace pf::hub {

// The daily tasks' progress: one record per task of the task table, kept in memory and in the
// stored settings ("LocalData_Task_{id}"); every record starts over at the day change. One
// instance per engine, made by Initialize (or on first use).
class TaskData {
public:
    static constexpr const char* kKeyFormat = "LocalData_Task_";

    static TaskData& GetInstance();
    // Makes the engine's store when there is none yet and reads the records.
    static void Initialize();

    TaskData(const TaskData&) = delete;
    TaskData& operator=(const TaskData&) = delete;

    // The task's record, four zeros for a task the table does not have.
    LocalData Get(int id) const;
    // The target is met and the reward waits.
    bool isFinised(int id) const;
    // Adds `value` to the progress (`isMerge`) or sets it; a met target stays met.
    void Add(int id, int value, bool isMerge);
    // Takes the waiting reward: answers whether there was one.
    bool Finish(int id);
    // The day change: every task back to 0 and running.
    void Reset();

    // Records in ascending id order, keyed by the id's decimal text.
    const std::map<std::string, LocalData>& records() const { return m_datas; }

private:
    TaskData();
    void Read();
    static std::string StoreKey(int id) { return kKeyFormat + std::to_string(id); }

    std::map<std::string, LocalData> m_datas;
    // Progress earned elsewhere arrives through the event hub for the whole run.
    Subscription addTaskListener_;
};

}  // namespace pf::hub
