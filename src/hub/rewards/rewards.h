#pragma once

#include <functional>
#include <nlohmann/json.hpp>

namespace pf::hub {

// Starts the task, achievement and sign-in stores (in that order) and connects them: the day
// change resets the tasks, moves the sign-in week on, checks the badges and shows the sign-in
// dialog; progress raised through the event hub counts the tasks and each level gained counts
// achievement kind 1. The week moves on at start-up too, except on the install day. The hub's
// bootstrap calls it once the video gate has started.
void InitializeRewards();

// Starts the task store early, with the design tables it needs, so that task steps raised before
// the hub opens (the start's welcome bonus and its videos) are counted. The start scene calls it.
void StartTaskCounting();

// The pages side opens the sign-in dialog; the day change calls what is set here (nothing when
// unset). Kept per engine.
void SetShowLoginRewards(std::function<void()> show);

// The stores' state for the dump: tasks, achievements, the sign-in week and the badges.
nlohmann::json DescribeRewards();

}  // namespace pf::hub
