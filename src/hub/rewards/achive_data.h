#pragma once

#include <map>
#include <string>

#include "hub/rewards/local_data.h"

namespace pf::hub {

// The achievement chains' progress: one record per kind, whose key is the chain's current step
// in the achievement table; stored as "LocalData_Achive_{kind}" and never reset. One instance
// per engine, made by Initialize (or on first use).
class AchiveData {
public:
    static constexpr const char* kKeyFormat = "LocalData_Achive_";

    static AchiveData& GetInstance();
    // Makes the engine's store when there is none yet and reads the records.
    static void Initialize();

    AchiveData(const AchiveData&) = delete;
    AchiveData& operator=(const AchiveData&) = delete;

    // The kind's record, four zeros for a kind the table does not have.
    LocalData Get(int type) const;
    bool isFinised(int type) const;
    void Add(int type, int value, bool isMerge);
    // Takes the current step's reward and moves to the next step (or ends the chain).
    bool Finish(int type);
    // A chain marked done moves on when the table has gained a next step since.
    void Update(int type);

    // The progress a kind starts from.
    static int StartingValue(int type);

    // Records in ascending kind order, keyed by the kind's decimal text.
    const std::map<int, LocalData>& records() const { return m_datas; }

private:
    AchiveData() = default;
    void Read();
    // Makes `next` the target, claimable at once when the kept value already reaches it.
    static void MoveTo(LocalData& data, int next);
    static std::string StoreKey(int type) { return kKeyFormat + std::to_string(type); }

    std::map<int, LocalData> m_datas;
};

}  // namespace pf::hub
