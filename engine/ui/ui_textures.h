#pragma once
// Interface art drawn in code: rounded panels, discs and rings, antialiased, white by
// default so a graphic's colour tints them. Enough to dress screens without image files.
#include "engine/texture.h"

namespace engine::ui {

// A rounded rectangle of `size` pixels square; use it nine-sliced with border = radius.
TexturePtr make_rounded_rect_texture(int size, float radius, Color fill = Color::white(), Color outline = Color::clear(),
                                     float outline_width = 0);
// A filled disc, or a ring when ring_width > 0.
TexturePtr make_disc_texture(int size, Color fill = Color::white(), float ring_width = 0);
// A sprite over a whole generated texture, with its nine-slice border in pixels.
SpritePtr make_sprite(TexturePtr texture, std::string name = {});

}  // namespace engine::ui
