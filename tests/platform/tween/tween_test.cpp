/*
 * Checks easing curves, single tweens and sequences against values that can be worked out by hand.
 * TweenTest fixes the frame rate at ten a second, so StepFrames(5) is half a second and a linear
 * tween of one second is then half way. The tests start tweens on a transform, or on plain getters
 * and setters, step the engine, and read back the value, the callbacks that ran and the state of
 * the handle. Several also ask TweenSystem for its active count, which shows whether ended tweens
 * were really dropped.
 */
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/tween/tween_system.h"

namespace pf {
namespace {

struct EaseCase {
    Ease ease;
    const char* name;
    float atHalf;
};

// Values of the standard curves at t = 0.5, worked out by hand from their formulas.
const EaseCase kEaseCases[] = {
    {Ease::Linear, "Linear", 0.5f},
    {Ease::InSine, "InSine", 0.2928932f},
    {Ease::OutSine, "OutSine", 0.7071068f},
    {Ease::InOutSine, "InOutSine", 0.5f},
    {Ease::InQuad, "InQuad", 0.25f},
    {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.5f},
    {Ease::InCubic, "InCubic", 0.125f},
    {Ease::OutCubic, "OutCubic", 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.5f},
    {Ease::InExpo, "InExpo", 0.03125f},
    {Ease::OutExpo, "OutExpo", 0.96875f},
    {Ease::InOutExpo, "InOutExpo", 0.5f},
    {Ease::InBack, "InBack", -0.0876975f},
    {Ease::OutBack, "OutBack", 1.0876975f},
    {Ease::InOutBack, "InOutBack", 0.5f},
    {Ease::OutBounce, "OutBounce", 0.765625f},
    {Ease::OutElastic, "OutElastic", 1.015625f},
};

TEST(TweenEase, CurvesStartAtZeroEndAtOneAndMatchKnownMidpoints) {
    for (const EaseCase& c : kEaseCases) {
        // Names the curve in a failure, as the checks below are the same lines for each case.
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Evaluate(c.ease, 0), 0, 1e-6);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-5);
        EXPECT_NEAR(Evaluate(c.ease, 1), 1, 1e-6);
    }
    // Where the symmetric curves are not trivially 0.5.
    EXPECT_NEAR(Evaluate(Ease::InOutBack, 0.25f), -0.0996818f, 1e-5);
    // In the first half the curve is 2 * t * t, so 0.25 gives 2 * 0.0625 = 0.125.
    EXPECT_NEAR(Evaluate(Ease::InOutQuad, 0.25f), 0.125f, 1e-6);
    // The back curve is t * t * ((s + 1) * t - s). With s = 0 and t = 0.5 that is 0.125, where the
    // default overshoot gives the table's -0.0876975.
    EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, 0), 0.125f, 1e-6);  // no overshoot: cubic
}

class TweenTest : public ::testing::Test {
protected:
    // 10 frames a second keeps the arithmetic readable.
    void SetUp() override { engine.SetTargetFrameRate(10); }
    Transform* Make(const std::string& name = "obj") { return CreateGameObject(name)->transform(); }
    // Callbacks in these tests capture locals by reference, while this engine is a fixture member
    // and outlives them. Frames must therefore be stepped inside the test body alone, while those
    // locals still exist.
    Engine engine;
};

TEST_F(TweenTest, MoveReachesEndpointThroughEasedMidpointAndCompletesOnce) {
    Transform* t = Make();
    int completions = 0;
    Tween tween =
        DOMove(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    engine.StepFrames(5);
    EXPECT_NEAR(t->position().x, 5, 1e-4);
    EXPECT_TRUE(tween.IsPlaying());
    engine.StepFrames(5);
    EXPECT_NEAR(t->position().x, 10, 1e-5);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    // The end was reached in frame ten; more frames would show a completion that is reported
    // again.
    engine.StepFrames(3);
    EXPECT_EQ(completions, 1);
    // A stale handle is harmless.
    tween.Kill(true);
    tween.SetEase(Ease::OutExpo).Restart();
}

TEST_F(TweenTest, EachTransformPropertyReachesItsEnd) {
    Transform* parent = Make("parent");
    // Keeps local and world values apart: a local x of 1 must read 101 in world space, so a tween
    // that mixed the two up would fail.
    parent->SetPosition({100, 0, 0});
    Transform* t = CreateGameObject("child", parent)->transform();
    DOLocalMove(t, {1, 2, 0}, 0.5f);
    DOScale(t, 2.0f, 0.5f);
    DOLocalRotate(t, {0, 0, 90}, 0.5f);
    engine.StepFrames(5);
    EXPECT_EQ(t->localPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(t->position(), Vector3(101, 2, 0));
    EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(t->localEulerAngles().z, 90, 1e-4);

    // The three tweens above ended with frame five, so these two have the position and scale to
    // themselves. Started earlier, they would compete with the others for the same values.
    DOMoveY(t, 7, 0.3f);  // the other axes stay
    DOScaleX(t, 3, 0.3f);
    engine.StepFrames(3);
    EXPECT_NEAR(t->position().y, 7, 1e-5);
    EXPECT_NEAR(t->position().x, 101, 1e-4);
    EXPECT_EQ(t->localScale(), Vector3(3, 2, 2));
}

TEST_F(TweenTest, RotateTakesTheShortWayUnlessAskedNot) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    a->SetLocalEulerAngles({0, 0, 350});
    b->SetLocalEulerAngles({0, 0, 350});
    DOLocalRotate(a, {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
    // Here the number itself runs from 350 down to 10, a turn of 340 degrees backwards, so half
    // way is (350 + 10) / 2 = 180.
    DOLocalRotate(b, {0, 0, 10}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    engine.StepFrames(5);
    // The angle is read back as it was written, beyond a full turn if need be. Code that folded it
    // below 360 would break this check, although the rotation would look the same.
    EXPECT_NEAR(a->localEulerAngles().z, 360, 1e-3);  // 350 -> 370 by the short way
    EXPECT_NEAR(b->localEulerAngles().z, 180, 1e-3);
}

TEST_F(TweenTest, DelayHoldsTheStartAndStartValueIsReadWhenItEnds) {
    Transform* t = Make();
    bool started = false;
    DOMoveX(t, 10, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { started = true; });
    engine.StepFrames(3);
    EXPECT_FALSE(started);
    t->SetPosition({4, 0, 0});  // moved during the delay: the tween starts from here
    // Two more frames use up the 0.5 s of delay. The tween counts as started, but no time of its
    // own has passed, so x is still 4.
    engine.StepFrames(2);
    EXPECT_TRUE(started);
    EXPECT_NEAR(t->position().x, 4, 1e-4);
    engine.StepFrames(5);
    // Half of the way from 4 to 10. Had the start been read when the tween was created, x would be
    // 5.
    EXPECT_NEAR(t->position().x, 7, 1e-4);
}

TEST_F(TweenTest, SpeedBasedReadsDurationAsUnitsPerSecond) {
    Transform* t = Make();
    bool done = false;
    DOMove(t, {8, 6, 0}, 20.0f).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] {
        done = true;
    });  // 10 units at 20 units/s: half a second
    // 0.4 s at 20 units/s is 8 of the 10 units; the distance is measured because the move is
    // diagonal.
    engine.StepFrames(4);
    EXPECT_FALSE(done);
    EXPECT_NEAR(Vector3::Distance(t->position(), {0, 0, 0}), 8, 1e-4);
    engine.StepFrames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(t->position(), Vector3(8, 6, 0));
}

TEST_F(TweenTest, RelativeEndIsAnOffset) {
    Transform* t = Make();
    t->SetPosition({1, 1, 0});
    // The default ease is kept, as only the end is checked: (1, 1, 0) plus (2, 0, 0) is (3, 1, 0).
    DOMove(t, {2, 0, 0}, 0.2f).SetRelative();
    engine.StepFrames(2);
    EXPECT_EQ(t->position(), Vector3(3, 1, 0));
}

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    // The test steps five frames for each entry, so the length of this list also sets how long a
    // case runs. The step count below belongs to a list of five.
    std::vector<float> xAtHalfSeconds;  // x after each 0.5 s, for 2.5 s
    int steps;                          // step completions after 2.5 s
    bool activeAfter;
};

TEST_F(TweenTest, LoopsRestartYoyoIncrementalAndEndless) {
    // An inner loop boundary already shows the next loop: with Restart x reads 0 after 1.0 s, not
    // 10. After 2.0 s there is no next loop, so it stays at 10. Yoyo with two loops therefore ends
    // where it began, and Incremental starts its second loop from 10 and ends at 20. The endless
    // case has completed two steps at 2.5 s and is in its third.
    const LoopCase cases[] = {
        {"restart x2", LoopType::Restart, 2, {5, 0, 5, 10, 10}, 2, false},
        {"yoyo x2", LoopType::Yoyo, 2, {5, 10, 5, 0, 0}, 2, false},
        {"incremental x2", LoopType::Incremental, 2, {5, 10, 15, 20, 20}, 2, false},
        {"yoyo endless", LoopType::Yoyo, -1, {5, 10, 5, 0, 5}, 2, true},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, so that x starts from 0 whatever the case before left
        // behind.
        Transform* t = Make(c.name);
        int steps = 0;
        Tween tween = DOMoveX(t, 10, 1.0f)
                          .SetEase(Ease::Linear)
                          .SetLoops(c.loops, c.type)
                          .OnStepComplete([&] { ++steps; });
        for (float expected : c.xAtHalfSeconds) {
            engine.StepFrames(5);
            EXPECT_NEAR(t->position().x, expected, 1e-3);
        }
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(tween.IsActive(), c.activeAfter);
        // The callback writes to steps, which dies with this round of the loop. An endless tween
        // left running would write to it if another case stepped the engine afterwards.
        tween.Kill();
    }
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    Transform* scaled = Make("scaled");
    Transform* unscaled = Make("unscaled");
    engine.SetTimeScale(0);
    DOMoveX(scaled, 1, 0.5f);
    // True takes the tween off the scaled clock: with the time scale at 0 it still covers its 0.5
    // s in five frames.
    DOMoveX(unscaled, 1, 0.5f).SetUpdate(true);
    engine.StepFrames(5);
    EXPECT_EQ(scaled->position().x, 0);
    EXPECT_EQ(unscaled->position().x, 1);
}

TEST_F(TweenTest, KillCompletePauseAndRestart) {
    Transform* t = Make();
    int completions = 0;
    Tween killed = DOMoveX(t, 10, 1.0f).OnComplete([&] { ++completions; });
    engine.StepFrames(2);
    // Without an argument Kill leaves the object where the tween had brought it and reports no
    // completion.
    killed.Kill();
    const float where = t->position().x;
    engine.StepFrames(10);
    EXPECT_EQ(t->position().x, where);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(killed.IsActive());

    Tween completed = DOMoveX(t, 20, 1.0f).OnComplete([&] { ++completions; });
    // With true the tween jumps to its end and reports completion within this call; no frame is
    // stepped before the checks.
    completed.Kill(true);
    EXPECT_EQ(t->position().x, 20);
    EXPECT_EQ(completions, 1);

    // Without auto-kill the tween outlives its end, which the later Restart depends on. From 20 it
    // reaches 25 in five frames, holds 25 through the pause, and gets to 30 in the next five.
    // Restart puts x back to 20 at once, before another frame runs.
    Tween paused = DOMoveX(t, 30, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
    engine.StepFrames(5);
    paused.Pause();
    engine.StepFrames(5);
    EXPECT_NEAR(t->position().x, 25, 1e-3);
    EXPECT_FALSE(paused.IsPlaying());
    paused.Play();
    engine.StepFrames(5);
    EXPECT_TRUE(paused.IsComplete());
    EXPECT_TRUE(paused.IsActive());  // no auto-kill
    paused.Restart();
    EXPECT_NEAR(t->position().x, 20, 1e-3);
    engine.StepFrames(5);
    EXPECT_NEAR(t->position().x, 25, 1e-3);

    // An endless tween completes the loop it is in.
    Transform* s = Make("pulse");
    Tween pulse = DOScale(s, 2.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    engine.StepFrames(3);
    // Called 0.3 s into the first loop, which runs from 1 to 2. The scale goes to the end of that
    // loop and the tween is over, although its loop count has no end.
    pulse.Complete();
    EXPECT_EQ(s->localScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(pulse.IsActive());
}

TEST_F(TweenTest, KillTweensOfAnObjectReachesTweensOfItsTransform) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    DOMoveX(a, 10, 1.0f);
    DOScale(a, 2.0f, 1.0f);
    Tween other = DOMoveX(b, 10, 1.0f);
    EXPECT_TRUE(DOTween::IsTweening(a));
    // The tweens were started on the transform, yet they are found through its game object as
    // well. The answer is the number killed: the move and the scale of a, without the move of b.
    EXPECT_EQ(DOTween::Kill(a->gameObject()), 2);
    EXPECT_FALSE(DOTween::IsTweening(a->gameObject()));
    EXPECT_TRUE(other.IsActive());
    engine.StepFrames(10);
    EXPECT_EQ(a->position().x, 0);
    EXPECT_EQ(b->position().x, 10);
}

TEST_F(TweenTest, DestroyedTargetKillsItsTweenSilently) {
    Transform* t = Make();
    // One flag serves both callbacks. The object is destroyed before the first frame, so even a
    // single update of the tween would set it.
    bool called = false;
    Tween tween =
        DOMoveX(t, 10, 1.0f).OnComplete([&] { called = true; }).OnUpdate([&] { called = true; });
    DOScale(t, 3.0f, 1.0f);
    DestroyImmediate(t->gameObject());
    engine.StepFrames(15);  // under ASan: no write to the freed transform
    EXPECT_FALSE(called);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(engine.GetSystem<TweenSystem>().activeCount(), 0);
}

TEST_F(TweenTest, TargetDestroyedByAnotherTweensCallbackIsNotTouched) {
    Transform* victim = Make("victim");
    Transform* killer = Make("killer");
    // Same frame: the first tween's completion destroys the object the second one writes.
    DOMoveX(killer, 1, 0.1f).OnComplete([&] { DestroyImmediate(victim->gameObject()); });
    DOMoveX(victim, 1, 1.0f);
    // The killer's 0.1 s is over in the first frame. The other two would let the victim's tween
    // write to a freed transform if it were still listed.
    engine.StepFrames(3);
    EXPECT_EQ(engine.GetSystem<TweenSystem>().activeCount(), 0);
}

TEST_F(TweenTest, TweenCreatedDuringAFrameStartsNextFrame) {
    Transform* t = Make();
    // Declared out here because the callback assigns it and the checks read it after the callback
    // has returned.
    Tween second;
    DOMoveX(t, 1, 0.1f).SetEase(Ease::Linear).OnComplete([&] {
        second = DOMoveX(t, 2, 0.1f).SetEase(Ease::Linear);
    });
    engine.StepFrames(1);
    // The new tween needs one frame for its 0.1 s, so if it had run within this frame x would
    // already be 2.
    EXPECT_EQ(t->position().x, 1);
    EXPECT_TRUE(second.IsActive());
    engine.StepFrames(1);
    EXPECT_EQ(t->position().x, 2);
}

TEST_F(TweenTest, GenericToDrivesAnyValue) {
    float value = 1;
    Vector3 v{};
    // The getter supplies the start value, so the end alone is passed. From 1 to 3 in 0.5 s is 0.4
    // a frame, hence 1.8 after two frames.
    DOTween::To([&] { return value; }, [&](float x) { value = x; }, 3.0f, 0.5f)
        .SetEase(Ease::Linear);
    DOTween::To([&] { return v; }, [&](Vector3 x) { v = x; }, Vector3{0, 4, 0}, 0.5f);
    engine.StepFrames(2);
    EXPECT_NEAR(value, 1.8f, 1e-4);
    engine.StepFrames(3);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(v, Vector3(0, 4, 0));
}

TEST_F(TweenTest, PunchSwingsAndSettlesAtTheStart) {
    Transform* t = Make();
    DOPunchScale(t, {0.5f, 0.5f, 0}, 1.0f, 4, 1).SetEase(Ease::Linear);
    float largest = 0;
    // A swing may be on either side of the start in a given frame, so the largest scale over nine
    // frames is kept instead of one sample. The tenth frame ends the punch, which must land on the
    // start exactly.
    for (int i = 0; i < 9; ++i) {
        engine.StepFrames(1);
        largest = std::max(largest, t->localScale().x);
    }
    EXPECT_GT(largest, 1.2f);
    engine.StepFrames(1);
    EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));
}

// Minimal stand-ins for the UI types that fades, colours and fills will drive.
class FakeImage : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float fillAmount() const { return fill_; }
    void SetFillAmount(float f) { fill_ = f; }

private:
    Color color_ = Color::White();
    float fill_ = 1;
};
// Has an alpha of its own and no colour, whereas FakeImage keeps its alpha inside the colour.
// DOFade has to work with both shapes, so the member names of these two classes matter: renaming
// one breaks the calls below.
class FakeGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a; }

private:
    float alpha_ = 1;
};

TEST_F(TweenTest, FadeColourAndFillOnAnyTypeWithThoseMembers) {
    GameObject* o = CreateGameObject("ui");
    auto* image = o->AddComponent<FakeImage>();
    auto* group = o->AddComponent<FakeGroup>();
    image->SetColor({1, 0, 0, 1});
    DOFade(image, 0.0f, 1.0f).SetEase(Ease::Linear);
    // Passed as a Ref where the image goes in as a plain pointer; both forms are accepted.
    DOFade(Ref<FakeGroup>(group), 0.5f, 1.0f).SetEase(Ease::Linear);
    DOFillAmount(image, 0.0f, 1.0f).SetEase(Ease::Linear);
    engine.StepFrames(5);
    EXPECT_NEAR(image->color().a, 0.5f, 1e-4);
    EXPECT_EQ(image->color().r, 1);  // a fade leaves the colour
    EXPECT_NEAR(group->alpha(), 0.75f, 1e-4);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-4);
    // Ends the three tweens above. The fade would otherwise still write the image's alpha while
    // DOColor writes its whole colour.
    engine.StepFrames(5);
    DOColor(image, Color{0, 0, 1, 1}, 0.2f);
    engine.StepFrames(2);
    EXPECT_EQ(image->color(), (Color{0, 0, 1, 1}));

    DOFade(image, 0.0f, 1.0f);
    Destroy(image);
    engine.StepFrames(12);  // the image went at the end of a frame; its tween with it
    EXPECT_EQ(engine.GetSystem<TweenSystem>().activeCount(), 0);
}

TEST_F(TweenTest, SequenceRunsInOrderWithCallbacksJoinsAndIntervals) {
    Transform* t = Make();
    std::vector<std::string> log;
    // Before the last insertion the move and the scale share 0 to 0.5 s, the interval lasts until
    // 1.0 s, and the way back until 1.5 s. PrependInterval then shifts everything by 0.3 s, the
    // callback inserted at 0.2 s included. That one now runs at 0.5 s, after "begin" at 0.3 s;
    // unshifted, it would come first in the log.
    Sequence seq = DOTween::Sequence();
    seq.AppendCallback([&] { log.push_back("begin@" + std::to_string(t->position().x)); })
        .Append(
            DOMoveX(t, 10, 0.5f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("moved"); }))
        .Join(DOScale(t, 2.0f, 0.5f))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("after interval"); })
        .Append(DOMoveX(t, 0, 0.5f).SetEase(Ease::Linear))
        .InsertCallback(0.2f, [&] { log.push_back("at 0.2"); })
        .PrependInterval(0.3f)
        .OnComplete([&] { log.push_back("done"); });
    // 0.3 + 0.5 + 0.5 + 0.5 s. The joined scale runs beside the move and the callbacks take no
    // time, so they add nothing.
    EXPECT_NEAR(seq.Duration(), 1.8f, 1e-5);
    engine.StepFrames(3);  // the prepended interval
    EXPECT_EQ(t->position().x, 0);
    engine.StepFrames(5);
    EXPECT_NEAR(t->position().x, 10, 1e-4);
    EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
    engine.StepFrames(5);
    EXPECT_NEAR(t->position().x, 10, 1e-4);  // interval: the second move waits
    engine.StepFrames(5);
    EXPECT_NEAR(t->position().x, 0, 1e-4);
    const std::vector<std::string> expected = {"begin@0.000000", "at 0.2", "moved",
                                               "after interval", "done"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, LargeStepThroughASequenceKeepsOrderAndStartValues) {
    Transform* t = Make();
    std::vector<int> order;
    DOTween::Sequence()
        .Append(DOMoveX(t, 5, 0.2f).OnComplete([&] { order.push_back(1); }))
        .AppendCallback([&] { order.push_back(2); })
        .Append(DOMoveX(t, 8, 0.2f).SetEase(Ease::Linear).OnComplete([&] { order.push_back(3); }));
    // One step crosses the end of the first move, the callback and half of the second move. The
    // first move has to be put at its end before the second reads its start: 5 + 0.5 * 3 = 6.5,
    // where a start from 0 would give 4.
    engine.Step(0.3f);
    EXPECT_NEAR(t->position().x, 6.5f, 1e-4);  // the second move started from 5
    engine.Step(5.0f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(t->position().x, 8);
}

TEST_F(TweenTest, SequenceLoopsRestartAndYoyo) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    int callbacks = 0, steps = 0;
    Sequence restart = DOTween::Sequence()
                           .Append(DOMoveX(a, 10, 1.0f).SetEase(Ease::Linear))
                           .AppendCallback([&] { ++callbacks; })
                           .SetLoops(3)
                           .OnStepComplete([&] { ++steps; });
    DOTween::Sequence()
        .Append(DOMoveX(b, 10, 1.0f).SetEase(Ease::Linear))
        .SetLoops(-1, LoopType::Yoyo);
    // At 1.5 s both are half way through their second loop. The same x of 5 is reached by a going
    // up from 0 again and by b coming down from 10.
    engine.StepFrames(15);
    EXPECT_NEAR(a->position().x, 5, 1e-3);  // second loop began again from 0
    EXPECT_NEAR(b->position().x, 5, 1e-3);  // on its way back
    engine.StepFrames(10);
    EXPECT_NEAR(b->position().x, 5, 1e-3);  // forward again
    engine.StepFrames(5);
    // The callback sits at the very end of the loop, so this also checks that the point at 1.0 s
    // is not skipped when a loop wraps round.
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(restart.IsActive());
    EXPECT_EQ(a->position().x, 10);
}

TEST_F(TweenTest, KillingASequenceFromItsCallbackStopsItAndItsTweens) {
    Transform* t = Make();
    Sequence seq = DOTween::Sequence();
    Tween inner = DOMoveX(t, 10, 1.0f);
    // The callback stands at time 0, ahead of the move, and kills the sequence while it is being
    // updated. The move must not get its first write in, so x stays 0, and its own handle goes
    // dead with the sequence. The lambda reaches the sequence through the variable, which is why
    // seq is declared first.
    seq.AppendCallback([&] { seq.Kill(); }).Append(inner);
    engine.StepFrames(5);
    EXPECT_EQ(t->position().x, 0);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(inner.IsActive());
    EXPECT_EQ(engine.GetSystem<TweenSystem>().activeCount(), 0);
}

TEST_F(TweenTest, SequenceSurvivesADestroyedTweenTarget) {
    Transform* gone = Make("gone");
    Transform* stays = Make("stays");
    bool done = false;
    DOTween::Sequence()
        .Append(DOMoveX(gone, 10, 0.5f))
        .Append(DOMoveX(stays, 10, 0.5f))
        .OnComplete([&] { done = true; });
    // The first target goes 0.2 s into its move. Twelve frames in all cover the full 1.0 s, so the
    // second move can finish even if the time of the lost one is still waited out.
    engine.StepFrames(2);
    DestroyImmediate(gone->gameObject());
    engine.StepFrames(10);
    EXPECT_TRUE(done);
    EXPECT_EQ(stays->position().x, 10);
}

}  // namespace
}  // namespace pf
