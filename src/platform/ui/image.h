#pragma once
// An image with a sprite, a colour and a fill amount (bars, gauges); the fill stays within 0..1.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

class Image final : public Component {
  COMPONENT(Image)
 public:
  std::string sprite;
  glm::vec4 color{1, 1, 1, 1};

  float fillAmount() const { return fillAmount_; }
  // A gauge of an empty maximum computes 0/0: NaN would pass a plain clamp, so it reads as empty.
  void SetFillAmount(float value) { fillAmount_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

 private:
  float fillAmount_ = 1.0f;
};
