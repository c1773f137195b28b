#pragma once

namespace pf {

class Engine;
class GameObject;

// The advertising controller, the in-house pictures and their interface (kept across scene
// loads: a second one goes at once) and the facade's component of the start scene, with units,
// links and the image server from the settings file. Advertising starts once the remote settings
// arrive and allow it.
void AddAdvertisingObjects(Engine& engine);

// A developer's row of advertising doors (banner, interstitial, rewarded video, the big in-house
// picture, the SDK's inspector) along the bottom of a canvas.
void AddAdvertisingDoors(GameObject* canvas);

}  // namespace pf
