/*
 * Turns one finger's press into a held virtual button. The first pointer down claims the control
 * through finger_, and that same pointer's up, or disabling the component, frees it; set_held
 * sends each change to the input service and the tint.
 */
#include "engine/ui/on_screen_button.h"

#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/world.h"

namespace engine::ui {

void OnScreenButton::awake() {
  if (!target_graphic) target_graphic = Ref<Graphic>(game_object().get<Graphic>());
}

void OnScreenButton::set_held(bool held) {
  world().service<input::Input>().set_virtual_button(button_name, held);
  if (Graphic* g = target_graphic.get()) g->set_state_tint(held ? pressed_tint : Color::white());
}

void OnScreenButton::on_pointer_down(const PointerEvent& e) {
  if (finger_ >= 0) return;
  finger_ = e.pointer_id;
  set_held(true);
}

void OnScreenButton::on_pointer_up(const PointerEvent& e) {
  if (e.pointer_id != finger_) return;
  finger_ = -1;
  set_held(false);
}

void OnScreenButton::on_disable() {
  // An idle control sends nothing here, so disabling it cannot release a virtual button it never
  // held.
  if (finger_ < 0) return;
  finger_ = -1;
  set_held(false);
}

void OnScreenButton::reflect(Reflect<OnScreenButton>& r) {
  r.name("OnScreenButton");
  r.field("button_name", &OnScreenButton::button_name);
}

}  // namespace engine::ui
