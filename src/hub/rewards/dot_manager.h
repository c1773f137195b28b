#pragma once

#include "platform/core/component.h"
#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace pf::hub {

// The badges on the bottom buttons that show something can be claimed: a task reward, an
// achievement step or a sign-in day. One lives in the hub scene.
class DotManager : public Component {
public:
    Ref<GameObject> m_achievDot;
    Ref<GameObject> m_loginDot;
    Ref<GameObject> m_taskDot;

    // The live badge manager, or null outside the hub scene.
    static DotManager* GetInstance() { return instance.get(); }

    // The achievement and task badges.
    void Check();
    void CheckAchiev();
    void CheckTask();
    void CheckLogin();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline Ref<DotManager> instance;
    static void ResetStatics() { instance = nullptr; }
    static inline const ResetWithEachEngine resetWithEngine{&ResetStatics};
};

}  // namespace pf::hub
