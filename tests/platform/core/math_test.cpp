/*
 * Checks that a step towards a target covers the given distance and ends exactly on the target
 * when that distance reaches it, and that squared lengths are exact.
 */
#include "platform/core/math.h"

#include <gtest/gtest.h>

namespace pf {
namespace {

TEST(Math, MoveTowardsStepsStraightAndNeverPassesTheTarget) {
    const Vector3 from{0, 0, 0}, to{3, 4, 0};  // 5 apart
    const Vector3 step = Vector3::MoveTowards(from, to, 1);
    // The direction is (3, 4) / 5, so one unit along it is (0.6, 0.8).
    EXPECT_NEAR(step.x, 0.6f, 1e-6);
    EXPECT_NEAR(step.y, 0.8f, 1e-6);
    EXPECT_EQ(Vector3::MoveTowards(from, to, 5), to);
    EXPECT_EQ(Vector3::MoveTowards(from, to, 50), to) << "no overshoot";
    EXPECT_EQ(Vector3::MoveTowards(to, to, 1), to);
    EXPECT_EQ(Vector2::MoveTowards({1, 1}, {1, 3}, 0.5f), (Vector2{1, 1.5f}));

    EXPECT_EQ(MoveTowards(0.2f, 1.0f, 0.5f), 0.7f);
    EXPECT_EQ(MoveTowards(0.7f, 1.0f, 0.5f), 1.0f);
    EXPECT_EQ(MoveTowards(1.0f, 0.0f, 0.25f), 0.75f) << "downwards too";

    EXPECT_EQ((Vector3{1, 2, 2}).sqrMagnitude(), 9.0f);
    EXPECT_EQ((Vector2{3, 4}).sqrMagnitude(), 25.0f);
}

}  // namespace
}  // namespace pf
