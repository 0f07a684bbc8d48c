/*
 * Feeds raw keyboard, mouse, gamepad, virtual and touch input into an InputMap and checks the
 * controls it derives. A Probe on the same object copies the map's fields in Update and
 * LateUpdate, so tests see what other player parts would see during a frame. Most tests inject an
 * event, call step and examine the returned snapshot; edges must last one frame, held states until
 * release. TouchLookTest adds a canvas with controls to separate touches and clicks on the
 * interface from those on the open view.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/on_screen_button.h"
#include "engine/ui/rect_transform.h"
#include "fps/player/input_map.h"
#include "tests/fps/player/player_fixture.h"

namespace {

using engine::Vec2;
using engine::input::GamepadAxis;
using engine::input::GamepadButton;
using engine::input::InputEventType;
using fps::InputMap;

// What the player's parts saw of the input map during a frame: in Update, and again in
// LateUpdate (the camera controller reads there).
struct Seen {
  float move_x = 0, move_y = 0;
  bool fire_held = false, zoom_held = false, sprint_held = false, lean_left_held = false, lean_right_held = false;
  bool camera_toggle_held = false, grenade_held = false;
  bool fire_pressed = false, zoom_pressed = false, reload_pressed = false, jump_pressed = false;
  bool crouch_pressed = false, prone_pressed = false, use_pressed = false, camera_toggle_pressed = false;
  bool grenade_pressed = false, melee_pressed = false, next_weapon_pressed = false;
  // -1 stands for no selection, since 0 is a valid rack slot.
  int select_weapon = -1;
  Vec2 look_delta{0.0f};
};

// Copies by value, because an edge that is true in this frame is gone from the map in the next.
Seen snapshot(const InputMap& m) {
  Seen s;
  s.move_x = m.move_x;
  s.move_y = m.move_y;
  s.fire_held = m.fire_held;
  s.zoom_held = m.zoom_held;
  s.sprint_held = m.sprint_held;
  s.lean_left_held = m.lean_left_held;
  s.lean_right_held = m.lean_right_held;
  s.camera_toggle_held = m.camera_toggle_held;
  s.grenade_held = m.grenade_held;
  s.fire_pressed = m.fire_pressed;
  s.zoom_pressed = m.zoom_pressed;
  s.reload_pressed = m.reload_pressed;
  s.jump_pressed = m.jump_pressed;
  s.crouch_pressed = m.crouch_pressed;
  s.prone_pressed = m.prone_pressed;
  s.use_pressed = m.use_pressed;
  s.camera_toggle_pressed = m.camera_toggle_pressed;
  s.grenade_pressed = m.grenade_pressed;
  s.melee_pressed = m.melee_pressed;
  s.next_weapon_pressed = m.next_weapon_pressed;
  s.select_weapon = m.select_weapon;
  s.look_delta = m.look_delta;
  return s;
}

// Reads the map from inside the frame. Looking at it after world.step would miss scripted edges,
// which are cleared by then.
class Probe : public engine::Behaviour {
 public:
  // Has to be set before the first step, as both callbacks dereference it.
  engine::Ref<InputMap> map;
  Seen in_update, in_late_update;
  void update() override { in_update = snapshot(*map); }
  void late_update() override { in_late_update = snapshot(*map); }
};

class InputMapTest : public fps_test::PlayerTest {
 protected:
  // Declared before the map and the probe, which are added to it while the members initialize in
  // this order.
  engine::GameObject& body = world.create_object("FpsPlayer");
  InputMap& map = body.add<InputMap>();
  Probe& probe = body.add<Probe>();

  InputMapTest() {
    // The tag is how messages from the zoom dial find this object.
    body.set_tag("Player");
    probe.map = map;
  }
  // Returns a reference that the next step overwrites. Tests that compare frames therefore store
  // the result in a Seen of their own, while single checks read it in place.
  const Seen& step() {
    world.step();
    return probe.in_update;
  }
  // A failed ASSERT leaves just this helper, not the calling test. It catches key names that the
  // input module does not know.
  void key(const char* name, bool down) { ASSERT_TRUE(input.inject_key(name, down)) << name; }
};

// An empty function means that the control has no such state. It must be tested before the call,
// since calling an empty std::function throws.
struct KeyCase {
  const char* key;
  const char* what;
  std::function<bool(const Seen&)> edge;  // true only on the frame the key went down
  std::function<bool(const Seen&)> held;  // true while the key is held (may be empty)
};

TEST_F(InputMapTest, KeyboardControlsGiveEdgesOnceAndHeldStatesWhileDown) {
  const std::vector<KeyCase> cases = {
      {"space", "jump", [](const Seen& s) { return s.jump_pressed; }, {}},
      {"r", "reload", [](const Seen& s) { return s.reload_pressed; }, {}},
      {"c", "crouch", [](const Seen& s) { return s.crouch_pressed; }, {}},
      {"z", "prone", [](const Seen& s) { return s.prone_pressed; }, {}},
      {"f", "use", [](const Seen& s) { return s.use_pressed; }, {}},
      {"x", "melee", [](const Seen& s) { return s.melee_pressed; }, {}},
      {"g", "grenade", [](const Seen& s) { return s.grenade_pressed; }, [](const Seen& s) { return s.grenade_held; }},
      {"v", "camera", [](const Seen& s) { return s.camera_toggle_pressed; },
       [](const Seen& s) { return s.camera_toggle_held; }},
      {"left ctrl", "fire", [](const Seen& s) { return s.fire_pressed; }, [](const Seen& s) { return s.fire_held; }},
      {"left shift", "sprint", {}, [](const Seen& s) { return s.sprint_held; }},
      {"q", "lean left", {}, [](const Seen& s) { return s.lean_left_held; }},
      {"e", "lean right", {}, [](const Seen& s) { return s.lean_right_held; }},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    key(c.key, true);
    // Three frames per key: pressed, still down, released. The edge belongs to the first, the held
    // state to the first two.
    Seen first = step();
    Seen second = step();
    key(c.key, false);
    Seen after = step();
    // Sprint and lean have no edge, jump and reload no held state, so each half is checked only
    // where the table supplies it.
    if (c.edge) {
      EXPECT_TRUE(c.edge(first));
      EXPECT_FALSE(c.edge(second)) << "a held key is no second press";
    }
    if (c.held) {
      EXPECT_TRUE(c.held(first));
      EXPECT_TRUE(c.held(second));
      EXPECT_FALSE(c.held(after));
    }
  }
}

TEST_F(InputMapTest, KeysThatShareANamedButtonDoNotTriggerItsOtherMeaning) {
  // z lies prone and q leans, although the input module's "Zoom" and "Switch" carry them.
  key("z", true);
  // A single press has to give prone without also raising the zoom, in neither its held nor its
  // pressed form.
  Seen s = step();
  EXPECT_TRUE(s.prone_pressed);
  EXPECT_FALSE(s.zoom_held);
  EXPECT_FALSE(s.zoom_pressed);
  key("z", false);
  key("q", true);
  s = step();
  EXPECT_TRUE(s.lean_left_held);
  // Leaning with q must not change the weapon as well.
  EXPECT_FALSE(s.next_weapon_pressed);
  key("q", false);
  step();
}

TEST_F(InputMapTest, NumberKeysSelectRackSlotsFromZero) {
  for (int n = 1; n <= 9; ++n) {
    const std::string name = std::to_string(n);
    key(name.c_str(), true);
    // Key 1 gives slot 0 and key 9 gives slot 8.
    EXPECT_EQ(step().select_weapon, n - 1);
    key(name.c_str(), false);
    // The selection is an event and not a state: it falls back to -1 and does not keep the last
    // slot.
    EXPECT_EQ(step().select_weapon, -1);
  }
}

TEST_F(InputMapTest, WasdMovesAndMouseLooksFiresAndAims) {
  key("w", true);
  key("d", true);
  step();
  // Key movement builds up over frames, so after two of them just the direction is checked.
  Seen s = step();
  EXPECT_GT(s.move_y, 0.0f);
  EXPECT_GT(s.move_x, 0.0f);
  key("w", false);
  key("d", false);
  key("s", true);
  // Thirty frames let the movement swing from forward to full backward, where the exact -1 can be
  // expected.
  for (int i = 0; i < 30; ++i) s = step();
  EXPECT_FLOAT_EQ(s.move_y, -1.0f);
  key("s", false);

  // The first move only establishes where the pointer is; the look is measured from here in the
  // next frame.
  input.inject_mouse_move({600, 400});
  step();
  input.inject_mouse_move({620, 390});
  s = step();
  // The pointer went from 600 to 620, so 20 pixels times the sensitivity; y fell from 400 to 390,
  // which gives -10.
  EXPECT_NEAR(s.look_delta.x, 20 * map.mouse_degrees_per_pixel, 1e-4f);
  EXPECT_NEAR(s.look_delta.y, -10 * map.mouse_degrees_per_pixel, 1e-4f) << "moving the mouse down looks down";
  EXPECT_EQ(step().look_delta, Vec2(0.0f)) << "no motion, no look";

  input.inject_mouse_button(0, true, {620, 390});
  s = step();
  EXPECT_TRUE(s.fire_pressed);
  EXPECT_TRUE(s.fire_held);
  // The button is still down: the held state continues while the edge is over.
  s = step();
  EXPECT_FALSE(s.fire_pressed);
  EXPECT_TRUE(s.fire_held);
  input.inject_mouse_button(0, false, {620, 390});
  EXPECT_FALSE(step().fire_held);

  // Button 1 aims, with the same split into edge and held state.
  input.inject_mouse_button(1, true, {620, 390});
  s = step();
  EXPECT_TRUE(s.zoom_held);
  EXPECT_TRUE(s.zoom_pressed);
  input.inject_mouse_button(1, false, {620, 390});
  EXPECT_FALSE(step().zoom_held);

  // Button 2 strikes in melee.
  input.inject_mouse_button(2, true, {620, 390});
  EXPECT_TRUE(step().melee_pressed);
  input.inject_mouse_button(2, false, {620, 390});
  step();
}

TEST_F(InputMapTest, AClickWithinOneFrameStillFires) {
  input.inject_mouse_button(0, true, {100, 100});
  // Released before any frame has run, so a map that looked just at the button's current state
  // would miss the click.
  input.inject_mouse_button(0, false, {100, 100});
  EXPECT_TRUE(step().fire_pressed);
  // The edge caught for the short click must not repeat.
  EXPECT_FALSE(step().fire_pressed);
}

TEST_F(InputMapTest, GamepadSticksTriggersAndFaceButtons) {
  // Stick axes report forward and up as negative, so the map has to flip both vertical axes.
  input.inject_gamepad_axis(GamepadAxis::LeftY, -1.0f);  // pushed forward
  input.inject_gamepad_axis(GamepadAxis::LeftX, 1.0f);
  input.inject_gamepad_axis(GamepadAxis::RightX, 1.0f);
  input.inject_gamepad_axis(GamepadAxis::RightY, -1.0f);  // pushed up
  Seen s = step();
  EXPECT_FLOAT_EQ(s.move_y, 1.0f);
  EXPECT_FLOAT_EQ(s.move_x, 1.0f);
  // Read after the step, so it is the duration of the frame that produced the look.
  const float dt = world.time().delta_time;
  // A stick gives a turning speed, unlike the mouse, which gives a distance: full deflection turns
  // by the rate times the frame time.
  EXPECT_NEAR(s.look_delta.x, map.stick_degrees_per_second * dt, 1e-4f);
  EXPECT_NEAR(s.look_delta.y, map.stick_degrees_per_second * dt, 1e-4f) << "stick up looks up";
  // Centre the sticks so that they do not act on the checks that follow.
  for (GamepadAxis a : {GamepadAxis::LeftX, GamepadAxis::LeftY, GamepadAxis::RightX, GamepadAxis::RightY})
    input.inject_gamepad_axis(a, 0.0f);

  // The trigger is an axis but has to behave like a button, with one edge on the way in and a held
  // state until it returns.
  input.inject_gamepad_axis(GamepadAxis::RightTrigger, 1.0f);
  s = step();
  EXPECT_TRUE(s.fire_held);
  EXPECT_TRUE(s.fire_pressed);
  EXPECT_FALSE(step().fire_pressed);
  input.inject_gamepad_axis(GamepadAxis::RightTrigger, 0.0f);
  EXPECT_FALSE(step().fire_held);

  input.inject_gamepad_axis(GamepadAxis::LeftTrigger, 1.0f);
  EXPECT_TRUE(step().zoom_held);
  input.inject_gamepad_axis(GamepadAxis::LeftTrigger, 0.0f);
  EXPECT_FALSE(step().zoom_held);

  // Pairs a button with the edge it should raise; the text names the case when it fails.
  struct Face {
    GamepadButton button;
    const char* what;
    std::function<bool(const Seen&)> edge;
  };
  for (const Face& f : {Face{GamepadButton::A, "A jumps", [](const Seen& x) { return x.jump_pressed; }},
                        Face{GamepadButton::B, "B crouches", [](const Seen& x) { return x.crouch_pressed; }},
                        Face{GamepadButton::X, "X reloads", [](const Seen& x) { return x.reload_pressed; }},
                        Face{GamepadButton::Y, "Y takes the next weapon",
                             [](const Seen& x) { return x.next_weapon_pressed; }},
                        Face{GamepadButton::RightShoulder, "right shoulder throws",
                             [](const Seen& x) { return x.grenade_pressed; }},
                        Face{GamepadButton::RightStick, "right stick click is melee",
                             [](const Seen& x) { return x.melee_pressed; }},
                        Face{GamepadButton::DpadDown, "pad down goes prone",
                             [](const Seen& x) { return x.prone_pressed; }},
                        Face{GamepadButton::DpadUp, "pad up uses", [](const Seen& x) { return x.use_pressed; }},
                        Face{GamepadButton::Back, "Back toggles the camera",
                             [](const Seen& x) { return x.camera_toggle_pressed; }}}) {
    SCOPED_TRACE(f.what);
    input.inject_gamepad_button(f.button, true);
    EXPECT_TRUE(f.edge(step()));
    EXPECT_FALSE(f.edge(step()));
    input.inject_gamepad_button(f.button, false);
    // A frame with the button up, so that the next case starts from a released pad.
    step();
  }
}

TEST_F(InputMapTest, GamepadHeldButtonsSprintAndLean) {
  struct Held {
    GamepadButton button;
    const char* what;
    // A pointer to member picks the flag to test, so one loop serves three fields of Seen.
    bool Seen::*flag;
  };
  for (const Held& h : {Held{GamepadButton::LeftStick, "left stick click sprints", &Seen::sprint_held},
                        Held{GamepadButton::DpadLeft, "pad left leans left", &Seen::lean_left_held},
                        Held{GamepadButton::DpadRight, "pad right leans right", &Seen::lean_right_held}}) {
    SCOPED_TRACE(h.what);
    input.inject_gamepad_button(h.button, true);
    EXPECT_TRUE(step().*h.flag);
    // Checked in two consecutive frames, as a held control must not drop after the first one.
    EXPECT_TRUE(step().*h.flag);
    input.inject_gamepad_button(h.button, false);
    EXPECT_FALSE(step().*h.flag);
  }
}

TEST_F(InputMapTest, OnScreenControlsPublishNamedButtonsAndAxes) {
  // Virtual axes pass through at their own value and keep their sign, with no flip as for the
  // gamepad stick.
  input.set_virtual_axis(fps::kTouchMoveX, -0.5f);
  input.set_virtual_axis(fps::kTouchMoveY, 0.75f);
  Seen s = step();
  EXPECT_FLOAT_EQ(s.move_x, -0.5f);
  EXPECT_FLOAT_EQ(s.move_y, 0.75f);
  // Zeroed so that the movement does not carry on into the button cases.
  input.set_virtual_axis(fps::kTouchMoveX, 0.0f);
  input.set_virtual_axis(fps::kTouchMoveY, 0.0f);

  // Same scheme as KeyCase: an empty function marks a state that the control does not have.
  struct Touch {
    const char* button;
    std::function<bool(const Seen&)> edge;
    std::function<bool(const Seen&)> held;
  };
  const std::vector<Touch> cases = {
      {fps::kTouchFire, [](const Seen& x) { return x.fire_pressed; }, [](const Seen& x) { return x.fire_held; }},
      {fps::kTouchScope, [](const Seen& x) { return x.zoom_pressed; }, [](const Seen& x) { return x.zoom_held; }},
      {fps::kTouchJump, [](const Seen& x) { return x.jump_pressed; }, {}},
      {fps::kTouchCrouch, [](const Seen& x) { return x.crouch_pressed; }, {}},
      {fps::kTouchReload, [](const Seen& x) { return x.reload_pressed; }, {}},
      {fps::kTouchSwitch, [](const Seen& x) { return x.next_weapon_pressed; }, {}},
      {fps::kTouchGrenade, [](const Seen& x) { return x.grenade_pressed; },
       [](const Seen& x) { return x.grenade_held; }},
      {fps::kTouchUse, [](const Seen& x) { return x.use_pressed; }, {}},
      {fps::kTouchCamera, [](const Seen& x) { return x.camera_toggle_pressed; },
       [](const Seen& x) { return x.camera_toggle_held; }},
      {fps::kTouchSprint, {}, [](const Seen& x) { return x.sprint_held; }},
  };
  for (const Touch& c : cases) {
    SCOPED_TRACE(c.button);
    input.set_virtual_button(c.button, true);
    // The same three frames as for the keyboard, so an on-screen button must be indistinguishable
    // from a key in its edges and held state.
    Seen first = step();
    Seen second = step();
    input.set_virtual_button(c.button, false);
    Seen after = step();
    if (c.edge) {
      EXPECT_TRUE(c.edge(first));
      EXPECT_FALSE(c.edge(second));
    }
    if (c.held) {
      EXPECT_TRUE(c.held(first));
      EXPECT_TRUE(c.held(second));
      EXPECT_FALSE(c.held(after));
    }
  }
}

// A canvas with a plain picture and the on-screen fire button, for touches and clicks that
// land on the interface.
class TouchLookTest : public InputMapTest {
 protected:
  engine::GameObject& canvas = world.create_object("Canvas");
  engine::GameObject& picture = world.create_object("Picture", &canvas);
  engine::GameObject& fire_button = world.create_object("FireButton", &canvas);

  // The picture covers 40..160 on both axes, the fire button x 1040..1160 and y 140..260. Points
  // such as (640, 400) are open screen. One frame runs before the tests start sending touches.
  TouchLookTest() {
    (void)world.service<engine::ui::EventSystem>();
    canvas.add<engine::ui::Canvas>();
    picture.add<engine::ui::RectTransform>().place({0, 0}, {100, 100}, {120, 120});
    picture.add<engine::ui::Image>();
    fire_button.add<engine::ui::RectTransform>().place({0, 0}, {1100, 200}, {120, 120});
    fire_button.add<engine::ui::Image>();
    // Pressing this element publishes the named virtual button that the map reads as fire.
    fire_button.add<engine::ui::OnScreenButton>().button_name = fps::kTouchFire;
    world.step();
  }
  void down(int finger, Vec2 p) { input.inject_touch(InputEventType::TouchDown, finger, p); }
  void move(int finger, Vec2 p) { input.inject_touch(InputEventType::TouchMove, finger, p); }
  void up(int finger, Vec2 p) { input.inject_touch(InputEventType::TouchUp, finger, p); }
};

TEST_F(TouchLookTest, AFingerOnOpenScreenTurnsTheViewScaledToTheReferenceScreen) {
  auto& screen = world.service<engine::Screen>();
  screen.width = 2560;  // twice the reference in both directions
  screen.height = 1600;
  down(1, {1400, 800});
  step();
  // The finger is claimed for looking as soon as it lands, before it moves.
  EXPECT_EQ(map.look_finger(), 1);
  move(1, {1500, 760});
  Seen s = step();
  // The finger moved 100 pixels right and 40 down; at twice the reference size that counts as 50
  // and 20, so a swipe turns equally far on any resolution.
  EXPECT_NEAR(s.look_delta.x, 50 * map.touch_degrees_per_pixel, 1e-4f);
  EXPECT_NEAR(s.look_delta.y, -20 * map.touch_degrees_per_pixel, 1e-4f);
  up(1, {1500, 760});
  step();
  step();
  // -1 means that no finger is looking; two frames pass after the release before this is checked.
  EXPECT_EQ(map.look_finger(), -1);
}

TEST_F(TouchLookTest, AFingerOnAControlDoesNotTurnTheView) {
  down(2, {100, 100});  // on the picture
  step();
  EXPECT_EQ(map.look_finger(), -1);
  // The move ends outside the picture. Where the finger went down decides, so it still does not
  // become a look finger.
  move(2, {300, 150});
  EXPECT_EQ(step().look_delta, Vec2(0.0f));
  up(2, {300, 150});
  step();
}

TEST_F(TouchLookTest, DoNotMoveBlocksAFingerUntilNowMove) {
  // The zoom dial's messages arrive at the object tagged "Player".
  engine::GameObject* player = world.find_with_tag("Player");
  ASSERT_EQ(player, &body);

  down(1, {700, 400});
  step();
  // The finger must already be looking, so that the message takes it away in mid-touch.
  ASSERT_EQ(map.look_finger(), 1);
  // The argument is the id of the finger to block.
  EXPECT_TRUE(player->send_message("do_not_move", 1));
  EXPECT_EQ(map.blocked_finger(), 1);
  move(1, {800, 400});
  EXPECT_EQ(step().look_delta, Vec2(0.0f));
  // The blocked finger is also released as the look finger, which leaves the place free for
  // another one.
  EXPECT_EQ(map.look_finger(), -1);

  // A second finger still looks while the first one is held by the dial.
  down(2, {900, 300});
  step();
  move(2, {950, 300});
  EXPECT_GT(step().look_delta.x, 0.0f);
  up(2, {950, 300});
  step();

  // Lifted and put down again on open screen, it is still the dial's.
  up(1, {800, 400});
  step();
  step();
  down(1, {700, 400});
  step();
  move(1, {760, 400});
  EXPECT_EQ(step().look_delta, Vec2(0.0f));
  EXPECT_EQ(map.look_finger(), -1);

  // Takes no argument: it clears whichever finger is blocked.
  EXPECT_TRUE(player->send_message("now_move"));
  EXPECT_EQ(map.blocked_finger(), -1);
  // Lift and press again, so that the look starts from a new touch and not from the one that was
  // blocked.
  up(1, {760, 400});
  step();
  step();
  down(1, {600, 400});
  step();
  move(1, {640, 400});
  EXPECT_GT(step().look_delta.x, 0.0f) << "the finger looks again after now_move";
}

TEST_F(TouchLookTest, MouseClicksOnTheInterfaceFireOnlyOnTheFireButton) {
  // Inside the picture, which has no action of its own but still keeps the click from firing.
  input.inject_mouse_button(0, true, {100, 100});  // the plain picture
  Seen s = step();
  EXPECT_FALSE(s.fire_pressed);
  EXPECT_FALSE(s.fire_held);
  input.inject_mouse_button(0, false, {100, 100});
  step();
  step();

  input.inject_mouse_button(0, true, {1100, 200});  // the on-screen fire button
  // The on-screen button gets a frame to turn the click into its virtual button, so the held state
  // is read in the following one.
  step();
  EXPECT_TRUE(step().fire_held);
  input.inject_mouse_button(0, false, {1100, 200});
  step();
  EXPECT_FALSE(step().fire_held);

  // Nothing of the interface lies here, so the click fires directly in its first frame.
  input.inject_mouse_button(0, true, {640, 400});  // the open screen
  EXPECT_TRUE(step().fire_pressed);
  input.inject_mouse_button(0, false, {640, 400});
  step();
}

TEST_F(TouchLookTest, AClickIntoTheViewTakesThePointerUntilEscape) {
  input.inject_mouse_button(0, true, {100, 100});  // on the interface: the pointer stays free
  step();
  EXPECT_FALSE(input.cursor_locked());
  input.inject_mouse_button(0, false, {100, 100});
  step();

  input.inject_mouse_button(0, true, {640, 400});  // into the view: taken, and it fires
  EXPECT_TRUE(step().fire_pressed);
  // The click that takes the pointer also counts as a shot; it is not swallowed.
  EXPECT_TRUE(input.cursor_locked());
  input.inject_mouse_button(0, false, {640, 400});
  step();
  // Locked, a click where the picture is fires: the hidden pointer is on no control.
  input.inject_mouse_button(0, true, {100, 100});
  EXPECT_TRUE(step().fire_pressed);
  input.inject_mouse_button(0, false, {100, 100});
  step();

  key("escape", true);
  step();
  EXPECT_FALSE(input.cursor_locked());
  key("escape", false);
  step();

  // Taken again, then the controls switch off (death, a panel): the pointer is given back.
  input.inject_mouse_button(0, true, {640, 400});
  step();
  ASSERT_TRUE(input.cursor_locked());
  input.inject_mouse_button(0, false, {640, 400});
  // No step follows, so the pointer has to be returned by the deactivation itself.
  body.set_active(false);
  EXPECT_FALSE(input.cursor_locked());
}

TEST_F(InputMapTest, ScriptedEdgesAreSeenByTheWholeFrameOnce) {
  map.scripted = true;
  key("space", true);  // devices are not read
  // Edges, selection and look are set once before the frame; the checks below tell which of them
  // the map clears by itself.
  map.fire_pressed = true;
  map.select_weapon = 4;
  map.look_delta = {3, -2};
  map.move_y = 1;
  world.step();
  EXPECT_TRUE(probe.in_update.fire_pressed);
  // The edge must survive into LateUpdate, so it may be cleared only after that phase; clearing it
  // in Update would hide it from the camera.
  EXPECT_TRUE(probe.in_late_update.fire_pressed);
  EXPECT_EQ(probe.in_late_update.select_weapon, 4);
  EXPECT_EQ(probe.in_late_update.look_delta, Vec2(3, -2));
  // Space is down, yet it must not become a jump while the map is scripted.
  EXPECT_FALSE(probe.in_update.jump_pressed);

  world.step();
  EXPECT_FALSE(probe.in_update.fire_pressed) << "consumed once";
  EXPECT_EQ(probe.in_update.select_weapon, -1);
  EXPECT_EQ(probe.in_update.look_delta, Vec2(0.0f));
  EXPECT_FLOAT_EQ(probe.in_update.move_y, 1.0f) << "held controls stay as the script left them";
}

TEST_F(InputMapTest, ConsoleTypingAndDisablingLetEverythingGo) {
  key("w", true);
  key("left shift", true);
  // Lets the movement build up, so that the drop to zero below is a real change.
  for (int i = 0; i < 20; ++i) step();
  ASSERT_TRUE(probe.in_update.sprint_held);

  input.set_text_capture(true);
  // Both keys are still down. Capture must zero the movement at once, without the gradual decay of
  // a released key.
  Seen s = step();
  EXPECT_FALSE(s.sprint_held);
  EXPECT_FLOAT_EQ(s.move_y, 0.0f);
  input.set_text_capture(false);
  // Sprint returns without a new press, because the key was never released.
  EXPECT_TRUE(step().sprint_held);

  map.set_enabled(false);
  // Read from the map itself and without a step: disabling clears the fields at once, while the
  // probe would still hold the last frame's copy.
  EXPECT_FALSE(map.sprint_held);
  EXPECT_FLOAT_EQ(map.move_y, 0.0f);
}

}  // namespace
