/*
 * Lists an enabled sprite in its world's RenderScene, works out its unscaled size and exposes its
 * drawing options by name through reflection.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/game_object.h"
#include "engine/render/render_scene.h"
#include "engine/world.h"

namespace engine::render {

Vec2 SpriteRenderer::size() const {
  // A missing sprite or a non-positive scale gives zero size, which also avoids dividing by zero.
  // A 64x32 rect at 32 pixels per unit gives 2x1.
  if (!sprite || sprite->pixels_per_unit <= 0.0f) return Vec2(0.0f);
  return Vec2(sprite->rect.width, sprite->rect.height) / sprite->pixels_per_unit;
}

void SpriteRenderer::on_enable() { world().service<RenderScene>().add(this); }
void SpriteRenderer::on_disable() { world().service<RenderScene>().remove(this); }

void SpriteRenderer::reflect(Reflect<SpriteRenderer>& r) {
  r.name("SpriteRenderer");
  r.field("color", &SpriteRenderer::color);
  r.field("flipX", &SpriteRenderer::flip_x);
  r.field("flipY", &SpriteRenderer::flip_y);
  r.field("billboard", &SpriteRenderer::billboard);
  r.field("sortingOrder", &SpriteRenderer::sorting_order);
}

}  // namespace engine::render
