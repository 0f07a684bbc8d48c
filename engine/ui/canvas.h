#pragma once
// The root of a screen-space interface. Its children are laid out in canvas units: a
// reference layout (1280 x 800 by default) scaled to the window. With ScaleWithScreenSize
// the scale blends the width and height ratios logarithmically by `match_width_or_height`
// (0 follows the width, 1 the height), so a 1280 x 800 design keeps its proportions on
// 16:9 and 4:3 screens alike; anchors absorb the difference in aspect.
#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine::ui {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Behaviour {
 public:
  int sort_order = 0;  // higher draws later, above lower ones, and is hit first
  CanvasScaleMode scale_mode = CanvasScaleMode::ScaleWithScreenSize;
  Vec2 reference_resolution{1280.0f, 800.0f};
  float match_width_or_height = 0.5f;
  float constant_scale = 1.0f;  // for ConstantPixelSize

  float scale_factor() const;  // window pixels per canvas unit
  Vec2 size() const;           // the canvas in canvas units
  uint64_t enable_serial() const { return enable_serial_; }

  void on_enable() override;
  void on_disable() override;
  static void reflect(Reflect<Canvas>& r);

 private:
  uint64_t enable_serial_ = 0;
};

}  // namespace engine::ui
