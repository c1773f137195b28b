#pragma once

namespace pf {
class Engine;
class GameObject;
}  // namespace pf

namespace pf::hub {

class DotManager;

// Registers the tasks, achievements and sign-in pages ("Prefabs/task", "Prefabs/achive",
// "Prefabs/activity") and lets the day change open the sign-in dialog. Call it before the
// templates that stand in for pages not built yet.
void RegisterRewardPages(Engine& engine);

// Puts a badge on each of the three bottom buttons and the badge manager that shows them (on
// the tasks button's parent).
DotManager* AddRewardBadges(GameObject* taskButton, GameObject* achievButton,
                            GameObject* activityButton);

}  // namespace pf::hub
