/*
 * Each frame turns keyboard, gamepad and stick input into one of three actions: back, move or
 * press. Each action first asks for the topmost active panel, and move and press then rebuild the
 * list of usable buttons under it, so a panel opened or closed since the last input is taken into
 * account. The focus is kept in a handle between frames, while the button list holds raw pointers
 * that serve only the call that filled it. The ring's own active flag records whether the focus is
 * on show.
 */
#include "frontend/menu_navigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/input/key_codes.h"
#include "engine/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "frontend/menu_panel.h"

using engine::input::GamepadAxis;
using engine::input::GamepadButton;
using engine::input::Input;
using engine::ui::Button;

namespace {
// Compared with each axis on its own, so a diagonal of 0.5 and 0.5 still counts as at rest.
constexpr float kStickThreshold = 0.6f;
constexpr float kStickRepeat = 0.3f;  // seconds between moves while a stick is held

// The name must be one the key table knows, because the lookup's result is dereferenced unchecked.
engine::input::KeyCode key(const char* name) { return *engine::input::key_from_name(name); }

engine::Vec2 centre(const Button& b) {
  if (const auto* rt = b.game_object().get<engine::ui::RectTransform>()) {
    const engine::Rect r = rt->screen_rect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }
  return {0, 0};
}
}  // namespace

// Inactive panels are skipped, and on equal layers the one listed later wins. Returns null when no
// panel is shown.
MenuPanel* MenuNavigator::top_panel() const {
  MenuPanel* top = nullptr;
  std::vector<MenuPanel*> all;
  game_object().get_all_in_children<MenuPanel>(all);
  for (MenuPanel* p : all)
    if (p->game_object().active_in_hierarchy() && (!top || p->layer >= top->layer)) top = p;
  return top;
}

void MenuNavigator::collect(MenuPanel& panel) {
  buttons_.clear();
  std::vector<Button*> all;
  panel.game_object().get_all_in_children<Button>(all);
  for (Button* b : all)
    if (b->interactable && b->game_object().active_in_hierarchy()) buttons_.push_back(b);
}

void MenuNavigator::back() {
  MenuPanel* top = top_panel();
  if (!top) return;
  if (Button* b = top->back_button.get()) b->press();
}

// With no usable focus in the top panel the call only places one; otherwise a zero direction steps
// through the list and any other direction picks by position.
void MenuNavigator::move(engine::Vec2 dir) {
  MenuPanel* top = top_panel();
  if (!top) return;
  collect(*top);
  if (buttons_.empty()) return;
  Button* current = focused.get();
  // The focus may still point at a button of a covered or closed panel, or at one no longer
  // interactable; membership in the fresh list rules those out.
  const bool valid = current && std::find(buttons_.begin(), buttons_.end(), current) != buttons_.end();
  if (!valid) {
    // The first press only shows where the focus is: the panel's top-left button.
    focused = **std::min_element(buttons_.begin(), buttons_.end(), [](Button* a, Button* b) {
      // The greatest y minus a quarter of x wins, so height counts most: (100, 400) scores 375 and
      // beats (500, 450) with 325.
      const engine::Vec2 ca = centre(*a), cb = centre(*b);
      return ca.y - ca.x * 0.25f > cb.y - cb.x * 0.25f;
    });
    show_ring(true);
    return;
  }
  if (dir.x == 0 && dir.y == 0) {
    auto it = std::find(buttons_.begin(), buttons_.end(), current);
    // Past the last button it wraps round to the first.
    focused = **(std::next(it) == buttons_.end() ? buttons_.begin() : std::next(it));
    show_ring(true);
    return;
  }
  const engine::Vec2 from = centre(*current);
  Button* best = nullptr;
  float best_score = std::numeric_limits<float>::max();
  for (Button* b : buttons_) {
    if (b == current) continue;
    const engine::Vec2 d = centre(*b) - from;
    const float along = d.x * dir.x + d.y * dir.y;
    // Only buttons lying more than one unit ahead in the pressed direction qualify, which leaves
    // out those level with the current one.
    if (along <= 1) continue;
    const float across = std::abs(d.x * dir.y - d.y * dir.x);
    // Sideways distance costs double. Pressing right, a button 100 across and 10 up scores 120 and
    // beats one 60 across and 50 up, which scores 160. If none qualifies the focus stays.
    const float score = along + 2 * across;
    if (score < best_score) {
      best_score = score;
      best = b;
    }
  }
  if (best) focused = *best;
  show_ring(true);
}

void MenuNavigator::press_focused() {
  MenuPanel* top = top_panel();
  Button* b = focused.get();
  if (!top || !b) return;
  collect(*top);
  // Checked again at press time, since the focused button may have been disabled or covered by a
  // dialog after it was focused.
  if (std::find(buttons_.begin(), buttons_.end(), b) != buttons_.end()) b->press();
}

void MenuNavigator::show_ring(bool on) {
  engine::GameObject* ring = focus_ring.get();
  if (!ring) return;
  Button* b = focused.get();
  if (!on || !b) {
    if (ring->active_self()) ring->set_active(false);
    return;
  }
  // The ring becomes a child of the focused button, so it is reparented and stretched again only
  // when the focus has changed.
  if (ring->parent() != &b->game_object()) {
    ring->set_parent(&b->game_object(), false);
    if (auto* rt = ring->get<engine::ui::RectTransform>()) rt->stretch(-8, -8, -8, -8);
  }
  if (!ring->active_self()) ring->set_active(true);
}

void MenuNavigator::update() {
  auto* input = world().find_service<Input>();
  // While text is being captured no key reaches the menus, so typing a space or Escape neither
  // presses nor closes anything.
  if (!input || input->text_capture()) return;
  if (input->get_mouse_button_down(0) && focus_ring.get() && focus_ring.get()->active_self()) show_ring(false);

  static const auto escape = key("escape"), enter = key("return"), keypad_enter = key("enter"), space = key("space"),
                    tab = key("tab"), up = key("up"), down = key("down"), left = key("left"), right = key("right");
  if (input->get_key_down(escape) || input->gamepad_button_down(GamepadButton::B) ||
      input->gamepad_button_down(GamepadButton::Back)) {
    back();
    return;
  }
  const bool ring_shown = focus_ring.get() && focus_ring.get()->active_self();
  // Enter and A without a visible ring only bring up the focus, so nothing unmarked is pressed.
  // Space counts only while the ring is shown.
  if (input->get_key_down(enter) || input->get_key_down(keypad_enter) || input->gamepad_button_down(GamepadButton::A) ||
      (ring_shown && input->get_key_down(space))) {
    if (ring_shown)
      press_focused();
    else
      move({0, 0});
    return;
  }
  if (input->get_key_down(tab)) return move({0, 0});
  if (input->get_key_down(up) || input->gamepad_button_down(GamepadButton::DpadUp)) return move({0, 1});
  if (input->get_key_down(down) || input->gamepad_button_down(GamepadButton::DpadDown)) return move({0, -1});
  if (input->get_key_down(left) || input->gamepad_button_down(GamepadButton::DpadLeft)) return move({-1, 0});
  if (input->get_key_down(right) || input->gamepad_button_down(GamepadButton::DpadRight)) return move({1, 0});

  // The left stick, with a repeat while it is held over.
  const engine::Vec2 stick{input->gamepad_axis(GamepadAxis::LeftX), -input->gamepad_axis(GamepadAxis::LeftY)};
  // Unscaled time keeps the repeat running when the game's time scale is zero.
  const float dt = world().time().unscaled_delta_time;
  if (std::abs(stick.x) < kStickThreshold && std::abs(stick.y) < kStickThreshold) {
    // Clearing the wait on release lets the next push move at once instead of after 0.3 seconds.
    stick_repeat_ = 0;
    return;
  }
  stick_repeat_ -= dt;
  if (stick_repeat_ > 0) return;
  stick_repeat_ = kStickRepeat;
  if (std::abs(stick.x) > std::abs(stick.y))
    move({stick.x > 0 ? 1.0f : -1.0f, 0});
  else
    move({0, stick.y > 0 ? 1.0f : -1.0f});
}

void MenuNavigator::reflect(engine::Reflect<MenuNavigator>& r) {
  r.name("MenuNavigator");
  r.field("focus_ring", &MenuNavigator::focus_ring);
  r.field("focused", &MenuNavigator::focused);
  r.method("back", &MenuNavigator::back);
  r.method("press_focused", &MenuNavigator::press_focused);
}
