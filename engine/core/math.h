/*
 * Small value types for geometry and colour that the scene graph computes with. They own no
 * resources and are copied freely, and most of their operations are constexpr. A rectangle is
 * stored as corner plus size, with its other edges computed on request. An affine transform maps
 * points directly and rectangles through their corners; chaining with concat and undoing with
 * invert give new transforms, so a node's matrix can be carried up to the world and back.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// A point or a direction in design units (origin bottom-left, y up).
struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float px, float py) : x(px), y(py) {}

  constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(const Vec2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(const Vec2& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // Exact comparison without a tolerance: two points that differ only by rounding are unequal. The
  // node setters rely on this to notice any real change.
  constexpr bool operator==(const Vec2& o) const = default;

  float length() const { return std::sqrt(x * x + y * y); }
  float distance(const Vec2& o) const { return (*this - o).length(); }
  constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }

  // Only declared here, because a type is still incomplete inside its own body; the definition
  // follows the struct.
  static const Vec2 ZERO;
};
// Being inline, the constant can be defined in a header that many sources include without clashing
// at link time.
inline constexpr Vec2 Vec2::ZERO{0, 0};
inline constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }

// A width and height in design units.
struct Size {
  float width = 0;
  float height = 0;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  // Explicit, as is the conversion back to Vec2, so a point is not taken for a size by accident.
  constexpr explicit Size(const Vec2& v) : width(v.x), height(v.y) {}

  constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
  constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
  constexpr Size operator*(float s) const { return {width * s, height * s}; }
  constexpr Size operator/(float s) const { return {width / s, height / s}; }
  constexpr bool operator==(const Size& o) const = default;
  constexpr explicit operator Vec2() const { return {width, height}; }

  static const Size ZERO;
};
inline constexpr Size Size::ZERO{0, 0};

// An axis-aligned rectangle: origin is the bottom-left corner.
struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  // Width and height are expected to be non-negative. They are stored as given, so with a width of
  // -10 getMaxX would be smaller than getMinX and containsPoint would reject every point.
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

  constexpr float getMinX() const { return origin.x; }
  constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
  constexpr float getMaxX() const { return origin.x + size.width; }
  constexpr float getMinY() const { return origin.y; }
  constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
  constexpr float getMaxY() const { return origin.y + size.height; }
  // Edges count as inside, so a touch on the border of a button hits it.
  constexpr bool containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  // Looks for a gap on either axis and negates the result. The comparisons are strict, so touching
  // edges count as an overlap: {0, 0, 10, 10} and {10, 0, 5, 5} intersect at x = 10.
  constexpr bool intersectsRect(const Rect& r) const {
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
  }
  Rect unionWithRect(const Rect& r) const;
  constexpr bool operator==(const Rect& o) const = default;

  static const Rect ZERO;
};
inline constexpr Rect Rect::ZERO{0, 0, 0, 0};

// An opaque colour, 0..255 per channel.
struct Color3B {
  // White is the default because nodes multiply colours channel by channel and divide by 255,
  // which makes 255 the factor that changes nothing.
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;

  constexpr Color3B() = default;
  constexpr Color3B(std::uint8_t pr, std::uint8_t pg, std::uint8_t pb) : r(pr), g(pg), b(pb) {}
  constexpr bool operator==(const Color3B& o) const = default;

  static const Color3B WHITE;
  static const Color3B BLACK;
  static const Color3B RED;
  static const Color3B GREEN;
  static const Color3B BLUE;
  static const Color3B YELLOW;
  static const Color3B GRAY;
};
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};
inline constexpr Color3B Color3B::YELLOW{255, 255, 0};
inline constexpr Color3B Color3B::GRAY{166, 166, 166};

// A colour with alpha, 0..255 per channel.
struct Color4B {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;

  constexpr Color4B() = default;
  constexpr Color4B(std::uint8_t pr, std::uint8_t pg, std::uint8_t pb, std::uint8_t pa)
      : r(pr), g(pg), b(pb), a(pa) {}
  constexpr Color4B(const Color3B& c, std::uint8_t pa) : r(c.r), g(c.g), b(c.b), a(pa) {}
  constexpr bool operator==(const Color4B& o) const = default;

  static const Color4B WHITE;
  static const Color4B BLACK;
};
inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty: maps a node's space into its parent's or the world.
struct AffineTransform {
  // The defaults form the identity, which both IDENTITY and the fallback of invert obtain from
  // empty braces. Brace lists fill the fields in this order, so reordering them would silently
  // break translation, scaling and concat.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  // For example, {2, 0, 0, 2, 10, 5} maps (3, 4) to (2*3 + 10, 2*4 + 5) = (16, 13).
  constexpr Vec2 apply(const Vec2& p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
  }
  // The axis-aligned box around the transformed rectangle.
  Rect apply(const Rect& r) const;
  // This transform followed by `then`: (then * this).
  AffineTransform concat(const AffineTransform& then) const;
  // Undoes apply for points, up to rounding, as long as a*d - b*c is not zero.
  AffineTransform invert() const;
  constexpr bool operator==(const AffineTransform& o) const = default;

  static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  static const AffineTransform IDENTITY;
};
inline constexpr AffineTransform AffineTransform::IDENTITY{};

}  // namespace engine
