#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace pf::merge {

// The leaderboard service's holder; it has no behaviour on this system.
class RankManager : public Component {
public:
    static inline Ref<RankManager> instance;

    std::string googlePlayLeaderboardID;
    std::string gameCenterLeaderboardID;
    std::string leaderboardIdToUse;
    bool isLogged = false;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance.get() == this) instance.reset();
    }

    void reportScore(long /*score*/) {}
    void signIn() {}
    void ShowScoreBoard() {}
    void showLeaderboard() {}
    void initialize() {}
};

}  // namespace pf::merge
