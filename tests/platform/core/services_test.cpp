/*
 * Tests the smaller engine services one by one: seeded random numbers, dates, cameras, 2D collider
 * picking and the queue that hands work to the main thread. The random and date tests need no
 * engine. The others create their own, place objects in it and query it, stepping a frame only
 * where an effect waits for one, such as destruction or posted tasks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/collider.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"

namespace pf {
namespace {

TEST(RandomSource, RangesKeepTheirBoundsAndASeedReplays) {
    // Equal seeds replay only if both sources are asked for the same ranges in the same order, so
    // every draw from a in the loop is matched by one from b.
    RandomSource a(7), b(7);
    bool sawMin = false, sawMax = false, sawTop = false;
    for (int i = 0; i < 20000; ++i) {
        const int n = a.Range(1, 7);
        ASSERT_EQ(n, b.Range(1, 7));
        ASSERT_GE(n, 1);
        ASSERT_LT(n, 7) << "the integer maximum is exclusive";
        sawMin |= n == 1;
        sawMax |= n == 6;
        const float f = a.Range(0.0f, 1.0f);
        ASSERT_EQ(f, b.Range(0.0f, 1.0f));
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        // Uniform draws pass 0.9999 about once in 10000, so roughly two are expected here. The
        // fixed seed makes the outcome repeatable; another seed or a shorter loop may miss it.
        sawTop |= f > 0.9999f;
    }
    EXPECT_TRUE(sawMin && sawMax && sawTop);
    // An empty or reversed range gives its minimum, and -3 to -2 holds only -3 because the maximum
    // is excluded.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 2), 5);
    EXPECT_EQ(a.Range(-3, -2), -3);
}

TEST(DateTimeParse, AcceptsCalendarDatesOnly) {
    struct Case {
        const char* text;
        bool valid;
        const char* date;
    };
    // Leading zeros may be missing, and a T or a space may precede the time. A bad time or
    // trailing text rejects the whole input, even when the date itself is valid.
    const Case cases[] = {
        {"2026-01-05", true, "2026-01-05"},
        {"2026-1-5", true, "2026-01-05"},
        {"2024-02-29", true, "2024-02-29"},
        {"2026-12-22T10:00:00", true, "2026-12-22"},
        {"2025-02-29", false, ""},
        {"2026-13-45", false, ""},
        {"-1", false, ""},
        {"", false, ""},
        {"garbage", false, ""},
        {"2026-12-22T25:00:00", false, ""},
        {"2026-12-22 10:00:00", true, "2026-12-22"},
        {"2026-12-22x", false, ""},
    };
    for (const Case& c : cases) {
        auto parsed = DateTime::Parse(c.text);
        EXPECT_EQ(parsed.has_value(), c.valid) << c.text;
        // EXPECT_EQ does not stop the test, so this check keeps an unexpected refusal from
        // dereferencing an empty optional.
        if (parsed) {
            EXPECT_EQ(parsed->ToDateString(), c.date) << c.text;
        }
    }
}

TEST(DateTimeArithmetic, DaysAndWeekdaysAcrossMonthAndYearEnds) {
    const DateTime newYearsEve{2026, 12, 31, 23, 59, 59};
    EXPECT_EQ(newYearsEve.AddSeconds(1).ToIsoString(), "2027-01-01T00:00:00");
    EXPECT_EQ(DateTime({2024, 2, 28}).AddDays(1).ToDateString(), "2024-02-29");
    // Nine days lead from the 22nd to the 31st, and one more into the new year.
    EXPECT_EQ(DateTime({2027, 1, 1}).DayNumber() - DateTime({2026, 12, 22}).DayNumber(), 10);
    EXPECT_EQ(DateTime({2026, 12, 23}).DayOfWeek(), 3);  // a Wednesday
    // Also a Wednesday, and the day before the Unix epoch: a weekday taken as a plain remainder of
    // days since 1970 would go negative here.
    EXPECT_EQ(DateTime({1969, 12, 31}).DayOfWeek(), 3);
}

TEST(Camera, ScreenAndWorldConvertBothWays) {
    EngineConfig config;
    config.screenWidth = 1080;
    config.screenHeight = 1920;
    Engine engine(config);
    GameObject* cam = CreateGameObject("cam");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({1, 2, -10});
    // The size is half the visible height: 19.2 units over 1920 pixels make 100 pixels a unit, so
    // half the width is 540 / 100 = 5.4 units.
    cam->AddComponent<Camera>()->orthographicSize = 9.6f;
    Camera* main = Camera::main();
    ASSERT_NE(main, nullptr);
    const Vector3 centre = main->ScreenToWorldPoint({540, 960, 0});
    EXPECT_NEAR(centre.x, 1, 1e-4);
    EXPECT_NEAR(centre.y, 2, 1e-4);
    const Vector3 corner = main->ScreenToWorldPoint({0, 0, 0});
    EXPECT_NEAR(corner.x, 1 - 5.4f, 1e-4);
    EXPECT_NEAR(corner.y, 2 - 9.6f, 1e-4);
    // Two units right of the camera and three below it: 540 + 200 = 740 and 960 - 300 = 660 in
    // pixels.
    const Vector3 back = main->WorldToScreenPoint({3, -1, 0});
    const Vector3 again = main->ScreenToWorldPoint(back);
    EXPECT_NEAR(again.x, 3, 1e-3);
    EXPECT_NEAR(again.y, -1, 1e-3);
}

// The main camera is found among the cameras that woke, with the rules of a scene search.
TEST(Camera, MainIsTheFirstLiveTaggedCameraInHierarchyOrder) {
    Engine engine;
    EXPECT_EQ(Camera::main(), nullptr);
    auto makeCamera = [](const std::string& name, Transform* parent, bool tagged) {
        GameObject* go = CreateGameObject(name, parent);
        if (tagged) go->tag = "MainCamera";
        return go->AddComponent<Camera>();
    };
    Camera* untagged = makeCamera("untagged", nullptr, false);
    EXPECT_EQ(Camera::main(), nullptr) << "only a tagged camera is the main one";

    GameObject* holder = CreateGameObject("holder");
    // Must come before the camera is added, or the camera would wake at once.
    holder->SetActive(false);
    Camera* asleep = makeCamera("asleep", holder->transform(), true);
    EXPECT_EQ(Camera::main(), nullptr) << "a camera under an inactive object has not woken";
    holder->SetActive(true);
    EXPECT_EQ(Camera::main(), asleep) << "it registers when it wakes";

    Camera* earlier = makeCamera("earlier", nullptr, true);
    // Created after the holder, it would otherwise come second and the order rule would go
    // untested.
    earlier->transform()->SetAsFirstSibling();
    EXPECT_EQ(Camera::main(), earlier) << "of two, the first in hierarchy order";
    earlier->SetEnabled(false);
    EXPECT_EQ(Camera::main(), asleep);
    earlier->SetEnabled(true);
    Destroy(earlier->gameObject());
    EXPECT_EQ(Camera::main(), asleep) << "an object waiting to be destroyed is not searched";
    engine.StepFrames(1);
    // The frame just stepped has removed the earlier camera, so the only tagged one left is under
    // this holder.
    Destroy(holder);
    EXPECT_EQ(Camera::main(), nullptr) << "nor is a child of one";
    engine.StepFrames(1);
    EXPECT_EQ(Camera::main(), nullptr);
    untagged->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), untagged) << "the tag is read at the lookup";

    Engine other;  // another engine's cameras are its own
    EXPECT_EQ(Camera::MainOf(other), nullptr);
    EXPECT_EQ(Camera::MainOf(engine), untagged);
}

TEST(Physics2D, PointAndZeroDirectionRayPickTheNearestEnabledCollider) {
    Engine engine;
    GameObject* back = CreateGameObject("back");
    back->AddComponent<BoxCollider2D>()->size = {4, 4};
    GameObject* front = CreateGameObject("front");
    // The lower z is the nearer one, as the camera looks along +z from a negative z.
    front->transform()->SetPosition({0, 0, -1});
    front->transform()->SetLocalScale({2, 2, 1});
    BoxCollider2D* frontBox = front->AddComponent<BoxCollider2D>();
    // The front box reaches from -1 to 1 and the back one from -2 to 2. So 0.9 lies in both, and
    // 1.5 below only in the back one.
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0}), frontBox) << "nearer the camera wins";
    EXPECT_EQ(Physics2D::Raycast({0.9f, 0}, Vector2::zero()).collider, frontBox);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0})->gameObject(), back) << "scaled box is 2 wide";
    frontBox->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0})->gameObject(), back);
    back->SetActive(false);
    EXPECT_FALSE(Physics2D::Raycast({0.9f, 0}, Vector2::zero()));
}

TEST(DispatchQueue, WorkerPostsRunOnTheMainThreadAtTheNextFrame) {
    Engine engine;
    int ran = 0;
    std::thread::id ranOn;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            // The task only captures references, which stay valid because the frame that runs it
            // is stepped within this test. The counter needs no lock: the worker posts, but the
            // increments happen on the main thread.
            engine.mainThread().Post([&] {
                ++ran;
                ranOn = std::this_thread::get_id();
            });
        }
    });
    // Joining first means that all 100 posts are queued before the count is read, so the zero
    // below shows that posting runs nothing.
    worker.join();
    EXPECT_EQ(ran, 0);
    engine.StepFrames(1);
    EXPECT_EQ(ran, 100);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// What a task may throw: a standard error, something that is not one, and a plain value.
TEST(DispatchQueue, AThrowingTaskIsLoggedAndTheFrameGoesOn) {
    struct NotAStandardError {};
    const std::vector<std::function<void()>> throwers = {
        [] { throw std::runtime_error("bad reply"); },
        [] { throw NotAStandardError{}; },
        [] { throw 7; },
    };
    Engine engine;
    for (const auto& thrower : throwers) {
        // A fresh capture for each thrower, so an error logged for an earlier one cannot satisfy
        // the check.
        LogCapture log;
        int after = 0;
        engine.mainThread().Post(thrower);
        engine.mainThread().Post([&] { ++after; });
        // Runs both tasks before the counter they refer to goes out of scope.
        engine.StepFrames(1);
        EXPECT_EQ(after, 1) << "the next task still runs";
        EXPECT_TRUE(log.Contains(LogLevel::Error, "main-thread task failed"));
    }
}

}  // namespace
}  // namespace pf
