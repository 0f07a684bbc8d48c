/*
 * Builds the tree of touch controls: a joystick at the lower left and round buttons anchored to
 * the lower right corner. Nothing here handles a touch; each button carries an OnScreenButton and
 * the stick an OnScreenJoystick, set to the names and axes from the input map. The returned struct
 * only points at the nodes, so the caller can reach single controls later.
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

// Dark backing with a light rim: the white caption stays readable over a pale sky as
// well as over dark walls.
const Color kBacking(0.06f, 0.08f, 0.1f, 0.6f);
const Color kRim(1, 1, 1, 0.6f);

// The anchor is the parent's lower right corner and `pos` leads to the button's centre, so x is
// negative and grows more so towards the middle.
GameObject& round_button(engine::World& w, GameObject& parent, const char* name, Vec2 pos, float size,
                         const char* button, const char* caption, Color backing) {
  const auto& art = ui::Art::get();
  GameObject& o = ui::node(w, name, parent, {1, 0}, pos, {size, size});
  auto& img = o.add<Image>();
  img.sprite = art.disc;
  img.color = backing;
  o.add<OnScreenButton>().button_name = button;
  GameObject& rim = ui::node(w, "Rim", o, {0.5f, 0.5f}, {0, 0}, {size, size});
  auto& rim_image = rim.add<Image>();
  rim_image.sprite = art.ring;
  rim_image.color = kRim;
  // The rim covers the whole disc; if it took touches, they would miss the OnScreenButton on the
  // node below it.
  rim_image.raycast_target = false;
  // The caption size follows the diameter: 160 gives 28, 108 gives 18, and exactly 100 falls to 15
  // because the comparison is strict.
  ui::label(w, "Label", o, {0.5f, 0.5f}, {0, 0}, {size, 30}, caption, size > 120 ? 28 : size > 100 ? 18 : 15,
            TextAnchor::MiddleCenter, ui::kText, true);
  return o;
}

}  // namespace

TouchControls build_touch_controls(engine::World& w, GameObject& canvas) {
  const auto& art = ui::Art::get();
  TouchControls c;
  GameObject& root = ui::node(w, "TouchControls", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Without this the root would keep its size of 0 and the corner anchors of its children would
  // all meet at the canvas centre.
  root.get<RectTransform>()->stretch();
  c.root = &root;

  GameObject& stick = ui::node(w, "JoyStick", root, {0, 0}, {170, 170}, {220, 220});
  auto& base = stick.add<Image>();
  base.sprite = art.disc;
  base.color = kBacking;
  GameObject& stick_rim = ui::node(w, "Rim", stick, {0.5f, 0.5f}, {0, 0}, {220, 220});
  auto& stick_rim_image = stick_rim.add<Image>();
  stick_rim_image.sprite = art.ring;
  stick_rim_image.color = Color(1, 1, 1, 0.55f);
  stick_rim_image.raycast_target = false;
  // Like the rim, the knob lets touches through, so a drag begun on it reaches the joystick on the
  // base.
  GameObject& knob = ui::node(w, "Knob", stick, {0.5f, 0.5f}, {0, 0}, {96, 96});
  auto& knob_image = knob.add<Image>();
  knob_image.sprite = art.disc;
  knob_image.color = Color(1, 1, 1, 0.8f);
  knob_image.raycast_target = false;
  auto& joystick = stick.add<OnScreenJoystick>();
  joystick.knob = knob.get<RectTransform>();
  joystick.movement_range = 70;
  joystick.horizontal_axis = fps::kTouchMoveX;
  joystick.vertical_axis = fps::kTouchMoveY;
  c.joystick = &stick;

  // The right thumb's cluster hugs the right edge and stays above the first-person
  // weapon, which fills the lower middle-right of the screen.
  const Color fire_backing(0.86f, 0.22f, 0.14f, 0.86f);
  // Offsets are centres: this one ends 118 - 80 = 38 from the right edge, and its top at 295 stays
  // below the scope button's lower edge at 385 - 54 = 331.
  c.fire = &round_button(w, root, "FireButton", {-118, 215}, 160, fps::kTouchFire, "FIRE", fire_backing);
  c.zoom = &round_button(w, root, "ZoomButton", {-112, 385}, 108, fps::kTouchScope, "SCOPE", kBacking);
  c.reload = &round_button(w, root, "ReloadButton", {-258, 335}, 92, fps::kTouchReload, "RELOAD", kBacking);
  c.jump = &round_button(w, root, "JumpButton", {-108, 530}, 100, fps::kTouchJump, "JUMP", kBacking);
  c.crouch = &round_button(w, root, "CrouchButton", {-252, 470}, 92, fps::kTouchCrouch, "CROUCH", kBacking);
  c.grenade = &round_button(w, root, "GrenadeButton", {-392, 405}, 84, fps::kTouchGrenade, "NADE", kBacking);
  c.weapon_switch = &round_button(w, root, "WeaponSwitchButton", {-392, 540}, 88, fps::kTouchSwitch, "SWAP",
                                  kBacking);
  return c;
}

}  // namespace scenes
