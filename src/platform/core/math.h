/*
 * Value types for vectors, colours, rectangles and rotations, with a few scalar helpers. They
 * share no state: operations return new values, and only the compound assignments change their
 * object. Vector2 and Vector3 convert into each other implicitly, which lets the 2D MoveTowards
 * reuse the 3D one. Angles enter in degrees and are turned into radians for the trigonometric
 * functions.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace pf {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    static constexpr Vector2 zero() { return {0, 0}; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    // `current` moved at most `maxDistanceDelta` straight to `target`, never past it.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engine's
    // Drops z without a cast, so a Vector3 passed where a Vector2 is expected silently loses its
    // depth.
    constexpr operator Vector2() const { return {x, y}; }   // NOLINT
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector3 Scaled(Vector3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    // `current` moved at most `maxDistanceDelta` straight to `target`, never past it.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        const Vector3 d = target - current;
        const float squared = d.sqrMagnitude();
        // Equal points return early, as the division below would be 0 / 0. Squaring loses the
        // sign, so a negative delta is kept out of the reach test and moves away from the target.
        // For a difference of (3, 4) and a delta of 2, 25 > 4, so the step is (1.2, 1.6).
        if (squared == 0 ||
            (maxDistanceDelta >= 0 && squared <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        return current + d * (maxDistanceDelta / std::sqrt(squared));
    }
    // t is not clamped: 0 gives a, 1 gives b, and 1.5 goes half the distance past b.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    // From 0xRRGGBB and an alpha in [0, 1].
    static constexpr Color Hex(unsigned rgb, float alpha = 1.0f) {
        // Each channel is one byte scaled to [0, 1]: 0xFF8000 gives r = 1, g = 128 / 255, about
        // 0.502, and b = 0. Bits above the lowest 24 are ignored.
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
                alpha};
    }
};

// An axis-aligned rectangle: x, y its minimum corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    // All four edges count as inside, so a point on the border of two touching rectangles is in
    // both. A negative width or height contains nothing.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool operator==(const Rect&) const = default;
};

// Rotation as a unit quaternion; Euler angles in degrees applied z, then x, then y.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static Quaternion Euler(Vector3 degrees) {
        const float cx = std::cos(degrees.x * kDeg2Rad / 2),
                    sx = std::sin(degrees.x * kDeg2Rad / 2);
        const float cy = std::cos(degrees.y * kDeg2Rad / 2),
                    sy = std::sin(degrees.y * kDeg2Rad / 2);
        const float cz = std::cos(degrees.z * kDeg2Rad / 2),
                    sz = std::sin(degrees.z * kDeg2Rad / 2);
        // One quaternion per axis, from half angles. The right factor of a product acts first,
        // hence z, x, y. 90 degrees about z gives z = w = 0.7071, and Rotate then takes (1, 0, 0)
        // to (0, 1, 0).
        const Quaternion qx{sx, 0, 0, cx}, qy{0, sy, 0, cy}, qz{0, 0, sz, cz};
        return qy * qx * qz;
    }
    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // t is twice the cross product of (x, y, z) and v; the result is v + w * t plus the cross
    // product of (x, y, z) and t. It holds only for a quaternion of unit length.
    constexpr Vector3 Rotate(Vector3 v) const {
        // v' = q v q*, expanded.
        const float tx = 2 * (y * v.z - z * v.y), ty = 2 * (z * v.x - x * v.z),
                    tz = 2 * (x * v.y - y * v.x);
        return {v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz),
                v.z + w * tz + (x * ty - y * tx)};
    }
    // The conjugate, which equals the inverse only at unit length.
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    // w is not looked at: in a unit quaternion it is then 1 or -1, and both mean no rotation.
    bool IsIdentity() const { return x == 0 && y == 0 && z == 0; }
};

inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// `current` moved at most `maxDelta` to `target`, never past it.
inline float MoveTowards(float current, float target, float maxDelta) {
    // From 9 to 10 by 3 the target is within reach and returned exactly; from 10 to 0 by 3 gives
    // 7.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// Defined down here because it needs Vector3 complete. The arguments gain z = 0, and the result
// drops it again.
inline Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    return Vector3::MoveTowards(current, target, maxDistanceDelta);
}

}  // namespace pf
