/*
 * Builds moves, rotations and scalings from a PathTweenArgs, with the DO functions for single
 * targets and a 0 to 1 progress tween for paths. The tweens then go through Finish, which adds
 * ease, delay, loops and messages. A path move shares one point list between its start callback,
 * which fills it, and its setter, which evaluates the curve over it, so the list has to be filled
 * before progress is written.
 */
#include "platform/tween/path_tween.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace pf {
namespace {

// Adds the straight segments between neighbours, not the length of the curve: (0,0,0), (3,0,0),
// (3,4,0) gives 3 + 4 = 7. No points or a single one gives 0.
float PathLength(const std::vector<Vector3>& points) {
    float length = 0;
    for (size_t i = 1; i < points.size(); ++i)
        length += Vector3::Distance(points[i - 1], points[i]);
    return length;
}

Vector3 Read(const Transform& t, bool local) {
    return local ? t.localPosition() : t.position();
}
void Write(Transform& t, Vector3 v, bool local) {
    if (local) {
        t.SetLocalPosition(v);
    } else {
        t.SetPosition(v);
    }
}

// Delay, ease, loops and the messages shared by every call; `beforeStart` runs first at start.
Tween Finish(Tween tween, GameObject* object, const PathTweenArgs& args,
             std::function<void()> beforeStart = {}) {
    tween.SetEase(args.easeType).SetDelay(args.delay);
    if (args.loopType == PathLoop::Loop) tween.SetLoops(-1, LoopType::Restart);
    if (args.loopType == PathLoop::PingPong) tween.SetLoops(-1, LoopType::Yoyo);
    // The callbacks outlive this call, so they hold a Ref and copies of the message and target;
    // args may be gone by then, as in the short MoveTo overload.
    const Ref<GameObject> self(object);
    const auto sender = [self](const std::string& message, const Ref<GameObject>& target) {
        return [self, message, target] {
            GameObject* receiver = target ? target.get() : self.get();
            if (receiver != nullptr) receiver->SendMessage(message);
        };
    };
    if (!args.onComplete.empty()) tween.OnComplete(sender(args.onComplete, args.onCompleteTarget));
    std::function<void()> startMessage;
    if (!args.onStart.empty()) startMessage = sender(args.onStart, args.onStartTarget);
    if (beforeStart || startMessage) {
        // A tween has a single onStart slot, so the curve layout and the message share one
        // callback. Another OnStart on the returned tween would replace both and leave a path move
        // without points.
        tween.OnStart([beforeStart, startMessage] {
            if (beforeStart) beforeStart();
            if (startMessage) startMessage();
        });
    }
    return tween;
}

}  // namespace

Vector3 PathTween::PointOnPath(const std::vector<Vector3>& points, float t) {
    if (points.empty()) return {};
    if (points.size() == 1) return points[0];
    // Control points: the path with one extrapolated point before and after.
    std::vector<Vector3> c;
    c.reserve(points.size() + 2);
    // Mirrors the second point across the first, and likewise at the end: x values 0, 2, 6 become
    // -2, 0, 2, 6, 10. The early returns guarantee the two points this needs.
    c.push_back(points[0] + (points[0] - points[1]));
    c.insert(c.end(), points.begin(), points.end());
    c.push_back(points.back() + (points.back() - points[points.size() - 2]));
    const int sections = static_cast<int>(c.size()) - 3;
    // Eases that leave [0, 1] are held at the ends of the path here.
    t = Clamp01(t);
    // Each section gets an equal share of t. For x values 0, 2, 6 there are two, so t = 0.75 gives
    // section 1 and u = 0.5, which evaluates to 3.875. At t = 1 the cap keeps section at 1 with u
    // = 1, the last point, instead of reading past c.
    const int section = std::min(static_cast<int>(std::floor(t * sections)), sections - 1);
    const float u = t * static_cast<float>(sections) - static_cast<float>(section);
    const Vector3 a = c[section], b = c[section + 1], d = c[section + 2], e = c[section + 3];
    return (a * (-u * u * u + 2 * u * u - u) + b * (3 * u * u * u - 5 * u * u + 2) +
            d * (-3 * u * u * u + 4 * u * u + u) + e * (u * u * u - u * u)) *
           0.5f;
}

Tween PathTween::MoveTo(GameObject* object, const PathTweenArgs& args) {
    if (object == nullptr) return Tween();
    const Ref<Transform> t(object->transform());
    const bool local = args.isLocal;
    if (args.path.empty()) {
        float time = args.time;
        // Measured at the call, not after the delay: 10 units at speed 5 take 2 seconds.
        if (args.speed > 0) time = Vector3::Distance(Read(*t, local), args.value) / args.speed;
        Tween tween = local ? DOLocalMove(t, args.value, time) : DOMove(t, args.value, time);
        return Finish(tween, object, args);
    }
    auto points = std::make_shared<std::vector<Vector3>>();
    const std::vector<Vector3> path = args.path;
    const bool fromHere = args.moveToPath;
    float time = args.time;
    if (args.speed > 0) {
        std::vector<Vector3> full = path;
        if (fromHere) full.insert(full.begin(), Read(*t, local));
        time = PathLength(full) / args.speed;
    }
    Tween tween = DOTween::To([] { return 0.0f; },
                              [t, points, local](float progress) {
                                  if (Transform* tr = t.get()) {
                                      Write(*tr, PointOnPath(*points, progress), local);
                                  }
                              },
                              1.0f, time, Ref<Object>(t));
    // The curve is laid out when the tween starts (after its delay), from where the object is.
    return Finish(tween, object, args, [t, points, path, fromHere, local] {
        *points = path;
        // With the current position as first point, progress 0 leaves the object where it is;
        // otherwise it jumps to the first path point.
        if (const Transform* tr = t.get(); tr != nullptr && fromHere) {
            points->insert(points->begin(), Read(*tr, local));
        }
    });
}

Tween PathTween::MoveTo(GameObject* object, Vector3 position, float time) {
    PathTweenArgs args;
    args.value = position;
    args.time = time;
    return MoveTo(object, args);
}

Tween PathTween::MoveBy(GameObject* object, const PathTweenArgs& args) {
    if (object == nullptr) return Tween();
    const Ref<Transform> t(object->transform());
    Tween tween =
        (args.isLocal ? DOLocalMove(t, args.value, args.time) : DOMove(t, args.value, args.time))
            .SetRelative();
    return Finish(tween, object, args);
}

Tween PathTween::RotateTo(GameObject* object, const PathTweenArgs& args) {
    if (object == nullptr) return Tween();
    const Ref<Transform> t(object->transform());
    // The default rotate mode takes the shorter way, so 350 to 10 turns 20 degrees and 0 to 360
    // does not turn at all.
    Tween tween =
        args.isLocal ? DOLocalRotate(t, args.value, args.time) : DORotate(t, args.value, args.time);
    return Finish(tween, object, args);
}

Tween PathTween::ScaleTo(GameObject* object, const PathTweenArgs& args) {
    if (object == nullptr) return Tween();
    return Finish(DOScale(object->transform(), args.value, args.time), object, args);
}

void PathTween::Stop(GameObject* object) {
    if (object != nullptr) DOTween::Kill(object);
}

}  // namespace pf
