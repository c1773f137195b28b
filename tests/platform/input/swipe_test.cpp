/*
 * Feeds drags to the swipe code and checks the direction and the gesture events that come out. One
 * test hands plain vectors to ClassifySwipe. The others use a fixture whose listener writes down
 * the kind of event and its gesture; they queue pointer input on an engine, step frames and
 * compare the record. Which inputs share a frame matters as much as their positions, so the places
 * of StepFrames between the Queue calls are part of what is tested.
 */
#include "platform/input/swipe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace pf {
namespace {

TEST(SwipeClass, ByVectorLengthAndTolerance) {
    const SwipeSettings s;  // 10 px, cosine 0.85
    struct Case {
        Vector2 v;
        SwipeDirection expected;
    };
    // Positive y counts as up. The length limit is inclusive: 9.9 gives None, 10 gives Right. Past
    // it, the larger component over the length is held against the cosine, so {30, 30} at 0.707
    // and {-30, 25} at about 0.77 fall to Other.
    const Case cases[] = {
        {{0, 0}, SwipeDirection::None},     {{9.9f, 0}, SwipeDirection::None},
        {{10, 0}, SwipeDirection::Right},   {{-50, 5}, SwipeDirection::Left},
        {{3, 40}, SwipeDirection::Up},      {{-3, -40}, SwipeDirection::Down},
        {{30, 30}, SwipeDirection::Other},  {{-30, 25}, SwipeDirection::Other},
        {{100, 60}, SwipeDirection::Right},  // cos 0.857: still right
        {{100, 65}, SwipeDirection::Other},  // cos 0.838
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClassifySwipe(c.v, s), c.expected) << c.v.x << "," << c.v.y;
    }
}

class SwipeTest : public ::testing::Test {
protected:
    void SetUp() override {
        recognizer = &engine.GetSystem<SwipeRecognizer>();
        id = recognizer->Subscribe({[this](const Gesture& g) { Record("start", g); },
                                    [this](const Gesture& g) { Record("swipe", g); },
                                    [this](const Gesture& g) { Record("end", g); }});
    }
    // Fills both lists in step, so gestures[i] belongs to events[i].
    void Record(const char* what, const Gesture& g) {
        events.push_back(what);
        gestures.push_back(g);
    }
    Engine engine;
    SwipeRecognizer* recognizer = nullptr;
    int id = 0;
    std::vector<std::string> events;
    std::vector<Gesture> gestures;
};

TEST_F(SwipeTest, PressMoveHoldReleaseGivesStartUpdatesAndEnd) {
    engine.input().QueuePointerDown({100, 100});
    engine.StepFrames(1);
    EXPECT_TRUE(events.empty());  // pressed, not moved yet
    engine.input().QueuePointerMove({140, 103});
    engine.StepFrames(1);
    engine.StepFrames(1);  // held still: still pulling
    engine.input().QueuePointerUp({150, 104});
    engine.StepFrames(1);
    // The move's frame gives both start and swipe, the held frame a swipe with zero delta, and the
    // release frame just end. Press to release spans three frames, hence 3/60 s, and the final
    // vector runs from the press: 150 - 100 and 104 - 100.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "swipe", "swipe", "end"}));
    EXPECT_EQ(gestures[0].startPosition, Vector2(100, 100));
    EXPECT_EQ(gestures[0].position, Vector2(140, 103));
    EXPECT_EQ(gestures[1].swipe, SwipeDirection::Right);
    EXPECT_EQ(gestures[1].deltaPosition, Vector2(40, 3));
    EXPECT_EQ(gestures[2].deltaPosition, Vector2(0, 0));
    EXPECT_EQ(gestures[3].swipeVector, Vector2(50, 4));
    EXPECT_NEAR(gestures[3].actionTime, 3.0f / 60, 1e-4);
    EXPECT_FALSE(recognizer->swiping());
}

TEST_F(SwipeTest, TapIsNoSwipeAndQuickFlickInOneFrameStillStartsAndEnds) {
    engine.input().QueuePointerDown({10, 10});
    engine.input().QueuePointerUp({10, 10});
    engine.StepFrames(1);
    EXPECT_TRUE(events.empty());
    engine.input().QueuePointerDown({10, 10});
    engine.StepFrames(1);
    // Move and release share a frame, so the swipe starts and ends there with no update between.
    // 10 to -40 is 50 px downwards.
    engine.input().QueuePointerMove({10, -40});
    engine.input().QueuePointerUp({10, -40});
    engine.StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
    EXPECT_EQ(gestures[1].swipe, SwipeDirection::Down);
}

TEST_F(SwipeTest, APressAndItsFirstMovesInOneFrameStartWhereTheFingerWentDown) {
    engine.input().QueuePointerDown({100, 100});
    engine.input().QueuePointerMove({120, 100});
    engine.input().QueuePointerMove({140, 100});
    engine.StepFrames(1);
    engine.input().QueuePointerUp({160, 100});
    engine.StepFrames(1);
    ASSERT_EQ(events, (std::vector<std::string>{"start", "swipe", "end"}));
    EXPECT_EQ(gestures[0].startPosition, Vector2(100, 100));
    EXPECT_EQ(gestures[0].position, Vector2(140, 100));
    EXPECT_EQ(gestures[2].swipeVector, Vector2(60, 0));

    // Down, across and up all in one frame: still a swipe from the press.
    events.clear();
    // Emptied so that the indexes below start at 0 again.
    gestures.clear();
    engine.input().QueuePointerDown({10, 10});
    engine.input().QueuePointerMove({10, -40});
    engine.input().QueuePointerUp({10, -40});
    engine.StepFrames(1);
    ASSERT_EQ(events, (std::vector<std::string>{"start", "end"}));
    EXPECT_EQ(gestures[0].startPosition, Vector2(10, 10));
    EXPECT_EQ(gestures[1].swipe, SwipeDirection::Down);
}

// A listener that forgets to unsubscribe before its owner dies is dropped.
class Block : public Component {};

TEST_F(SwipeTest, UnsubscribedAndDeadOwnersHearNothing) {
    GameObject* block = CreateGameObject("block");
    int heard = 0;
    // Just the start callback is set; the second argument ties the listener to the block
    // component.
    recognizer->Subscribe({[&](const Gesture&) { ++heard; }, {}, {}}, block->AddComponent<Block>());
    recognizer->Unsubscribe(id);
    DestroyImmediate(block);
    engine.input().QueuePointerDown({0, 0});
    engine.StepFrames(1);
    // 50 px would start a swipe if a listener were left to hear it.
    engine.input().QueuePointerMove({0, 50});
    engine.StepFrames(1);
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(recognizer->listenerCount(), 0u);
}

}  // namespace
}  // namespace pf
