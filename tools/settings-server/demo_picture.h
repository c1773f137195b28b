#pragma once

#include <string>
#include <string_view>

#include "platform/image/image.h"

namespace pf::settings_server {

// A sample in-house advertisement picture for an app id, drawn here without fonts or assets: a
// gradient in colours taken from the id, a simple shape holding the app's initial in block
// letters and, on a big (portrait or landscape) picture, a band with the app's short name. The
// same id and size always give the same picture; different ids give different colours.
Image DrawDemoPicture(std::string_view id, int width, int height);

// The letters a picture shows for an id: the last part after a '.', upper case, with only
// letters and digits kept ("com.pebblefort.tiles" gives "TILES").
std::string DemoPictureName(std::string_view id);

}  // namespace pf::settings_server
