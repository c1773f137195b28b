#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace pf::puzzle {

// The puzzle's home screen: three sprite buttons choose the difficulty and open the board; the
// back key goes home (the scene with build index 0), as the screen's home button does.
class HomeScreenController : public Component {
public:
    static constexpr const char* kPuzzleScene = "Slidora";

    // Button objects, each with a Buttonunblock.
    Ref<GameObject> Easybtn;
    Ref<GameObject> Mediumbtn;
    Ref<GameObject> hardbtn;

    void Start() override;
    void Update() override;
};

}  // namespace pf::puzzle
