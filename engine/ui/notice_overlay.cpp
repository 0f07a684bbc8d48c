/*
 * Keeps one message and draws it as a banner into the frame overlay's GUI list at the end of each
 * frame while it is visible. show() only stores the text and resets the clock; end_frame() starts
 * the clock, derives the fade from the time left and lays the text out again each time.
 */
#include "engine/ui/notice_overlay.h"

#include <algorithm>

#include "engine/draw_list.h"
#include "engine/screen.h"
#include "engine/ui/font.h"
#include "engine/ui/gui.h"
#include "engine/world.h"

namespace engine::ui {
namespace {

constexpr float kFadeSeconds = 1.0f;
constexpr float kBannerHeight = 44.0f;
constexpr int kFontSize = 18;

}  // namespace

NoticeOverlay::NoticeOverlay(World& world) : world_(world) {
  (void)world_.service<Gui>();  // the GUI pass clears the geometry this overlay adds
}

void NoticeOverlay::show(std::string text, double seconds) {
  text_ = std::move(text);
  seconds_ = seconds;
  shown_at_ = -1;  // the clock starts with the first frame that shows it
}

bool NoticeOverlay::visible() const {
  if (text_.empty()) return false;
  // A notice whose clock has not started counts as visible; otherwise end_frame() would return
  // before starting it.
  return shown_at_ < 0 || world_.time().realtime_since_startup - shown_at_ < seconds_;
}

void NoticeOverlay::end_frame(World&) {
  if (!visible()) return;
  const double now = world_.time().realtime_since_startup;
  // Set ahead of the drawing and font checks, so a notice expires on time even when nothing can be
  // drawn.
  if (shown_at_ < 0) shown_at_ = now;
  auto& overlay = world_.service<FrameOverlay>();
  if (!overlay.drawing) return;
  std::shared_ptr<Font> font = Font::default_font();
  if (!font) return;
  const float left = static_cast<float>(seconds_ - (now - shown_at_));
  // Opaque until the last second: with 8 s in total, 7.75 s after the start leaves 0.25 and so
  // alpha 0.25.
  const float alpha = std::clamp(left / kFadeSeconds, 0.0f, 1.0f);
  const Screen& screen = world_.service<Screen>();
  const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  // A window 1200 pixels high gives 1.5 and a 66 pixel banner; below 800 the scale stays 1.
  const float scale = std::max(1.0f, h / 800.0f);
  const float banner_h = kBannerHeight * scale;
  DrawList& out = overlay.gui;
  // Window pixels have their origin at the bottom-left: the banner hangs from the top edge.
  out.add_rect(Rect(0, h - banner_h, w, banner_h), Color(0.35f, 0.08f, 0.05f, 0.9f * alpha));
  out.add_rect(Rect(0, h - banner_h, w, 2 * scale), Color(1, 0.7f, 0.2f, alpha));

  TextSettings s;
  s.font_size = kFontSize;
  s.pixels_per_unit = scale;
  s.wrap = false;
  s.truncate = true;
  s.alignment = TextAnchor::MiddleCenter;
  // Layout runs in unscaled units, less a margin of 12 on each side; the quads are scaled back to
  // pixels below.
  const float box_w = (w - 24 * scale) / scale;
  layout_.layout(*font, text_, Rect(0, 0, box_w, kBannerHeight), s);
  const uint32_t rgba = pack_rgba(Color(1, 0.96f, 0.9f, alpha));
  const size_t first = out.vertices.size();
  for (const GlyphQuad& q : layout_.quads)
    out.add_rect(Rect(12 * scale + q.rect.x * scale, h - banner_h + q.rect.y * scale, q.rect.width * scale,
                      q.rect.height * scale),
                 Color(1, 1, 1, 1), layout_.atlas, q.uv);
  // Recolours just the glyph vertices, as the banner's own come before first.
  for (size_t i = first; i < out.vertices.size(); ++i) out.vertices[i].rgba = rgba;
}

}  // namespace engine::ui
