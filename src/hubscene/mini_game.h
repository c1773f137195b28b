#pragma once

#include "platform/core/component.h"

namespace pf::hub {

// What the game list asks of a mini-game's board (the root component of its template): a new
// round when it is opened again, and its own return button's action while its round is kept in
// the saved-game slot.
class MiniGame : public Component {
public:
    // `value` is the start value the hub passes on (mini-game 3's level); 0 when there is none.
    virtual void StartNewGame(int value) = 0;
    virtual void OnClickReturn() = 0;
};

}  // namespace pf::hub
