#pragma once

#include "platform/core/component.h"

namespace pf::merge {

// Spins the piece's turn icon about z, a full turn every few seconds.
class SwitchRotationEffect : public Component {
public:
    float SecondsTimeToCompleteA360Rotation = 5;
    float currentRotation = 0;

    void Update() override;
};

}  // namespace pf::merge
