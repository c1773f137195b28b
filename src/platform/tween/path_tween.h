#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace pf {

// How a path-style tween repeats.
enum class PathLoop { None, Loop, PingPong };

// The settings of a path-style call. Defaults: one second, exponential ease-out, no delay.
struct PathTweenArgs {
    // MoveTo: the end position (ignored when `path` is given); MoveBy: the offset;
    // RotateTo: Euler degrees; ScaleTo: the scale.
    Vector3 value{};
    // MoveTo along these points: a curve through them, from the current position first when
    // `moveToPath`.
    std::vector<Vector3> path;
    bool moveToPath = true;
    float time = 1.0f;
    // Units per second instead of `time` when above 0 (moves only).
    float speed = 0;
    Ease easeType = Ease::OutExpo;
    float delay = 0;
    PathLoop loopType = PathLoop::None;
    bool isLocal = false;
    // A message sent on completion (GameObject::SendMessage), to `onCompleteTarget` or, when
    // that is null, to the moved object.
    std::string onComplete;
    Ref<GameObject> onCompleteTarget;
    std::string onStart;
    Ref<GameObject> onStartTarget;
};

// The older, path-based style of tweening. Each call tweens `object` and answers the tween;
// a destroyed object ends its tweens without sending anything.
class PathTween {
public:
    static Tween MoveTo(GameObject* object, const PathTweenArgs& args);
    static Tween MoveTo(GameObject* object, Vector3 position, float time);
    static Tween MoveBy(GameObject* object, const PathTweenArgs& args);
    static Tween RotateTo(GameObject* object, const PathTweenArgs& args);
    static Tween ScaleTo(GameObject* object, const PathTweenArgs& args);
    // Ends every tween of `object` (path style or not) without completing it.
    static void Stop(GameObject* object);

    // The point at `t` in [0, 1] on the curve through `points` (Catmull-Rom, ends extended).
    static Vector3 PointOnPath(const std::vector<Vector3>& points, float t);
};

}  // namespace pf
