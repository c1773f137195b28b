/*
 * Steps an engine through a counted number of frames and checks when skeleton animations complete,
 * loop, hand over, pause and stop. A fixture gives clips fixed lengths and records the name of
 * each completed entry in a shared list. Tests start clips on track 0, step the engine, then
 * compare that list or the current animation's name with what the elapsed time implies.
 */
#include "platform/anim/skeleton_animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/tween/tween.h"

namespace pf {
namespace {

class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One step is 0.1 s, so "HC" (0.5 s) ends on the fifth step and "idle" (0.3 s) on the
        // third; changing this rate invalidates the frame counts in the tests.
        engine.SetTargetFrameRate(10);
        anim = CreateGameObject("dice")->AddComponent<SkeletonAnimation>();
        anim->SetAnimationDuration("HC", 0.5f);
        anim->SetAnimationDuration("idle", 0.3f);
        anim->AnimationState().onComplete = [this](TrackEntry& e) {
            events.push_back(e.animationName());
        };
    }
    Engine engine;
    // Not owned here: destroying the game object frees the component and leaves this pointer
    // dangling.
    SkeletonAnimation* anim = nullptr;
    std::vector<std::string> events;
};

TEST_F(SkeletonTest, OneShotCompletesOnceAndStaysCurrent) {
    int entryEvents = 0;
    auto entry = anim->AnimationState().SetAnimation(0, "HC", false);
    entry->complete = [&](TrackEntry&) { ++entryEvents; };
    EXPECT_EQ(anim->CurrentAnimationName(), "HC");
    engine.StepFrames(4);
    EXPECT_FALSE(entry->isComplete());
    engine.StepFrames(1);
    EXPECT_TRUE(entry->isComplete());
    // Ten more steps cover twice the clip's length, so a one-shot that restarted would raise the
    // counts above one.
    engine.StepFrames(10);
    EXPECT_EQ(entryEvents, 1);
    EXPECT_EQ(events, std::vector<std::string>{"HC"});
    EXPECT_EQ(anim->AnimationState().GetCurrent(0), entry);
    EXPECT_FALSE(anim->AnimationState().GetCurrent(0)->loop());
}

TEST_F(SkeletonTest, LoopCompletesEveryPassAndUnknownNamesLastOneSecond) {
    anim->AnimationState().SetAnimation(0, "idle", true);
    engine.StepFrames(10);  // 1 s of 0.3 s passes
    // 1 s / 0.3 s gives three full passes with 0.1 s left over, and an unfinished pass reports
    // nothing.
    EXPECT_EQ(events.size(), 3u);
    auto unknown = anim->AnimationState().SetAnimation(0, "cz-wait", false);
    EXPECT_FLOAT_EQ(unknown->duration(), SkeletonAnimation::kDefaultDuration);
    EXPECT_EQ(anim->CurrentAnimationName(), "cz-wait");
}

TEST_F(SkeletonTest, QueuedAnimationFollowsTheCurrentOne) {
    std::vector<std::string> started;
    anim->AnimationState().onStart = [&](TrackEntry& e) { started.push_back(e.animationName()); };
    anim->AnimationState().SetAnimation(0, "HC", false);
    anim->AnimationState().AddAnimation(0, "idle", true);
    engine.StepFrames(4);
    EXPECT_EQ(anim->CurrentAnimationName(), "HC");
    // The fifth step both finishes "HC" and makes the queued entry current, with no empty frame
    // between them.
    engine.StepFrames(1);
    EXPECT_EQ(anim->CurrentAnimationName(), "idle");
    EXPECT_EQ(started, (std::vector<std::string>{"HC", "idle"}));
    anim->AnimationState().ClearTrack(0);
    EXPECT_EQ(anim->CurrentAnimationName(), "");
    EXPECT_EQ(anim->AnimationState().GetCurrent(0), nullptr);
}

TEST_F(SkeletonTest, ReplacingFromACompleteEventAndTimeScale) {
    // "product2" once, then "idle" looping: set from the completion event itself.
    anim->SetAnimationDuration("product2", 0.2f);
    auto first = anim->AnimationState().SetAnimation(0, "product2", false);
    // Replaces the track's entry while its own completion is still being dispatched, so the state
    // must tolerate that change mid-callback.
    first->complete = [this](TrackEntry&) { anim->AnimationState().SetAnimation(0, "idle", true); };
    engine.StepFrames(2);
    EXPECT_EQ(anim->CurrentAnimationName(), "idle");
    anim->timeScale = 2;
    // Drops the "product2" completion, leaving only "idle" passes to count.
    events.clear();
    engine.StepFrames(3);  // 0.6 s of animation time: two 0.3 s passes
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(SkeletonTest, SetupPoseTintAndDestroyedOwner) {
    anim->Skeleton().SetToSetupPose();
    EXPECT_EQ(anim->Skeleton().setupPoseCount(), 1);
    DOColor(anim, Color{1, 0, 0, 1}, 0.2f);
    engine.StepFrames(2);
    EXPECT_EQ(anim->Skeleton().color, (Color{1, 0, 0, 1}));
    // If still advanced, "idle" would complete on the third of the five steps below and fill the
    // list.
    anim->AnimationState().SetAnimation(0, "idle", true);
    DestroyImmediate(anim->gameObject());
    engine.StepFrames(5);  // under ASan: the system never advances the freed component
    EXPECT_TRUE(events.empty());
}

TEST_F(SkeletonTest, DisabledAnimationHoldsAndStartingAnimationPlays) {
    anim->AnimationState().SetAnimation(0, "HC", false);
    anim->SetEnabled(false);
    engine.StepFrames(10);
    EXPECT_TRUE(events.empty());
    // Disabled time does not count: the clip still needs its 0.5 s after this.
    anim->SetEnabled(true);
    engine.StepFrames(5);
    EXPECT_EQ(events, std::vector<std::string>{"HC"});

    auto* second = CreateGameObject("shovel")->AddComponent<SkeletonAnimation>();
    (void)second;
    GameObject* prepared = CreateGameObject("prepared");
    // Deactivated before the component is added, so the starting fields can be set first;
    // activation then plays the clip without a frame step.
    prepared->SetActive(false);
    auto* idle = prepared->AddComponent<SkeletonAnimation>();
    idle->startingAnimation = "idle";
    idle->startingLoop = true;
    prepared->SetActive(true);
    EXPECT_EQ(idle->CurrentAnimationName(), "idle");
}

}  // namespace
}  // namespace pf
