#pragma once

#include <string>
#include <vector>

#include "platform/core/engine_context.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace pf::hub {

// The hub's static events: the profile, the progress stores, the video gate and the mini-games
// raise them, and the pages listen, so that no page holds a reference to another. Main thread
// only. A page adds its listeners when it is created and removes the same ones when it is
// destroyed (a Subscription does both).
class GlobalEventHandle {
public:
    // A task's progress changed: the task id.
    static inline Event<int> OnRefreshTaskHandle;
    // An achievement's progress changed: the achievement kind.
    static inline Event<int> OnRefreshAchiveHandle;
    // A best score rose: the three best scores as text.
    static inline Event<const std::vector<std::string>&> OnRefreshMaxScoreHandle;
    // The skin in use was set.
    static inline Event<> DoTransiformSkin;
    // Diamonds were added: the amount, and whether gems fly to the counter.
    static inline Event<int, bool> GetDiamondHandle;
    // Diamonds were spent: the amount.
    static inline Event<int> ConsumeDiamondHandle;
    // Experience was added: whether a level was gained.
    static inline Event<bool> AddExpHandle;
    // Go to the game list to play.
    static inline Event<> DoClickBottom;
    // Leave the running mini-game.
    static inline Event<> DoGoHome;
    // Show (or, with isDel, hide) the props panel with these objects.
    static inline Event<bool, const std::vector<Ref<GameObject>>&> DoUseProps;
    // The free-video countdown: "mm:ss", and whether the video is available.
    static inline Event<const std::string&, bool> AdsHandle;
    // A page button: the page name and a value for it.
    static inline Event<const std::string&, int> OnClickPageButtonHandle;
    // A checkpoint of mini-game 3 changed: its level.
    static inline Event<int> DoRefreshCheckPoint;
    // A step of daily-task progress earned outside the task store (each diamond payment of the
    // advertising rewards counts task 100105): the task id, the value and whether it adds to the
    // progress. The task store listens for the whole run and counts what it hears; a step raised
    // while no store listens is not kept anywhere.
    static inline Event<int, int, bool> AddTaskHandle;

    static void EmitRefreshTaskHandle(int id) { OnRefreshTaskHandle.Emit(id); }
    static void EmitRefreshAchiveHandle(int id) { OnRefreshAchiveHandle.Emit(id); }
    static void EmitRefreshMaxScoreHandle(const std::vector<std::string>& array) {
        OnRefreshMaxScoreHandle.Emit(array);
    }
    static void EmitDoTransiformSkin() { DoTransiformSkin.Emit(); }
    static void EmitGetDiamondHandle(int number, bool isPlayAni) {
        GetDiamondHandle.Emit(number, isPlayAni);
    }
    static void EmitConsumeDiamondHandle(int number) { ConsumeDiamondHandle.Emit(number); }
    static void EmitAddExpHandle(bool isLevelUp) { AddExpHandle.Emit(isLevelUp); }
    static void EmitDoClickBottom() { DoClickBottom.Emit(); }
    static void EmitDoGoHome() { DoGoHome.Emit(); }
    static void EmitDoUseProps(bool isDel, const std::vector<Ref<GameObject>>& objs) {
        DoUseProps.Emit(isDel, objs);
    }
    static void EmitAdsHandle(const std::string& timer, bool isEnd) {
        AdsHandle.Emit(timer, isEnd);
    }
    static void EmitClickPageButtonHandle(const std::string& name, int value) {
        OnClickPageButtonHandle.Emit(name, value);
    }
    static void EmitDoRefreshCheckPoint(int lv) { DoRefreshCheckPoint.Emit(lv); }
    static void EmitAddTaskHandle(int id, int value, bool isMerge) {
        AddTaskHandle.Emit(id, value, isMerge);
    }

    // Drops every listener; every engine starts and ends with it.
    static void Clear();
    static inline const ResetWithEachEngine resetWithEngine{&Clear};
};

}  // namespace pf::hub
