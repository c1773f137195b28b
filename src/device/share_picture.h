#pragma once

#include "platform/image/image.h"

namespace pf::device {

// The app's promotional picture for sharing, painted by code: a star and three dice over the
// merge game's 5 x 5 board, in portrait.
Image PaintSharePicture(int width = 540, int height = 960);

}  // namespace pf::device
