/*
 * Draws immediate-mode controls and works out their clicks in the same call, keeping no record per
 * control. At render the frame's geometry and the public drawing state are reset; the controls
 * called afterwards append quads to the overlay's GUI list while it is marked as drawing.
 * Positions pass through the current matrix on the way to the screen, and pointer positions pass
 * through its inverse on the way back, so what is seen and what is hit agree. Backgrounds, text
 * and images all end in one quad routine.
 */
#include "engine/ui/gui.h"

#include <algorithm>

#include "engine/draw_list.h"
#include "engine/input/input.h"
#include "engine/screen.h"
#include "engine/ui/font.h"
#include "engine/world.h"

namespace engine::ui {
namespace {

Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

Gui::Gui(World& world) : world_(world), default_skin_(GuiSkin::make_default()) {}
Gui::~Gui() = default;

// A matrix, colour or skin set in one frame does not carry over to the next, so callers set them
// again in each pass.
void Gui::render(World& world) {
  world.service<FrameOverlay>().gui.clear();
  // Each frame's pass starts from a clean state, as behaviours expect.
  matrix = Mat4(1.0f);
  color = background_color = content_color = Color::white();
  enabled = true;
  skin = nullptr;
}

// Returns null outside the drawing pass. The drawing helpers then add nothing, while buttons still
// evaluate their clicks.
DrawList* Gui::target() {
  auto& overlay = world_.service<FrameOverlay>();
  return overlay.drawing ? &overlay.gui : nullptr;
}

// The axes scale separately: a 1280 x 800 virtual screen in a 1920 x 1080 window gives 1.5 across
// and 1.35 down. A zero or negative virtual size leaves that axis at 1.
Mat4 Gui::virtual_screen_matrix(Vec2 virtual_size) const {
  const Screen& s = world_.service<Screen>();
  Mat4 m(1.0f);
  m[0][0] = virtual_size.x > 0 ? static_cast<float>(s.width) / virtual_size.x : 1.0f;
  m[1][1] = virtual_size.y > 0 ? static_cast<float>(s.height) / virtual_size.y : 1.0f;
  return m;
}

// The matrix is applied first and the y flip last, with the window height. Under an identity
// matrix and a height of 800, (10, 20) becomes (10, 780).
Vec2 Gui::gui_to_screen(Vec2 p) const {
  glm::vec4 q = matrix * glm::vec4(p, 0.0f, 1.0f);
  return {q.x, static_cast<float>(world_.service<Screen>().height) - q.y};
}

// Undoes gui_to_screen in reverse order, flip first and then the inverse matrix, so `matrix` must
// be invertible.
Vec2 Gui::screen_to_gui(Vec2 p) const {
  glm::vec4 top_left(p.x, static_cast<float>(world_.service<Screen>().height) - p.y, 0.0f, 1.0f);
  glm::vec4 q = glm::inverse(matrix) * top_left;
  return {q.x, q.y};
}

bool Gui::inside(const Rect& r, Vec2 screen_point) const { return r.contains(screen_to_gui(screen_point)); }

// Needs no memory between frames because a touch carries its own start position. A press that
// began elsewhere and slid in is ignored; one that slid out neither shows as Active nor clicks
// unless it comes back before lifting.
Gui::State Gui::control_state(const Rect& r, bool& clicked) const {
  clicked = false;
  const auto& input = world_.service<input::Input>();
  State state = State::Normal;
  if (!enabled) return state;
  for (const input::Touch& t : input.touches()) {
    if (!inside(r, t.start_position)) continue;
    bool over = inside(r, t.position);
    if (t.phase == input::TouchPhase::Ended && over) clicked = true;
    if (t.phase != input::TouchPhase::Ended && t.phase != input::TouchPhase::Cancelled && over) state = State::Active;
  }
  // Hover needs a frame without touches, so in the frame of a click the control looks Normal
  // unless another finger still holds it.
  if (state == State::Normal && input.mouse_present() && input.touches().empty() && inside(r, input.mouse_position()))
    state = State::Hover;
  return state;
}

// Empty or negative rectangles are dropped here, which lets callers pass collapsed nine-slice
// cells unchecked.
void Gui::quad(const Rect& r, const Rect& uv, uint32_t rgba, const TexturePtr& tex) {
  DrawList* out = target();
  if (!out || r.width <= 0 || r.height <= 0) return;
  // GUI rects are top-left based: the bottom edge on screen is y + height.
  const Vec2 corners[4] = {gui_to_screen({r.x, r.y_max()}), gui_to_screen({r.x_max(), r.y_max()}),
                           gui_to_screen({r.x_max(), r.y}), gui_to_screen({r.x, r.y})};
  const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.x_max(), uv.y}, {uv.x_max(), uv.y_max()}, {uv.x, uv.y_max()}};
  out->add_quad(corners, uvs, rgba, tex, Rect());
}

void Gui::draw_background(const Rect& r, const GuiStyleState& state, const GuiStyle& style) {
  if (!state.background || !target()) return;
  uint32_t rgba = pack_rgba(mul(color, background_color));
  const TexturePtr& tex = state.background;
  float tw = static_cast<float>(std::max(1, tex->width())), th = static_cast<float>(std::max(1, tex->height()));
  const RectOffset& b = style.border;
  if (b.left + b.right + b.top + b.bottom <= 0) {
    quad(r, Rect(0, 0, 1, 1), rgba, tex);
    return;
  }
  // Borders are limited to half the rectangle so the two sides never cross. A 12-wide rectangle
  // with borders of 10 gets 6 and 6, and its middle column vanishes.
  float l = std::min(b.left, r.width * 0.5f), rr = std::min(b.right, r.width * 0.5f);
  float t = std::min(b.top, r.height * 0.5f), bo = std::min(b.bottom, r.height * 0.5f);
  const float xs[4] = {r.x, r.x + l, r.x_max() - rr, r.x_max()};
  const float ys[4] = {r.y, r.y + t, r.y_max() - bo, r.y_max()};  // top to bottom
  // The texture cuts use the full borders even when the drawn ones shrank, so corners are squeezed
  // rather than cropped. A 32-pixel texture with borders of 10 is cut at 0.3125 and 0.6875.
  const float us[4] = {0, b.left / tw, 1 - b.right / tw, 1};
  const float vs[4] = {1, 1 - b.top / th, b.bottom / th, 0};  // v is up
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      quad(Rect(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]),
           Rect(us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]), rgba, tex);
}

void Gui::draw_text(const Rect& r, std::string_view text, const GuiStyle& style, Color text_color) {
  DrawList* out = target();
  if (!out || text.empty()) return;
  Rect inner(r.x + style.padding.left, r.y + style.padding.top, r.width - style.padding.left - style.padding.right,
             r.height - style.padding.top - style.padding.bottom);
  if (inner.width <= 0 || inner.height <= 0) return;
  std::shared_ptr<Font> font = style.font_path.empty() ? Font::default_font(style.bold) : Font::load(style.font_path);
  if (!font) return;
  // Glyphs are baked for the matrix's vertical scale so scaled text stays sharp.
  float ppu = std::max(std::hypot(matrix[1][0], matrix[1][1]), 1e-3f);
  TextSettings s;
  s.font_size = style.font_size > 0 ? style.font_size : current_skin().default_font_size;
  s.pixels_per_unit = ppu;
  s.alignment = style.alignment;
  s.wrap = style.word_wrap;
  s.truncate = false;
  // The layout runs y-up; flip the rectangle into that frame and back per glyph.
  layout_.layout(*font, text, Rect(0, 0, inner.width, inner.height), s);
  uint32_t rgba = pack_rgba(mul(mul(color, content_color), text_color));
  for (const GlyphQuad& q : layout_.quads) {
    // For an inner height of 30 and a glyph spanning 18 to 28 above the bottom, the top edge lands
    // 2 below inner.y.
    Rect g(inner.x + q.rect.x, inner.y + inner.height - q.rect.y_max(), q.rect.width, q.rect.height);
    quad(g, q.uv, rgba, layout_.atlas);
  }
}

void Gui::draw_image(const Rect& r, const TexturePtr& tex, const Rect& uv, Color tint) {
  quad(r, uv, pack_rgba(mul(mul(color, content_color), tint)), tex);
}

// The state is worked out before drawing so that a press shows in the same frame.
bool Gui::button(const Rect& r, std::string_view text, const GuiStyle* style) {
  const GuiStyle& st = style ? *style : current_skin().button;
  bool clicked = false;
  State state = control_state(r, clicked);
  const GuiStyleState& look = state == State::Active ? st.active : state == State::Hover ? st.hover : st.normal;
  Color tint = enabled ? Color::white() : Color(1, 1, 1, 0.5f);
  Color saved = color;
  // draw_background and draw_text both read the member `color`, so the half-alpha tint of a
  // disabled button is put there for the two calls and then restored.
  color = mul(color, tint);
  // A state without its own background borrows the normal one but keeps its own text colour.
  draw_background(r, look.background ? look : st.normal, st);
  draw_text(r, text, st, look.text_color);
  color = saved;
  return clicked;
}

bool Gui::button(const Rect& r, const TexturePtr& image, const GuiStyle* style) {
  const GuiStyle& st = style ? *style : current_skin().button;
  bool clicked = false;
  State state = control_state(r, clicked);
  const GuiStyleState& look = state == State::Active ? st.active : state == State::Hover ? st.hover : st.normal;
  draw_background(r, look.background ? look : st.normal, st);
  if (image) {
    // The image is stretched over the padded area without regard to its aspect; draw_texture is
    // the call that can preserve it.
    Rect inner(r.x + st.padding.left, r.y + st.padding.top, r.width - st.padding.left - st.padding.right,
               r.height - st.padding.top - st.padding.bottom);
    draw_image(inner, image, Rect(0, 0, 1, 1), Color::white());
  }
  return clicked;
}

void Gui::label(const Rect& r, std::string_view text, const GuiStyle* style) {
  const GuiStyle& st = style ? *style : current_skin().label;
  draw_background(r, st.normal, st);
  draw_text(r, text, st, st.normal.text_color);
}

void Gui::label(const Rect& r, const TexturePtr& image, const GuiStyle* style) {
  const GuiStyle& st = style ? *style : current_skin().label;
  draw_background(r, st.normal, st);
  // The image covers the full rectangle; the style's padding applies only to text labels.
  if (image) draw_image(r, image, Rect(0, 0, 1, 1), Color::white());
}

void Gui::box(const Rect& r, std::string_view text, const GuiStyle* style) {
  const GuiStyle& st = style ? *style : current_skin().box;
  draw_background(r, st.normal, st);
  draw_text(r, text, st, st.normal.text_color);
}

// Compares the aspect of the texture (ta) with that of the rectangle (ra). Fitting shrinks the
// drawn rectangle, while cropping keeps it and narrows the uv window, both centred.
void Gui::draw_texture(const Rect& r, const TexturePtr& texture, ScaleMode mode) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return;
  float ta = static_cast<float>(texture->width()) / static_cast<float>(texture->height());
  float ra = r.height > 0 ? r.width / r.height : ta;
  Rect dst = r, uv(0, 0, 1, 1);
  if (mode == ScaleMode::ScaleToFit) {
    if (ra > ta) {
      dst.width = r.height * ta;
      dst.x = r.x + (r.width - dst.width) * 0.5f;
    } else {
      // A 200 x 100 texture in a 100 x 100 rectangle has ta 2 and ra 1, so it is drawn 50 high,
      // starting 25 down.
      dst.height = r.width / ta;
      dst.y = r.y + (r.height - dst.height) * 0.5f;
    }
  } else if (mode == ScaleMode::ScaleAndCrop) {
    if (ra > ta) {
      uv.height = ta / ra;
      uv.y = (1 - uv.height) * 0.5f;
    } else {
      // With the same sizes, cropping shows the middle half of the texture: uv.width 0.5 from uv.x
      // 0.25.
      uv.width = ra / ta;
      uv.x = (1 - uv.width) * 0.5f;
    }
  }
  draw_image(dst, texture, uv, Color::white());
}

}  // namespace engine::ui
