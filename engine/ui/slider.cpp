/*
 * Keeps a number within two limits and shows it through the anchors of the fill and the handle.
 * Pointer input becomes a fraction of the track in drag_to, then passes through
 * set_normalized_value and set_value to set, where it is clamped, stored, drawn and announced.
 * drag_pointer_ ties a drag to the pointer that pressed.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"

namespace engine::ui {

float Slider::clamp_value(float v) const {
  float lo = std::min(min_value, max_value), hi = std::max(min_value, max_value);
  // NaN would pass through std::clamp unchanged, so a value that is not finite becomes the lower
  // limit first.
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (whole_numbers) v = std::round(v);
  return v;
}

void Slider::set(float v, bool notify) {
  v = clamp_value(v);
  bool changed = v != value_;
  value_ = v;
  update_visuals();
  if (changed && notify) on_value_changed_.invoke(value_);
}

void Slider::set_value(float v) { set(v, true); }
void Slider::set_value_without_notify(float v) { set(v, false); }

float Slider::normalized_value() const {
  if (min_value == max_value) return 0;
  // This also works with the limits swapped: min 10, max 0 and value 7.5 give -2.5 / -10 = 0.25.
  return std::clamp((value_ - min_value) / (max_value - min_value), 0.0f, 1.0f);
}

void Slider::set_normalized_value(float t) {
  if (!std::isfinite(t)) return;
  set_value(min_value + (max_value - min_value) * std::clamp(t, 0.0f, 1.0f));
}

// Applies the current limits to the stored value and redraws, without calling listeners.
void Slider::on_enable() { set(value_, false); }

void Slider::on_disable() { drag_pointer_ = -1; }

void Slider::update_visuals() {
  float t = normalized_value();
  int axis = vertical() ? 1 : 0;
  if (RectTransform* fill = fill_rect.get()) {
    // At t = 0.25 a reversed fill covers 0.75 to 1 and the handle sits at 0.75; otherwise they are
    // 0 to 0.25 and 0.25.
    fill->anchor_min[axis] = reversed() ? 1 - t : 0;
    fill->anchor_max[axis] = reversed() ? 1 : t;
    fill->anchor_min[1 - axis] = 0;
    fill->anchor_max[1 - axis] = 1;
  }
  if (RectTransform* handle = handle_rect.get()) {
    float at = reversed() ? 1 - t : t;
    handle->anchor_min[axis] = handle->anchor_max[axis] = at;
    handle->anchor_min[1 - axis] = 0;
    handle->anchor_max[1 - axis] = 1;
  }
}

// Anchors are fractions of the parent, so measuring the finger in the parent's rectangle uses the
// same scale as the handle or fill.
RectTransform* Slider::track() const {
  // The handle's slide area, else the fill area, else the slider itself.
  if (RectTransform* h = handle_rect.get())
    if (GameObject* p = h->game_object().parent())
      if (auto* rt = p->get<RectTransform>()) return rt;
  if (RectTransform* f = fill_rect.get())
    if (GameObject* p = f->game_object().parent())
      if (auto* rt = p->get<RectTransform>()) return rt;
  return game_object().get<RectTransform>();
}

void Slider::drag_to(Vec2 screen_point) {
  RectTransform* rt = track();
  if (!rt) return;
  Layout l = rt->layout();
  Vec2 local = apply(glm::inverse(l.to_screen), screen_point) - grab_offset_;
  int axis = vertical() ? 1 : 0;
  float len = axis ? l.rect.height : l.rect.width;
  if (len <= 0) return;
  float start = axis ? l.rect.y : l.rect.x;
  // A track from -100 with length 200 and a finger at 50 gives 150 / 200 = 0.75, or 0.25 when
  // reversed.
  float t = (local[axis] - start) / len;
  set_normalized_value(reversed() ? 1 - t : t);
}

void Slider::on_pointer_down(const PointerEvent& e) {
  if (!interactable || drag_pointer_ >= 0) return;
  drag_pointer_ = e.pointer_id;
  grab_offset_ = Vec2(0.0f);
  // Grabbing the handle keeps it under the finger instead of jumping its centre there.
  RectTransform* h = handle_rect.get();
  RectTransform* rt = track();
  if (h && rt && h->game_object().active_in_hierarchy() && h->contains_screen_point(e.position)) {
    Layout tl = rt->layout();
    Vec2 center = apply(glm::inverse(tl.to_screen), h->local_to_screen(Vec2(h->rect().center())));
    // With the handle's centre at 40 and the finger at 46 the offset is 6, so a later finger at 66
    // counts as 60. Returning here leaves the value alone until the finger moves.
    grab_offset_ = apply(glm::inverse(tl.to_screen), e.position) - center;
    return;
  }
  drag_to(e.position);
}

void Slider::on_begin_drag(const PointerEvent&) {}

void Slider::on_drag(const PointerEvent& e) {
  if (e.pointer_id != drag_pointer_ || !interactable) return;
  drag_to(e.position);
}

void Slider::on_end_drag(const PointerEvent& e) {
  if (e.pointer_id == drag_pointer_) drag_pointer_ = -1;
}

void Slider::reflect(Reflect<Slider>& r) {
  r.name("Slider");
  r.property<float>("value", [](Slider& s) { return s.value(); }, [](Slider& s, float v) { s.set_value(v); });
  r.field("minValue", &Slider::min_value);
  r.field("maxValue", &Slider::max_value);
  r.field("wholeNumbers", &Slider::whole_numbers);
  r.field("interactable", &Slider::interactable);
}

}  // namespace engine::ui
