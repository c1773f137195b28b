#pragma once

namespace pf {

class Engine;

// "Gallery": every widget of the interface kit, every named sprite and a button per sound, and
// world sprites overlapping by sorting order: the place to look when the art changes.
void RegisterGalleryScene(Engine& engine);

}  // namespace pf
