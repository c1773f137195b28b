#pragma once

#include "platform/core/component.h"

namespace pf::ui {

// Clips the drawing and the hit testing of its descendants to its own rectangle (a scroll
// view's viewport, say).
class RectMask : public Cloneable<RectMask> {};

}  // namespace pf::ui
