// Plain 2D and 3D float vectors shared by the whole engine.
#pragma once

#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    Vector2 operator+(const Vector2& other) const { return {x + other.x, y + other.y}; }
    Vector2 operator-(const Vector2& other) const { return {x - other.x, y - other.y}; }
    Vector2 operator*(float scale) const { return {x * scale, y * scale}; }
    bool operator==(const Vector2&) const = default;

    /// Length of the vector.
    float magnitude() const { return std::hypot(x, y); }
    /// The vector scaled to length 1; the zero vector stays zero rather than turning into NaN.
    Vector2 normalized() const {
        const float length = magnitude();
        return length > 0.0f ? Vector2{x / length, y / length} : Vector2{};
    }
    /// a + (b - a) × t, with t not clamped.
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vector3 operator+(const Vector3& other) const {
        return {x + other.x, y + other.y, z + other.z};
    }
    Vector3 operator-(const Vector3& other) const {
        return {x - other.x, y - other.y, z - other.z};
    }
    Vector3 operator*(float scale) const { return {x * scale, y * scale, z * scale}; }
    bool operator==(const Vector3&) const = default;

    /// Length of the vector.
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    /// The vector scaled to length 1; the zero vector stays zero rather than turning into NaN.
    Vector3 normalized() const {
        const float length = magnitude();
        return length > 0.0f ? Vector3{x / length, y / length, z / length} : Vector3{};
    }
    /// a + (b - a) × t, with t not clamped.
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
};

}  // namespace engine
