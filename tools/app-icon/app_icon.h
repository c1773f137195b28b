#pragma once

#include "platform/image/image.h"

namespace pf::app_icon {

// The app's icon at `size` × `size` pixels, drawn with the engine's painter: a small stone fort
// with a flag on a pebbled hill under a blue sky, and a die beside its gate, on a rounded square.
// The same size always gives the same picture.
Image DrawAppIcon(int size);

}  // namespace pf::app_icon
