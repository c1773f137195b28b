/*
 * Advances an angle by frame time and writes it to the local z rotation, leaving x and y alone.
 */
#include "merge/board/switch_rotation_effect.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/transform.h"

namespace pf::merge {

void SwitchRotationEffect::Update() {
    // Zero or less stops the spin and avoids dividing by zero.
    if (SecondsTimeToCompleteA360Rotation <= 0) return;
    currentRotation = std::fmod(
        currentRotation + 360.0f * Time::deltaTime() / SecondsTimeToCompleteA360Rotation, 360.0f);
    Vector3 e = transform()->localEulerAngles();
    e.z = currentRotation;
    transform()->SetLocalEulerAngles(e);
}

}  // namespace pf::merge
