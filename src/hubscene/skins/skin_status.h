#pragma once

#include <nlohmann/json.hpp>

namespace pf::hub {

// The statuses of the skin record the profile keeps, one per skin.
inline constexpr int SKIN_STATUS_OWNED = 0;
inline constexpr int SKIN_STATUS_LOCKED = 1;
inline constexpr int SKIN_STATUS_TRIAL = 2;
// A trial ends at the first day change this many calendar days after the day it started.
inline constexpr int SKIN_TRIAL_END_DAYS = 4;

// The skin record for the dump, by skin number ("1", "2"): its status, whether it is in use, and
// for a skin on trial the day the trial started and the day it ends ("yyyy-MM-dd"; null for a
// skin not on trial).
nlohmann::json DescribeSkins();

}  // namespace pf::hub
