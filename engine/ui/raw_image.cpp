/*
 * Draws a region of a texture as one tinted rectangle and can size the element to that region, one
 * canvas unit per texel.
 */
#include "engine/ui/raw_image.h"

#include "engine/game_object.h"

namespace engine::ui {

void RawImage::set_native_size() {
  auto* rt = game_object().get<RectTransform>();
  if (!rt || !texture) return;
  // With the anchors together size_delta is the whole size; apart, their box would be added to it.
  rt->anchor_max = rt->anchor_min;
  rt->size_delta = Vec2(static_cast<float>(texture->width()) * uv_rect.width,
                        static_cast<float>(texture->height()) * uv_rect.height);
}

void RawImage::populate(DrawList& out, const Layout& layout) const {
  emit_rect(out, layout, layout.rect, uv_rect, pack_rgba(final_color()), texture);
}

void RawImage::reflect(Reflect<RawImage>& r) {
  r.name("RawImage");
  r.field("color", &RawImage::color);
  r.field("raycastTarget", &RawImage::raycast_target);
}

}  // namespace engine::ui
