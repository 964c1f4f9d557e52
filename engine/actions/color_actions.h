#pragma once

#include <cstdint>

#include "engine/actions/action.h"
#include "engine/core/math.h"

namespace engine {

// Fades the node's own opacity to a value.
class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, std::uint8_t opacity);
  FadeTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  FadeTo() = default;
  std::uint8_t to_ = 255;
  std::uint8_t from_ = 255;
};

// Fades to fully opaque from the current opacity.
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  FadeIn* clone() const override;

 private:
  FadeIn() = default;
};

// Fades to fully transparent from the current opacity.
class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  FadeOut* clone() const override;

 private:
  FadeOut() = default;
};

// Tints the node's own colour to a value.
class TintTo : public ActionInterval {
 public:
  static TintTo* create(float duration, const Color3B& color);
  static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
  TintTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  TintTo() = default;
  Color3B to_;
  Color3B from_;
};

}  // namespace engine
