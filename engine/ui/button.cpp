/*
 * Pointer events and the public fields feed one tint decision, and apply_tint() sends the chosen
 * colour to the target graphic. Pointer clicks and press() both end in the on_click_ listeners.
 */
#include "engine/ui/button.h"

#include "engine/game_object.h"

namespace engine::ui {

void Button::awake() {
  if (!target_graphic) target_graphic = Ref<Graphic>(game_object().get<Graphic>());
}

void Button::on_enable() { apply_tint(); }

void Button::on_disable() {
  press_pointer_ = -1;
  hovered_ = false;
  apply_tint();
}

// Fields such as interactable can change without a call here, so the tint is worked out again in
// each update.
void Button::update() { apply_tint(); }

void Button::apply_tint() {
  Graphic* g = target_graphic.get();
  if (!g) return;
  // Disabled wins over pressed, and pressed over highlighted.
  Color c = !interactable ? disabled_color : is_pressed() ? pressed_color : hovered_ ? highlighted_color : normal_color;
  g->set_state_tint(c);
}

bool Button::press() {
  if (!game_object().active_in_hierarchy() || !interactable || !enabled()) return false;
  on_click_.invoke();
  return true;
}

void Button::on_pointer_down(const PointerEvent& e) {
  // The first finger owns the press: while pointer 2 holds the button, a down from pointer 5 is
  // ignored and its release leaves the button pressed.
  if (!interactable || press_pointer_ >= 0) return;
  press_pointer_ = e.pointer_id;
  apply_tint();  // visible in the frame of the press, before Updates
}

void Button::on_pointer_up(const PointerEvent& e) {
  if (e.pointer_id != press_pointer_) return;
  press_pointer_ = -1;
  apply_tint();
}

void Button::on_pointer_click(const PointerEvent& e) {
  (void)e;
  if (interactable) on_click_.invoke();
}

void Button::on_pointer_enter(const PointerEvent&) {
  hovered_ = true;
  apply_tint();
}

void Button::on_pointer_exit(const PointerEvent&) {
  hovered_ = false;
  apply_tint();
}

void Button::reflect(Reflect<Button>& r) {
  r.name("Button");
  r.field("interactable", &Button::interactable);
  r.method("Press", &Button::press);
}

}  // namespace engine::ui
