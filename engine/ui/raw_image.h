#pragma once
// A whole texture (or a region of it by uv rectangle) in the element's rectangle.
#include "engine/texture.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
 public:
  TexturePtr texture;
  Rect uv_rect{0, 0, 1, 1};

  void set_native_size();
  void populate(DrawList& out, const Layout& layout) const override;
  static void reflect(Reflect<RawImage>& r);
};

}  // namespace engine::ui
