/*
 * Turns short calls into finished pieces of interface, from single labels to whole dialogs. Pieces
 * are created through node or the shared label helper under the parent given, and the larger ones
 * are put together from the smaller. What is returned is the part a caller goes on to wire or
 * fill. Decorations switch their raycast target off so that taps reach the control under them, and
 * full-screen roots start inactive until something shows them.
 */
#include "scenes/menu/menu_kit.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/world.h"
#include "scenes/menu/menu_art.h"
#include "scenes/ui_kit.h"

namespace scenes::menu {

using engine::Color;
using engine::GameObject;
using engine::SpritePtr;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Slider;
using engine::ui::Text;
using engine::ui::TextAnchor;

GameObject& Kit::node(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot) {
  return ui::node(w, name, parent, anchor, pos, size, pivot);
}

// Created with no size and then stretched, so it follows its parent's size. The backdrop image
// stays a raycast target, so while the screen is shown it catches taps that miss its controls.
GameObject& Kit::screen(GameObject& parent, const char* name, Color backdrop) {
  GameObject& root = node(parent, name, {0.5f, 0.5f}, {0, 0}, {0, 0});
  root.get<RectTransform>()->stretch();
  root.add<Image>().color = backdrop;
  root.set_active(false);
  return root;
}

// The stripe hangs 10 below the top edge and leaves 32 free at each side: a card 720 wide gets a
// stripe of 656. Only the stripe ignores taps; the card itself still takes them.
GameObject& Kit::card(GameObject& parent, Vec2 size, Color stripe, const char* name, Vec2 pos) {
  GameObject& c = node(parent, name, {0.5f, 0.5f}, pos, size);
  ui::panel_image(c, ui::Art::get().rounded, kCard, 16);
  GameObject& s = node(c, "Stripe", {0.5f, 1}, {0, -10}, {size.x - 64, 6}, {0.5f, 1});
  ui::panel_image(s, MenuArt::get().bar, stripe, 4).raycast_target = false;
  return c;
}

// Unlike a card, a tile lets taps through to whatever lies behind it.
GameObject& Kit::tile(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject& t = node(parent, name, anchor, pos, size);
  ui::panel_image(t, ui::Art::get().rounded, kTile, 16).raycast_target = false;
  return t;
}

Image& Kit::icon(GameObject& parent, const char* name, const SpritePtr& sprite, Vec2 anchor, Vec2 pos, float size,
                 Color tint) {
  GameObject& o = node(parent, name, anchor, pos, {size, size});
  auto& img = o.add<Image>();
  img.sprite = sprite;
  img.color = tint;
  img.raycast_target = false;
  return img;
}

// Never wraps, so the caller must give a box wide enough for the longest translation or turn on
// best_fit on the returned text.
Text& Kit::text(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& content,
                int font_size, TextAnchor align, Color c, bool bold) {
  Text& t = ui::label(w, name, parent, anchor, pos, size, content, font_size, align, c, bold);
  t.wrap = false;
  return t;
}

// The wrapping counterpart of text, for sentences: centred and muted.
Text& Kit::body(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& content,
                int font_size) {
  Text& t = ui::label(w, name, parent, anchor, pos, size, content, font_size, TextAnchor::MiddleCenter, ui::kMuted);
  t.wrap = true;
  return t;
}

// y is measured from the parent's top edge, so negative values go down.
void Kit::divider(GameObject& parent, float y, float width) {
  auto& img = node(parent, "Divider", {0.5f, 1}, {0, y}, {width, 2}).add<Image>();
  img.color = Color(1, 1, 1, 0.12f);
  img.raycast_target = false;
}

Button& Kit::button(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& caption,
                    Look look, const SpritePtr& glyph, std::function<void()> action) {
  GameObject& o = node(parent, name, anchor, pos, size);
  const Color face = look == Look::Primary ? ui::kAccent
                     : look == Look::Store ? kGreen
                     : look == Look::Danger ? kDanger
                                            : kSecondary;
  const Color ink = look == Look::Primary ? kInk : ui::kText;
  auto& img = ui::panel_image(o, ui::Art::get().pill, face, 16);
  auto& b = o.add<Button>();
  b.target_graphic = img;
  // The caption's size follows the button's height: 78 gives 26, 80 gives 30 and 100 gives 40.
  const int font = size.y >= 100 ? 40 : size.y >= 80 ? 30 : 26;
  // With a glyph, a 300 by 72 button gets an icon of 30 centred at about x 41. The label starts at
  // about 56 and is 218 wide, keeping 26 free at the right. Without one, both margins are 16. Icon
  // and margins together take about 1.14 times the height, so a button with a glyph must be
  // clearly wider than that or no room is left for its label.
  const float glyph_size = glyph ? std::round(size.y * 0.42f) : 0;
  const float left_pad = glyph ? size.y * 0.36f + glyph_size : 16;
  if (glyph) icon(o, "Icon", glyph, {0, 0.5f}, {size.y * 0.36f + glyph_size * 0.5f, 0}, glyph_size, ink);
  const float label_w = size.x - left_pad - (glyph ? size.y * 0.36f : 16);
  text(o, "Label", {0, 0.5f}, {left_pad + label_w * 0.5f, 0}, {label_w, size.y - 12}, caption, font,
       TextAnchor::MiddleCenter, ink, true);
  // Calling an empty std::function throws, so a null action adds no listener. Callers that need
  // the finished button first, such as the coin offers, pass null and add their own.
  if (action) b.on_click().add_listener(std::move(action));
  return b;
}

// Only the disc takes taps; the rim and icon above it don't.
Button& Kit::round_button(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, float size,
                          const SpritePtr& glyph, const std::string& caption, std::function<void()> action) {
  GameObject& o = node(parent, name, anchor, pos, {size, size});
  auto& img = o.add<Image>();
  img.sprite = ui::Art::get().disc;
  img.color = Color(0.07f, 0.09f, 0.12f, 0.88f);
  auto& b = o.add<Button>();
  b.target_graphic = img;
  GameObject& rim = node(o, "Rim", {0.5f, 0.5f}, {0, 0}, {size, size});
  auto& r = rim.add<Image>();
  r.sprite = ui::Art::get().ring;
  r.color = Color(1, 1, 1, 0.22f);
  r.raycast_target = false;
  icon(o, "Icon", glyph, {0.5f, 0.5f}, {0, 0}, std::round(size * 0.5f));
  // The caption hangs below the circle and is 32 wider than it, so neighbours need room both
  // underneath and beside.
  if (!caption.empty())
    text(o, "Caption", {0.5f, 0}, {0, -18}, {size + 32, 26}, caption, 17, TextAnchor::MiddleCenter, ui::kMuted, true);
  if (action) b.on_click().add_listener(std::move(action));
  return b;
}

// Returns the hidden full-screen root, which is what gets shown and hidden, while card_out
// receives the card that the caller's own controls go on. Icon, title and line hang from the
// card's top edge, so a taller card leaves more room at the bottom for buttons.
GameObject& Kit::dialog(GameObject& parent, const char* name, const std::string& title, const std::string& line,
                        const SpritePtr& glyph, Color tint, Color accent, GameObject*& card_out, Vec2 size) {
  GameObject& root = screen(parent, name);
  GameObject& c = card(root, size, accent);
  if (glyph) icon(c, "Icon", glyph, {0.5f, 1}, {0, -70}, 76, tint);
  text(c, "Title", {0.5f, 1}, {0, -150}, {size.x - 60, 60}, title, 46, TextAnchor::MiddleCenter, ui::kText, true);
  body(c, "Body", {0.5f, 1}, {0, -218}, {size.x - 90, 76}, line, 24);
  card_out = &c;
  return root;
}

Slider& Kit::slider(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, float width, Color fill_colour) {
  GameObject& o = node(parent, name, anchor, pos, {width, 44});
  o.add<Image>().color = Color::clear();  // the whole row takes the finger
  GameObject& track = node(o, "Track", {0.5f, 0.5f}, {0, 0}, {width, 12});
  auto& track_img = ui::panel_image(track, ui::Art::get().pill, ui::kTrack, 16);
  // The pill's two 16-unit ends would need a height of 32, but the track has only 12. Dividing by
  // 32 / 12 brings each end down to 6, half the track's height, so it stays round. The fill uses
  // the same factor so that its ends match; change both along with the height.
  track_img.pixels_per_unit_multiplier = 32.0f / 12.0f;
  track_img.raycast_target = false;
  GameObject& fill_area = node(o, "FillArea", {0.5f, 0.5f}, {0, 0}, {width, 12});
  GameObject& fill = node(fill_area, "Fill", {0, 0.5f}, {0, 0}, {0, 12});
  fill.get<RectTransform>()->stretch();
  auto& fill_img = ui::panel_image(fill, ui::Art::get().pill, fill_colour, 16);
  fill_img.pixels_per_unit_multiplier = 32.0f / 12.0f;
  fill_img.raycast_target = false;
  GameObject& handle_area = node(o, "HandleArea", {0.5f, 0.5f}, {0, 0}, {width, 44});
  GameObject& handle = node(handle_area, "Handle", {0, 0.5f}, {0, 0}, {40, 40});
  auto& h = handle.add<Image>();
  h.sprite = ui::Art::get().disc;
  h.color = Color::white();
  // Added last, once there are fill and handle rects to point at. Range, value and listener are
  // left to the caller.
  auto& s = o.add<Slider>();
  s.fill_rect = *fill.get<RectTransform>();
  s.handle_rect = *handle.get<RectTransform>();
  return s;
}

Text& Kit::counter(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, value_type type,
                   const SpritePtr& glyph, Color tint) {
  GameObject& pill = node(parent, name, anchor, pos, {170, 56});
  auto& img = ui::panel_image(pill, ui::Art::get().pill, Color(0.05f, 0.06f, 0.09f, 0.82f), 16);
  img.raycast_target = false;
  icon(pill, "Icon", glyph, {0, 0.5f}, {32, 0}, 38, tint);
  // The "0" is only a starting text; show_values on the same object is given this label and the
  // kind of value to show.
  Text& value = text(pill, "Value", {0, 0.5f}, {108, 0}, {100, 44}, "0", 28, TextAnchor::MiddleLeft, ui::kText, true);
  auto& shown = value.game_object().add<show_values>();
  shown.type = type;
  shown.text = value;
  return value;
}

// The backdrop is fully opaque, so nothing of the menu shows through while loading. The returned
// pointers refer to objects in the tree and are good only as long as those exist.
LoadingCard Kit::loading_card(GameObject& parent) {
  LoadingCard out;
  GameObject& root = node(parent, "LoadingPanel", {0.5f, 0.5f}, {0, 0}, {0, 0});
  root.get<RectTransform>()->stretch();
  root.add<Image>().color = Color(0.03f, 0.04f, 0.06f, 1);
  root.set_active(false);
  GameObject& c = card(root, {700, 300}, ui::kAccent);
  text(c, "Title", {0.5f, 0.5f}, {0, 62}, {640, 80}, "LOADING", 60, TextAnchor::MiddleCenter, ui::kText, true);
  GameObject& track = node(c, "Track", {0.5f, 0.5f}, {0, -8}, {560, 14});
  auto& track_img = track.add<Image>();
  track_img.color = ui::kTrack;
  track_img.raycast_target = false;
  GameObject& fill = node(track, "Bar", {0.5f, 0.5f}, {0, 0}, {560, 14});
  auto& bar = fill.add<Image>();
  bar.color = ui::kAccent;
  // The bar is as wide as its track and is revealed by its fill amount, not resized: 0.25 shows
  // 140 of the 560 units. It starts at 0 so that no progress is shown before loading begins.
  bar.type = engine::ui::ImageType::Filled;
  bar.fill_method = engine::ui::FillMethod::Horizontal;
  bar.raycast_target = false;
  bar.set_fill_amount(0);
  Text& tip = body(c, "Tip", {0.5f, 0.5f}, {0, -78}, {620, 64}, "Stand by, soldier.", 21);
  out.root = &root;
  out.bar = &bar;
  out.tip = &tip;
  return out;
}

}  // namespace scenes::menu
