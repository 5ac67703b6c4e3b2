// Small value types of the engine: vectors, quaternions, affine matrices and colours.
// Single precision throughout, as the app's fields are; no SIMD here (the rasteriser has its own).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// Provides plain value types for geometry and colour, with public fields and no shared state.
// Rotations are built from degrees as unit quaternions, and TRS bakes one, with a scale and a
// translation, into a matrix that maps points and directions. Quaternion and matrix products both
// apply the right-hand operand first. Operations return new values, except for the in-place vector
// addition.
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vector2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  // Exact comparison per component, with no tolerance: results that differ only by rounding are
  // unequal.
  constexpr bool operator==(const Vector3&) const = default;
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters: x cross y is +z, and swapping the operands negates the result.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  Vector3 Normalized() const {
    const float m = Magnitude();
    // A vector too short to have a usable direction becomes zero instead of being divided by a
    // length near 0.
    return m > 1e-12f ? *this / m : Vector3{};
  }
};

// A rotation. Angles in degrees where an API takes angles.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  // With w at 1 the default value is the identity rotation, which Identity() relies on.
  float w = 1.0f;
  constexpr bool operator==(const Quaternion&) const = default;
  static constexpr Quaternion Identity() { return {}; }
  // The axis may have any length but must not be zero. A quaternion holds the half angle: 90
  // degrees about z gives z = w = 0.7071.
  static Quaternion AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    const float half = degrees * kDeg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
  }
  // Rotation about z, then x, then y, like a scene editor's Euler angles.
  static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
    // The rightmost factor acts on a vector first, hence z, x, y read from right to left.
    return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
  }
  Quaternion operator*(const Quaternion& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  // Rotates without building a matrix, and is right only for a unit quaternion. For 90 degrees
  // about z and v = (1, 0, 0): t is (0, 1.414, 0), t * w adds (0, 1, 0), the last cross product
  // adds (-1, 0, 0), and the result is (0, 1, 0).
  Vector3 operator*(Vector3 v) const {
    const Vector3 u{x, y, z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
  }
  // The conjugate, which equals the inverse only at unit length; normalize first if products have
  // drifted.
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  Quaternion Normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    return m > 1e-12f ? Quaternion{x / m, y / m, z / m, w / m} : Identity();
  }
  // The angle about the z axis in degrees, in [0, 360), for rotations about z alone.
  float EulerZ() const {
    float deg = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (y * y + z * z)) * kRad2Deg;
    // atan2 answers in -180..180, so a turn of 270 comes out as -90 and is moved back up to 270.
    if (deg < 0.0f) deg += 360.0f;
    // A tiny negative angle such as -0.000001 rounds to exactly 360 when 360 is added in float;
    // this brings it to 0 and keeps the range half open.
    if (deg >= 360.0f) deg -= 360.0f;
    return deg;
  }
};

// Column-major affine 4x4 matrix; m[col][row].
struct Matrix4x4 {
  // Each inner brace is a column, so the translation is m[3][0..2]. TRS and InverseAffine fill
  // only the top three rows and rely on this default for the bottom row 0 0 0 1.
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  // Scales, then rotates, then translates. The first three columns are where the scaled axes land:
  // scale 2, 90 degrees about z and translation (5, 0, 0) take the point (1, 0, 0) to (5, 2, 0).
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s) {
    Matrix4x4 out;
    const Vector3 cx = r * Vector3{s.x, 0, 0};
    const Vector3 cy = r * Vector3{0, s.y, 0};
    const Vector3 cz = r * Vector3{0, 0, s.z};
    out.m[0][0] = cx.x; out.m[0][1] = cx.y; out.m[0][2] = cx.z;
    out.m[1][0] = cy.x; out.m[1][1] = cy.y; out.m[1][2] = cy.z;
    out.m[2][0] = cz.x; out.m[2][1] = cz.y; out.m[2][2] = cz.z;
    out.m[3][0] = t.x;  out.m[3][1] = t.y;  out.m[3][2] = t.z;
    return out;
  }
  // The product applies b first, then this matrix, so a parent's matrix goes on the left of its
  // child's.
  Matrix4x4 operator*(const Matrix4x4& b) const {
    Matrix4x4 out;
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r)
        out.m[c][r] = m[0][r] * b.m[c][0] + m[1][r] * b.m[c][1] + m[2][r] * b.m[c][2] +
                      m[3][r] * b.m[c][3];
    return out;
  }
  // Treats p as having w = 1, so the translation counts; the bottom row is not read and there is
  // no perspective divide.
  Vector3 MultiplyPoint(Vector3 p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
  }
  // For directions and offsets: the translation column is left out.
  Vector3 MultiplyVector(Vector3 p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z,
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z,
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z};
  }
  // Inverse of an affine matrix (the upper 3x3 must be invertible).
  Matrix4x4 InverseAffine() const {
    // Named by row, a b c being the top one, while m is indexed by column; hence the
    // swapped-looking indices. The inverse is the adjugate over the determinant.
    const float a = m[0][0], b = m[1][0], c = m[2][0];
    const float d = m[0][1], e = m[1][1], f = m[2][1];
    const float g = m[0][2], h = m[1][2], i = m[2][2];
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // A matrix that flattens space, such as one with a zero scale, gets 0 here, so its result
    // sends every point to the origin instead of yielding infinities. A uniform scale of 1e-7
    // already counts, its determinant being 1e-21.
    const float inv = std::fabs(det) > 1e-20f ? 1.0f / det : 0.0f;
    Matrix4x4 out;
    out.m[0][0] = (e * i - f * h) * inv; out.m[1][0] = (c * h - b * i) * inv;
    out.m[2][0] = (b * f - c * e) * inv; out.m[0][1] = (f * g - d * i) * inv;
    out.m[1][1] = (a * i - c * g) * inv; out.m[2][1] = (c * d - a * f) * inv;
    out.m[0][2] = (d * h - e * g) * inv; out.m[1][2] = (b * g - a * h) * inv;
    out.m[2][2] = (a * e - b * d) * inv;
    const Vector3 t{m[3][0], m[3][1], m[3][2]};
    // Undoing p -> A p + t takes the inverse of A applied to -t, so the 3x3 part of out must be
    // filled by now.
    const Vector3 it = out.MultiplyVector(t);
    out.m[3][0] = -it.x; out.m[3][1] = -it.y; out.m[3][2] = -it.z;
    return out;
  }
};

// A colour as four floats in 0..1, straight (not premultiplied) alpha.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Hue, saturation and value each in 0..1.
  static Color HSVToRGB(float h, float s, float v) {
    // Hue wraps around: 1.0 becomes 0 and -0.25 becomes 0.75. Saturation and value are used as
    // given.
    h = h - std::floor(h);
    const float hh = h * 6.0f;
    // A hue just below a whole number can round to 1.0 above, making hh 6; the remainder folds it
    // back into sector 0.
    const int sector = static_cast<int>(hh) % 6;
    const float f = hh - std::floor(hh);
    // p is the lowest channel, q falls and t rises across the sector. Hue 0.5 at full saturation
    // and value: hh = 3, f = 0, p = 0, q = 1, giving cyan (0, 1, 1).
    const float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
      case 0: return {v, t, p, 1};
      case 1: return {q, v, p, 1};
      case 2: return {p, v, t, 1};
      case 3: return {p, q, v, 1};
      case 4: return {t, p, v, 1};
      default: return {v, p, q, 1};
    }
  }
};

// A colour as four bytes; converting to Color divides by 255.
struct Color32 {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;
  constexpr bool operator==(const Color32&) const = default;
  constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  static Color32 FromColor(const Color& c) {
    // Clamped before the cast, or 1.2 would become 306 and wrap to 50. Rounding to nearest lets a
    // byte survive the trip through ToColor and back.
    auto q = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
  }
};

struct Rect {
  float x = 0.0f;  // lower-left corner
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  constexpr bool Contains(Vector2 p) const {
    // Left and bottom edges are inside, right and top are not, so a point on the border of two
    // adjoining rectangles belongs to one of them. A zero width or height contains nothing.
    return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
  }
};

}  // namespace engine
