#pragma once
// A sprite (or plain colour when it has none) in the element's rectangle: stretched,
// nine-sliced, or filled (horizontal, vertical or radial over 360 degrees by a fill amount).
#include "engine/texture.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
// radial 0 bottom, 1 right, 2 top, 3 left.
enum class FillOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image : public Graphic {
 public:
  SpritePtr sprite;
  ImageType type = ImageType::Simple;
  FillMethod fill_method = FillMethod::Radial360;
  int fill_origin = 0;
  bool fill_clockwise = true;
  Vec4 border{0.0f};  // nine-slice borders in sprite pixels: left, bottom, right, top
  float pixels_per_unit_multiplier = 1.0f;

  float fill_amount() const { return fill_amount_; }
  void set_fill_amount(float v);  // clamped to [0, 1]
  void set_native_size();         // the sprite's size in canvas units

  void populate(DrawList& out, const Layout& layout) const override;
  static void reflect(Reflect<Image>& r);

 private:
  Rect sprite_uv() const;
  void populate_sliced(DrawList& out, const Layout& layout, uint32_t rgba) const;
  void populate_filled(DrawList& out, const Layout& layout, uint32_t rgba) const;

  float fill_amount_ = 1.0f;
};

}  // namespace engine::ui
