#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// Axis-aligned rectangle given by its lower-left corner and size.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float xValue, float yValue, float w, float h) : x(xValue), y(yValue), width(w), height(h) {}

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  // The part shared with `other`; zero width or height when they do not overlap.
  constexpr Rect Intersection(const Rect& other) const {
    float left = x > other.x ? x : other.x;
    float bottom = y > other.y ? y : other.y;
    float right = xMax() < other.xMax() ? xMax() : other.xMax();
    float top = yMax() < other.yMax() ? yMax() : other.yMax();
    return {left, bottom, right > left ? right - left : 0.0f, top > bottom ? top - bottom : 0.0f};
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
