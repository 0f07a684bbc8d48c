/*
 * Draws a sprite, or a plain coloured rectangle when there is none, as a single quad, a nine-slice
 * grid or a partly filled shape. populate picks the path from `type` and packs the final colour
 * once; the three paths start from the same uv rectangle of the sprite within its texture. The
 * emit helpers of Graphic then do the transform and clipping.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"

namespace engine::ui {

// NaN would pass through std::clamp unchanged, so non-finite values become 0, an empty fill.
void Image::set_fill_amount(float v) { fill_amount_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

void Image::set_native_size() {
  auto* rt = game_object().get<RectTransform>();
  if (!rt || !sprite) return;
  // At 100 pixels per unit one sprite pixel is one canvas unit. At 200, k is 0.5 and a 64 x 32
  // sprite gets a size of 32 x 16.
  float k = 100.0f / std::max(sprite->pixels_per_unit, 1e-3f);
  rt->anchor_max = rt->anchor_min;
  rt->size_delta = Vec2(sprite->rect.width, sprite->rect.height) * k;
}

// Divides the sprite's pixel rectangle by the texture size: (64, 32, 32, 32) in a 256 x 128
// texture gives (0.25, 0.25, 0.125, 0.25). Without a usable texture it is the full unit square.
Rect Image::sprite_uv() const {
  if (!sprite || !sprite->texture || sprite->texture->width() <= 0 || sprite->texture->height() <= 0)
    return Rect(0, 0, 1, 1);
  float tw = static_cast<float>(sprite->texture->width()), th = static_cast<float>(sprite->texture->height());
  return Rect(sprite->rect.x / tw, sprite->rect.y / th, sprite->rect.width / tw, sprite->rect.height / th);
}

void Image::populate(DrawList& out, const Layout& layout) const {
  uint32_t rgba = pack_rgba(final_color());
  const TexturePtr tex = sprite ? sprite->texture : nullptr;
  switch (type) {
    case ImageType::Simple:
      emit_rect(out, layout, layout.rect, sprite_uv(), rgba, tex);
      return;
    case ImageType::Sliced:
      populate_sliced(out, layout, rgba);
      return;
    case ImageType::Filled:
      populate_filled(out, layout, rgba);
      return;
  }
}

void Image::populate_sliced(DrawList& out, const Layout& layout, uint32_t rgba) const {
  const Rect& r = layout.rect;
  Rect uv = sprite_uv();
  if (!sprite || !sprite->texture || sprite->rect.width <= 0 || sprite->rect.height <= 0) {
    emit_rect(out, layout, r, uv, rgba, nullptr);
    return;
  }
  // Borders in canvas units; shrunk evenly when the rectangle is smaller than both together.
  float k = 100.0f / std::max(sprite->pixels_per_unit, 1e-3f) / std::max(pixels_per_unit_multiplier, 1e-3f);
  // `border` is ordered left, bottom, right, top in x, y, z, w.
  float l = border.x * k, b = border.y * k, rr = border.z * k, t = border.w * k;
  // With a width of 30 and borders of 20 and 40, s is 0.5 and they become 10 and 20. The middle
  // column is then empty and emit_rect skips it.
  if (l + rr > r.width && l + rr > 0) {
    float s = r.width / (l + rr);
    l *= s;
    rr *= s;
  }
  if (b + t > r.height && b + t > 0) {
    float s = r.height / (b + t);
    b *= s;
    t *= s;
  }
  const float xs[4] = {r.x, r.x + l, r.x_max() - rr, r.x_max()};
  const float ys[4] = {r.y, r.y + b, r.y_max() - t, r.y_max()};
  // The cuts in the texture use the unscaled pixel borders, so shrinking on screen squeezes the
  // corner art without cutting any away.
  const float us[4] = {uv.x, uv.x + uv.width * border.x / sprite->rect.width,
                       uv.x_max() - uv.width * border.z / sprite->rect.width, uv.x_max()};
  const float vs[4] = {uv.y, uv.y + uv.height * border.y / sprite->rect.height,
                       uv.y_max() - uv.height * border.w / sprite->rect.height, uv.y_max()};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      emit_rect(out, layout, Rect(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]),
                Rect(us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]), rgba, sprite->texture);
}

void Image::populate_filled(DrawList& out, const Layout& layout, uint32_t rgba) const {
  const Rect& r = layout.rect;
  const Rect uv = sprite_uv();
  const TexturePtr tex = sprite ? sprite->texture : nullptr;
  const float f = fill_amount_;
  if (f <= 0) return;
  if (fill_method == FillMethod::Horizontal || fill_method == FillMethod::Vertical) {
    bool horizontal = fill_method == FillMethod::Horizontal;
    bool from_far = fill_origin == 1;  // right, or top
    // Position and uv are cut by the same fraction, so the image is uncovered rather than
    // squashed. A 200-wide image at 0.25 from the right draws its last 50 units with the last
    // quarter of the uv.
    Rect part = r, part_uv = uv;
    if (horizontal) {
      part.width = r.width * f;
      part_uv.width = uv.width * f;
      if (from_far) {
        part.x = r.x_max() - part.width;
        part_uv.x = uv.x_max() - part_uv.width;
      }
    } else {
      part.height = r.height * f;
      part_uv.height = uv.height * f;
      if (from_far) {
        part.y = r.y_max() - part.height;
        part_uv.y = uv.y_max() - part_uv.height;
      }
    }
    emit_rect(out, layout, part, part_uv, rgba, tex);
    return;
  }

  // Radial: a fan from the centre over the swept angle, in the rectangle's normalised
  // square so a quarter fill is exactly one quadrant whatever the aspect.
  const float start_deg[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  const float start = start_deg[std::clamp(fill_origin, 0, 3)] * math::kDeg2Rad;
  const float sweep = (fill_clockwise ? -1.0f : 1.0f) * 2.0f * math::kPi * f;
  // Pushes the direction out to the edge of the square from -1 to 1. The larger of |cos| and |sin|
  // is at least about 0.707, so the division is well defined.
  auto on_square = [](float a) {
    Vec2 d(std::cos(a), std::sin(a));
    float m = std::max(std::fabs(d.x), std::fabs(d.y));
    return d / m;
  };
  Vec2 pts[8];
  int n = 0;
  pts[n++] = Vec2(0.0f);
  pts[n++] = on_square(start);
  // Corners of the square lie at odd multiples of 45 degrees; add those strictly inside the sweep.
  const float quarter = math::kPi * 0.5f;
  const float dir = sweep < 0 ? -1.0f : 1.0f;
  // k numbers the last corner at or before the start angle. Counter-clockwise sweeps go on from k
  // + 1, clockwise ones from k downward.
  float k = std::floor((start - math::kPi * 0.25f) / quarter);
  // A clockwise half fill from the top starts at 90 degrees with k = 0, takes the corners at 45
  // and -45 and stops before -135. Stopping at n = 7 leaves room in the array for the end point.
  for (int step = 0; step < 6 && n < 7; ++step) {
    float corner = math::kPi * 0.25f + (dir > 0 ? k + 1 + static_cast<float>(step) : k - static_cast<float>(step)) * quarter;
    float off = (corner - start) * dir;
    if (off <= 1e-6f) continue;
    // A sweep that ends right on a corner leaves it to the end point added after the loop, which
    // avoids a doubled vertex.
    if (off >= std::fabs(sweep) - 1e-6f) break;
    pts[n++] = on_square(corner);
  }
  pts[n++] = on_square(start + sweep);
  Vec2 local[8], uvs[8];
  for (int i = 0; i < n; ++i) {
    // The same 0..1 position is used for the rectangle and the uv, so the picture stays in place
    // while the fill changes.
    Vec2 t = (pts[i] + Vec2(1.0f)) * 0.5f;  // 0..1 across the rectangle
    local[i] = Vec2(r.x + t.x * r.width, r.y + t.y * r.height);
    uvs[i] = Vec2(uv.x + t.x * uv.width, uv.y + t.y * uv.height);
  }
  // At a full fill n is 7: centre, start, four corners and the end. The fan over the first six
  // makes four triangles, and the wedge from the last corner to the start is the fifth.
  if (f >= 1.0f) {
    // The full circle closes on itself; drop the repeated start point.
    emit_fan(out, layout, local, uvs, n - 1, rgba, tex);
    // ...and the last wedge back to the start.
    Vec2 wedge[3] = {local[0], local[n - 2], local[1]};
    Vec2 wedge_uv[3] = {uvs[0], uvs[n - 2], uvs[1]};
    emit_fan(out, layout, wedge, wedge_uv, 3, rgba, tex);
    return;
  }
  emit_fan(out, layout, local, uvs, n, rgba, tex);
}

void Image::reflect(Reflect<Image>& r) {
  r.name("Image");
  r.field("color", &Image::color);
  r.field("raycastTarget", &Image::raycast_target);
  // Goes through the setter, so loaded or animated values get the same clamping as those set from
  // code.
  r.property<float>("fillAmount", [](Image& i) { return i.fill_amount(); }, [](Image& i, float v) { i.set_fill_amount(v); });
}

}  // namespace engine::ui
