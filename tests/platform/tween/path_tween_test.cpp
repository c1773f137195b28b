/*
 * Checks path tweens by stepping an engine at ten frames a second, so a tween of 1.5 s is fifteen
 * frames long. The tests fill a PathTweenArgs, start a tween on a game object, step a counted
 * number of frames and read the transform back. Completion is seen through Receiver, whose counter
 * goes up when the named message reaches its object; with one on each candidate, a test can tell
 * who was told.
 */
#include "platform/tween/path_tween.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"

namespace pf {
namespace {

class Receiver : public Component {
public:
    int received = 0;
    void Awake() override {
        // The message is found by name: this string has to match args.onComplete in the tests, or
        // a check for zero messages would pass for the wrong reason.
        BindMethod("OnComplete", [this] { ++received; });
    }
};

class PathTweenTest : public ::testing::Test {
protected:
    void SetUp() override { engine.SetTargetFrameRate(10); }
    Engine engine;
};

TEST_F(PathTweenTest, MoveAlongPointsEndsOnTheLastAndSendsTheMessageToTheTarget) {
    GameObject* icon = CreateGameObject("icon");
    GameObject* listener = CreateGameObject("listener");
    auto* own = icon->AddComponent<Receiver>();
    auto* other = listener->AddComponent<Receiver>();
    PathTweenArgs args;
    args.path = {{0, 1, 0}, {4, 3, 0}};
    args.time = 1.5f;
    args.onComplete = "OnComplete";
    args.onCompleteTarget = listener;
    PathTween::MoveTo(icon, args);
    engine.StepFrames(5);
    EXPECT_GT(icon->transform()->position().y, 1.0f);  // exponential ease-out: well on its way
    EXPECT_EQ(other->received, 0);
    // Five frames were 0.5 s of the 1.5 s; these ten end the tween exactly.
    engine.StepFrames(10);
    EXPECT_EQ(icon->transform()->position(), Vector3(4, 3, 0));
    EXPECT_EQ(other->received, 1);
    EXPECT_EQ(own->received, 0);

    // Without a target the moved object itself is told.
    PathTweenArgs back;
    back.value = {1, 1, 0};
    back.time = 0.2f;
    back.onComplete = "OnComplete";
    PathTween::MoveTo(icon, back);
    engine.StepFrames(2);
    EXPECT_EQ(own->received, 1);
}

TEST_F(PathTweenTest, CurvePassesThroughEveryPoint) {
    const std::vector<Vector3> points = {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
    EXPECT_EQ(PathTween::PointOnPath(points, 0), points[0]);
    for (int i = 1; i < 4; ++i) {
        // Points are spaced evenly by index and not by length. The first leg is about 2.24 long
        // out of 6.47, so by length point 1 would sit at 0.345, but it is expected at 1/3.
        const Vector3 p = PathTween::PointOnPath(points, static_cast<float>(i) / 3.0f);
        EXPECT_NEAR(Vector3::Distance(p, points[i]), 0, 1e-5) << i;
    }
}

TEST_F(PathTweenTest, StopAndDestroyEndTheTweenWithoutAMessage) {
    GameObject* a = CreateGameObject("a");
    GameObject* b = CreateGameObject("b");
    auto* ra = a->AddComponent<Receiver>();
    auto* rb = b->AddComponent<Receiver>();
    PathTweenArgs args;
    args.value = {5, 0, 0};
    args.onComplete = "OnComplete";
    PathTween::MoveTo(a, args);
    args.onCompleteTarget = a;  // b's completion would tell a
    PathTween::MoveTo(b, args);
    PathTweenArgs rotate;
    rotate.value = {0, 0, 45};
    PathTween::RotateTo(a, rotate);
    engine.StepFrames(2);
    // One tween ends by a call and the other by the loss of its object. The second would have
    // reported to a, which lives on, so a's counter covers both.
    PathTween::Stop(a);
    DestroyImmediate(b);
    engine.StepFrames(20);
    EXPECT_EQ(ra->received, 0);
    EXPECT_LT(a->transform()->position().x, 5);
    (void)rb;
}

TEST_F(PathTweenTest, MoveByScaleToAndLocalMoves) {
    GameObject* parent = CreateGameObject("parent");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* child = CreateGameObject("child", parent->transform());
    PathTweenArgs by;
    by.value = {1, 1, 0};
    by.time = 0.3f;
    PathTween::MoveBy(child, by);
    PathTweenArgs scale;
    scale.value = {2, 2, 1};
    scale.time = 0.3f;
    PathTween::ScaleTo(child, scale);
    engine.StepFrames(3);
    // The child starts at its parent's x of 10, so an offset of 1 gives 11 in world space.
    EXPECT_EQ(child->transform()->position(), Vector3(11, 1, 0));
    EXPECT_EQ(child->transform()->localScale(), Vector3(2, 2, 1));
    PathTweenArgs local;
    local.path = {{0, 5, 0}};
    local.isLocal = true;
    local.time = 0.3f;
    PathTween::MoveTo(child, local);
    engine.StepFrames(3);
    EXPECT_EQ(child->transform()->localPosition(), Vector3(0, 5, 0));
}

TEST_F(PathTweenTest, PingPongLoopsWithoutEnd) {
    GameObject* o = CreateGameObject("o");
    PathTweenArgs args;
    args.value = {2, 0, 0};
    args.time = 0.5f;
    args.easeType = Ease::Linear;
    args.loopType = PathLoop::PingPong;
    Tween tween = PathTween::MoveTo(o, args);
    engine.StepFrames(10);
    // Ten frames are one second: 0.5 s out to 2 and 0.5 s back to 0. Five more end at 2 again.
    EXPECT_NEAR(o->transform()->position().x, 0, 1e-4);
    engine.StepFrames(5);
    EXPECT_NEAR(o->transform()->position().x, 2, 1e-4);
    EXPECT_TRUE(tween.IsActive());
}

}  // namespace
}  // namespace pf
