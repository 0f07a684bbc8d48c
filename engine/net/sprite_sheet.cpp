/*
 * Cuts rectangles of a texture into sprites that share that texture, so no pixels are copied.
 * cut_grid() checks that the sheet divides evenly, turns each cell into a lower-left rectangle
 * through rect_from_top_left(), and passes it to cut_sprite(), which makes the final bounds check.
 * Bad input is answered with null or an empty list, not an exception.
 */
#include "engine/net/sprite_sheet.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace engine::net {

SpritePtr cut_sprite(const TexturePtr& texture, const Rect& rect, Vec2 pivot, std::string name) {
  if (!texture) return nullptr;
  const float w = static_cast<float>(texture->width());
  const float h = static_cast<float>(texture->height());
  const bool finite = std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) &&
                      std::isfinite(rect.height);
  // Finiteness is tested as well because comparisons with NaN are false, so a NaN would pass every
  // bound here.
  if (!finite || rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 || rect.x_max() > w ||
      rect.y_max() > h) {
    log_warning("net: sprite rectangle (", rect.x, ", ", rect.y, ", ", rect.width, ", ", rect.height,
                ") does not fit texture \"", texture->name(), "\" of ", texture->width(), "x", texture->height());
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = texture;
  sprite->rect = rect;
  // A non-finite pivot coordinate falls back to the middle, each axis on its own.
  sprite->pivot = {std::isfinite(pivot.x) ? std::clamp(pivot.x, 0.0f, 1.0f) : 0.5f,
                   std::isfinite(pivot.y) ? std::clamp(pivot.y, 0.0f, 1.0f) : 0.5f};
  sprite->name = std::move(name);
  return sprite;
}

Rect rect_from_top_left(const Texture& texture, float x, float y, float width, float height) {
  // Flips the y axis: in a texture 256 high, a 64-high region at y = 0 from the top starts at 256
  // - 0 - 64 = 192 from the bottom.
  return Rect(x, static_cast<float>(texture.height()) - y - height, width, height);
}

std::vector<SpritePtr> cut_grid(const TexturePtr& texture, int columns, int rows, Vec2 pivot) {
  std::vector<SpritePtr> out;
  if (!texture || columns <= 0 || rows <= 0) return out;
  // The size comparisons catch an empty texture, since 0 % columns is 0 and would pass as
  // divisible.
  if (texture->width() % columns != 0 || texture->height() % rows != 0 || texture->width() < columns ||
      texture->height() < rows) {
    log_warning("net: texture \"", texture->name(), "\" of ", texture->width(), "x", texture->height(),
                " does not split into ", columns, "x", rows, " cells");
    return out;
  }
  const float cw = static_cast<float>(texture->width() / columns);
  const float ch = static_cast<float>(texture->height() / rows);
  out.reserve(static_cast<size_t>(columns) * rows);
  for (int k = 0; k < columns * rows; ++k) {
    // With 4 columns, k = 5 is column 1 of row 1, and its sprite name ends in "_6".
    Rect r = rect_from_top_left(*texture, (k % columns) * cw, (k / columns) * ch, cw, ch);
    out.push_back(cut_sprite(texture, r, pivot, texture->name() + "_" + std::to_string(k + 1)));
  }
  return out;
}

}  // namespace engine::net
