/*
 * Drives the engine by exact frame counts and checks when coroutines and delayed calls resume and
 * what ends them. A routine runs at once up to its first wait and then moves on inside StepFrames,
 * so the tests start it, step, and read a counter or a trace. Routines belong to a component:
 * stopping or destroying it ends them, while a routine that awaits them goes on. The fixture with
 * a second component lets the owner and the awaiter be ended separately, and the engine's routine
 * count shows whether one is left over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/log/log.h"

namespace pf {
namespace {

class Runner : public Component {
public:
    std::vector<std::string> trace;
};

class Routines : public ::testing::Test {
protected:
    Engine engine;
    Runner* runner = CreateGameObject("runner")->AddComponent<Runner>();
};

Routine Steps(Runner* r) {
    r->trace.push_back("begin");
    co_await NextFrame{};
    r->trace.push_back("frame");
    co_await WaitForSeconds{0.5f};
    r->trace.push_back("seconds");
    co_await WaitForEndOfFrame{};
    r->trace.push_back("end");
}

TEST_F(Routines, WaitsResumeAtTheRightFrames) {
    runner->StartCoroutine(Steps(runner));
    EXPECT_EQ(runner->trace, std::vector<std::string>{"begin"}) << "runs to its first wait at once";
    engine.StepFrames(1);
    EXPECT_EQ(runner->trace.back(), "frame");
    // The clock now reads 30/60 s, one frame short of the end of the wait.
    engine.StepFrames(29);
    EXPECT_EQ(runner->trace.back(), "frame");
    engine.StepFrames(1);  // 31/60 s after the wait began at 1/60 s
    EXPECT_EQ(runner->trace.back(), "end") << "seconds, then the end of that same frame";
}

TEST_F(Routines, ScaledAndRealTimeDiffer) {
    engine.SetTimeScale(0.0f);
    bool scaled = false, real = false;
    // The flag comes in as a parameter, not a capture. A coroutine copies its parameters into its
    // frame, but captures stay in the lambda object, and this temporary one is gone after the
    // statement while the routine still waits.
    runner->StartCoroutine([](bool* s) -> Routine {
        co_await WaitForSeconds{0.1f};
        *s = true;
    }(&scaled));
    runner->StartCoroutine([](bool* r) -> Routine {
        co_await WaitForSecondsRealtime{0.1f};
        *r = true;
    }(&real));
    // Ten frames of 1/60 s make about 0.17 s, enough for the 0.1 s wait on the unscaled clock.
    engine.StepFrames(10);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled) << "paused game time never reaches the wait";
}

TEST_F(Routines, ConditionAndNestedRoutines) {
    int value = 0;
    std::vector<std::string> order;
    auto child = [](std::vector<std::string>* o) -> Routine {
        o->push_back("child start");
        co_await NextFrame{};
        co_await NextFrame{};
        o->push_back("child end");
    };
    // Capturing by reference works here because the lambda is a named local that outlives the
    // steps below; the suspended routine reaches value and child through it.
    auto parent = [&](std::vector<std::string>* o) -> Routine {
        co_await WaitUntil{[&] { return value == 3; }};
        o->push_back("condition");
        co_await child(o);
        o->push_back("parent after child");
    };
    runner->StartCoroutine(parent(&order));
    engine.StepFrames(5);
    EXPECT_TRUE(order.empty());
    value = 3;
    // One frame is enough for two entries: the condition holds, and the awaited child runs to its
    // own first wait without losing a frame.
    engine.StepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"condition", "child start"}));
    // The child's two waits take two frames, and the parent resumes in the same frame in which the
    // child ends.
    engine.StepFrames(2);
    EXPECT_EQ(order.back(), "parent after child");
}

TEST_F(Routines, AwaitingAHandleAndStopping) {
    int ticks = 0;
    auto ticker = [](int* t) -> Routine {
        for (;;) {
            ++*t;
            co_await NextFrame{};
        }
    };
    RoutineHandle h = runner->StartCoroutine(ticker(&ticks));
    bool waited = false;
    runner->StartCoroutine([](RoutineHandle other, bool* w) -> Routine {
        co_await other;
        *w = true;
    }(h, &waited));
    engine.StepFrames(3);
    // One tick at the start and one for each of the three frames.
    EXPECT_EQ(ticks, 4);
    runner->StopCoroutine(h);
    engine.StepFrames(2);
    EXPECT_EQ(ticks, 4);
    // A stopped routine counts as ended for those who await its handle; this ticker loops forever,
    // so stopping was the only way to get here.
    EXPECT_TRUE(waited);
    runner->StartCoroutine(ticker(&ticks));
    runner->StopAllCoroutines();
    engine.StepFrames(2);
    // The fifth tick is the one StartCoroutine runs at once; the stop comes before a second.
    EXPECT_EQ(ticks, 5);
}

// The routine's frame holds an object whose destructor proves the frame was released, and it
// touches its component on every resume: under ASan this fails if it outlives the component.
TEST_F(Routines, EndWithTheirComponentAndNeverTouchFreedMemory) {
    auto alive = std::make_shared<int>(0);
    auto touching = [](Runner* r, std::shared_ptr<int> token) -> Routine {
        (void)token;
        for (;;) {
            r->trace.push_back("tick");
            co_await NextFrame{};
        }
    };
    runner->StartCoroutine(touching(runner, alive));
    engine.StepFrames(2);
    // One reference is the local here, the other is the token kept in the routine's frame.
    EXPECT_EQ(alive.use_count(), 2);
    Destroy(runner->gameObject());
    engine.StepFrames(3);
    EXPECT_EQ(alive.use_count(), 1) << "the routine's frame was destroyed";
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(Routines, DeactivatingTheObjectStopsItsRoutines) {
    int ticks = 0;
    runner->StartCoroutine([](int* t) -> Routine {
        for (;;) {
            ++*t;
            co_await NextFrame{};
        }
    }(&ticks));
    runner->gameObject()->SetActive(false);
    engine.StepFrames(3);
    // The single tick dates from the start, before the object was switched off.
    EXPECT_EQ(ticks, 1);
    LogCapture log;
    runner->StartCoroutine([](int* t) -> Routine {
        ++*t;
        // The co_return makes this lambda a coroutine; without a co_ keyword it would be a plain
        // function with no Routine to return. The count staying at 1 shows that the body never ran
        // on the inactive object.
        co_return;
    }(&ticks));
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "inactive"));
}

// A component whose routine keeps state of its own while it runs, as a merge resolution does.
class Resolver : public Component {
public:
    bool resolving = false;
    int steps = 0;
    // Takes one step at the start and one on each resume, and clears the flag on the resume after
    // the last wait, so Resolve(3) needs three frames. A run that is stopped midway leaves the
    // flag set.
    Routine Resolve(int frames) {
        resolving = true;
        for (int i = 0; i < frames; ++i) {
            ++steps;  // touches the component on every resume: ASan catches a freed one
            co_await NextFrame{};
        }
        resolving = false;
    }
    Routine ResolveTwice() {
        co_await Resolve(2);
        co_await Resolve(2);
    }
};

class AwaitedRoutines : public Routines {
protected:
    Resolver* resolver = CreateGameObject("resolver")->AddComponent<Resolver>();
    bool after = false;
    // The awaiter is a free routine started on `runner`, as a piece awaits the board's routine.
    RoutineHandle Await(Routine awaited) {
        // The routine is moved, first into the coroutine's parameter and then into the await, so
        // the awaiter's frame has it while suspended. The flag is set only if the awaiter gets
        // past the await.
        return runner->StartCoroutine([](Routine inner, bool* done) -> Routine {
            co_await std::move(inner);
            *done = true;
        }(std::move(awaited), &after));
    }
};

TEST_F(AwaitedRoutines, StoppedThroughTheirOwnComponentTheAwaiterGoesOn) {
    Await(resolver->ResolveTwice());
    // The first Resolve(2) is still at its second wait here, so the stop below hits both the outer
    // routine and its child.
    engine.StepFrames(1);
    ASSERT_TRUE(resolver->resolving);
    resolver->StopAllCoroutines();
    EXPECT_EQ(engine.routines().Count(), 1u) << "the resolution and its own child are gone";
    engine.StepFrames(1);
    EXPECT_TRUE(after) << "the awaiter goes on from its await";
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(AwaitedRoutines, EndWithTheirOwnComponentNotWithTheAwaiter) {
    Await(resolver->Resolve(3));
    // Stopped before a frame has run, so the three steps counted below show that the resolution no
    // longer needs its awaiter.
    runner->StopAllCoroutines();
    engine.StepFrames(5);
    EXPECT_FALSE(resolver->resolving) << "the resolution ran to its end after its awaiter";
    EXPECT_EQ(resolver->steps, 3);
    EXPECT_FALSE(after);

    resolver->steps = 0;
    // Ten frames would be needed to finish; only the destruction can release the awaiter within
    // the four stepped here.
    Await(resolver->Resolve(10));
    engine.StepFrames(1);
    Destroy(resolver->gameObject());
    engine.StepFrames(3);
    EXPECT_TRUE(after) << "a destroyed component's routine ends; its awaiter goes on";
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(AwaitedRoutines, StartedOnAnotherComponentBelongToTheirOwn) {
    runner->StartCoroutine(resolver->Resolve(5));
    runner->gameObject()->SetActive(false);
    engine.StepFrames(1);
    // One step at the start and one in the frame after the starter was switched off.
    EXPECT_EQ(resolver->steps, 2) << "the starter's deactivation does not stop it";
    resolver->StopAllCoroutines();
    engine.StepFrames(1);
    EXPECT_EQ(resolver->steps, 2);
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(Routines, DelayedCallsByName) {
    int calls = 0;
    runner->BindMethod("Tick", [&] { ++calls; });
    runner->Invoke("Tick", 0.5f);
    EXPECT_TRUE(runner->IsInvoking("Tick"));
    // The call is due at 0.5 s, which is frame 30, so frame 29 must not make it yet.
    engine.StepFrames(29);
    EXPECT_EQ(calls, 0);
    engine.StepFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(runner->IsInvoking("Tick"));
    runner->InvokeRepeating("Tick", 0.0f, 0.25f);
    engine.StepFrames(31);  // due at 0.5, 0.75, 1.0 and 1.25 s after start
    // The first Invoke made one call. The repeats began at 0.5 s and the clock now stands at 61/60
    // s, so those due at 0.5, 0.75 and 1.0 s add three.
    EXPECT_EQ(calls, 4);
    runner->CancelInvoke("Tick");
    engine.StepFrames(60);
    EXPECT_EQ(calls, 4);
    runner->Invoke("Tick", 0.1f);
    Destroy(runner->gameObject());
    // The call was due after 0.1 s, or six frames, so thirty would have shown it.
    engine.StepFrames(30);
    EXPECT_EQ(calls, 4) << "a destroyed component's calls are dropped";
}

}  // namespace
}  // namespace pf
