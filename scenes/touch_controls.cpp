/*
 * Builds a movement stick and seven round buttons under one stretched root and hands back pointers
 * to them. Nothing here reads input: the stick and buttons are given the axis and button names
 * from the player's input map, and those shared names are the link to the player code. The
 * returned pointers are borrowed, as the objects are created through the world, so they must not
 * be used after the objects are destroyed.
 */
#include "scenes/touch_controls.h"

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/on_screen_button.h"
#include "engine/ui/on_screen_joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "fps/player/input_map.h"
#include "scenes/ui_kit.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using namespace engine::ui;

GameObject& round_button(engine::World& w, GameObject& parent, const char* name, Vec2 pos, float size,
                         const char* button, const char* caption, Color tint) {
  const auto& art = ui::Art::get();
  // Anchored to the bottom right corner, so a negative x moves left and a positive y moves up. The
  // node's default pivot is its centre: the fire button at -150 with size 170 spans -235 to -65.
  GameObject& o = ui::node(w, name, parent, {1, 0}, pos, {size, size});
  auto& img = o.add<Image>();
  img.sprite = art.disc;
  img.color = tint;
  o.add<OnScreenButton>().button_name = button;
  // The caption size follows the button size: 170 gives 26, while the others, 84 to 104, get 17.
  ui::label(w, "Label", o, {0.5f, 0.5f}, {0, 0}, {size, 30}, caption, size > 120 ? 26 : 17,
            TextAnchor::MiddleCenter, ui::kText, true);
  return o;
}

}  // namespace

TouchControls build_touch_controls(engine::World& w, GameObject& canvas) {
  const auto& art = ui::Art::get();
  TouchControls c;
  GameObject& root = ui::node(w, "TouchControls", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Replaces the zero size given above, so the corner anchors of the controls refer to the
  // canvas's corners.
  root.get<RectTransform>()->stretch();
  c.root = &root;

  GameObject& stick = ui::node(w, "JoyStick", root, {0, 0}, {170, 170}, {220, 220});
  auto& base = stick.add<Image>();
  base.sprite = art.ring;
  base.color = Color(1, 1, 1, 0.32f);
  GameObject& knob = ui::node(w, "Knob", stick, {0.5f, 0.5f}, {0, 0}, {96, 96});
  auto& knob_image = knob.add<Image>();
  knob_image.sprite = art.disc;
  knob_image.color = Color(1, 1, 1, 0.7f);
  // The knob lies over the base, and the joystick component sits on the base, so touches must pass
  // through the knob to reach it.
  knob_image.raycast_target = false;
  auto& joystick = stick.add<OnScreenJoystick>();
  joystick.knob = knob.get<RectTransform>();
  joystick.movement_range = 70;
  joystick.horizontal_axis = fps::kTouchMoveX;
  joystick.vertical_axis = fps::kTouchMoveY;
  c.joystick = &stick;

  const Color fire_tint(0.93f, 0.32f, 0.22f, 0.55f);
  const Color tint(1, 1, 1, 0.22f);
  c.fire = &round_button(w, root, "FireButton", {-150, 170}, 170, fps::kTouchFire, "FIRE", fire_tint);
  c.zoom = &round_button(w, root, "ZoomButton", {-320, 110}, 104, fps::kTouchScope, "SCOPE", tint);
  c.jump = &round_button(w, root, "JumpButton", {-110, 350}, 104, fps::kTouchJump, "JUMP", tint);
  c.crouch = &round_button(w, root, "CrouchButton", {-280, 280}, 96, fps::kTouchCrouch, "CROUCH", tint);
  c.reload = &round_button(w, root, "ReloadButton", {-440, 80}, 84, fps::kTouchReload, "RELOAD", tint);
  c.grenade = &round_button(w, root, "GrenadeButton", {-250, 450}, 84, fps::kTouchGrenade, "NADE", tint);
  c.weapon_switch = &round_button(w, root, "WeaponSwitchButton", {-90, 520}, 96, fps::kTouchSwitch, "SWAP", tint);
  return c;
}

}  // namespace scenes
