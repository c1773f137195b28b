#pragma once

#include "hubscene/mini_game.h"

namespace pf {
class Engine;
}

namespace pf::hub {

// The board of a mini-game that is not in the app yet: a card that says so, with its best
// score. Starting a round does nothing; its return leads back to the game list.
class ComingSoonBoard : public MiniGame {
public:
    void StartNewGame(int value) override;
    void OnClickReturn() override;
};

// The templates the hub opens before their games and pages exist: the boards of mini-games 1, 2
// and 3 ("Prefabs/G001", "Prefabs/G002", "Prefabs/G00301"), mini-game 1's guide page
// ("Prefabs/G00103", which stores that the guide was seen and starts the game) and mini-game 3's
// level map ("Prefabs/G003"), each a card that says it is coming, with a way back. A template
// registered before keeps its place.
void RegisterComingSoonTemplates(Engine& engine);

}  // namespace pf::hub
