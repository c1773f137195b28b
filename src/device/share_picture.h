#pragma once

#include "platform/image/image.h"

namespace pf::device {

// The app's promotional picture for sharing, painted by code: three dice climbing to a seven on
// the board's colours, in portrait.
Image PaintSharePicture(int width = 540, int height = 960);

}  // namespace pf::device
