/*
 * Drives the input service with injected events and checks what game code would read from it in
 * each frame. Events are queued, a world step turns them into state, and the getters then report
 * held state, edges, touches and axes for that frame. Virtual axes, text capture and the cursor
 * lock are set directly, and several of them show their effect without a step. The order of
 * injecting, stepping and checking is therefore part of what each test proves.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/screen.h"
#include "engine/world.h"

namespace {

using engine::Vec2;
using engine::input::GamepadAxis;
using engine::input::Input;
using engine::input::InputEventType;
using engine::input::TouchPhase;

// Each test gets a fresh world, so no held key, touch or pointer position carries over from
// another.
class InputTest : public ::testing::Test {
 protected:
  engine::World world;
  // Refers to a service owned by the world and has to stay declared after it, because members are
  // initialised in order of declaration.
  Input& input = world.service<Input>();
  // Runs one whole frame, in which the events injected since the last one take effect.
  void frame() { world.step(); }
};

// Walks one key through press, hold and release, then through a press and release inside a single
// frame. That last case reports both edges although the key is never seen as held.
TEST_F(InputTest, KeyEdgesAreExactAcrossFrames) {
  struct Step {
    const char* inject;  // "down", "up", "both" or ""
    bool held, down, up;
  };
  const Step steps[] = {
      {"down", true, true, false}, {"", true, false, false},  {"up", false, false, true},
      {"", false, false, false},   {"both", false, true, true}, {"", false, false, false},
  };
  int i = 0;
  for (const Step& s : steps) {
    std::string what = s.inject;
    if (what == "down" || what == "both") {
      // Injection returns true for a key name it knows, so a misspelt name fails here and not in
      // the checks below.
      ASSERT_TRUE(input.inject_key("left shift", true));
    }
    if (what == "up" || what == "both") {
      ASSERT_TRUE(input.inject_key("left shift", false));
    }
    frame();
    SCOPED_TRACE("step " + std::to_string(i++));
    EXPECT_EQ(input.get_key("left shift"), s.held);
    EXPECT_EQ(input.get_key_down("left shift"), s.down);
    EXPECT_EQ(input.get_key_up("left shift"), s.up);
  }
  // An unknown key name is refused through the return value.
  EXPECT_FALSE(input.inject_key("hyperspace", true));
}

// State stays fixed between steps, so all code running in one frame sees the same keys.
TEST_F(InputTest, InjectedEventsWaitForTheNextFrame) {
  input.inject_key("space", true);
  EXPECT_FALSE(input.get_key("space"));
  frame();
  EXPECT_TRUE(input.get_key_down("space"));
}

TEST_F(InputTest, TouchGoesThroughEveryPhase) {
  input.inject_touch(InputEventType::TouchDown, 3, {100, 200});
  frame();
  ASSERT_EQ(input.touch_count(), 1);
  EXPECT_EQ(input.touches()[0].finger_id, 3);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
  frame();
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);
  input.inject_touch(InputEventType::TouchMove, 3, {110, 190});
  // Two moves in one frame merge into one: from (100, 200) to (130, 180) the delta is (30, -20).
  // The start position does not follow.
  input.inject_touch(InputEventType::TouchMove, 3, {130, 180});
  frame();
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(input.touches()[0].delta, Vec2(30, -20));
  EXPECT_EQ(input.touches()[0].start_position, Vec2(100, 200));
  input.inject_touch(InputEventType::TouchUp, 3, {130, 180});
  // The lifted finger stays listed for this one frame as Ended and is gone after the next.
  frame();
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
  frame();
  EXPECT_EQ(input.touch_count(), 0);
}

// With both events in one frame the release is held back, so the touch shows Began first and Ended
// one frame later. Code that waits for Began would otherwise miss quick taps.
TEST_F(InputTest, TapWithinOneFrameStillShowsItsBeginning) {
  input.inject_touch(InputEventType::TouchDown, 0, {5, 5});
  input.inject_touch(InputEventType::TouchUp, 0, {5, 5});
  frame();
  ASSERT_EQ(input.touch_count(), 1);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
  frame();
  ASSERT_EQ(input.touch_count(), 1);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
  frame();
  EXPECT_EQ(input.touch_count(), 0);
}

// The left button is reported both as a mouse button and as a touch, so touch code works with a
// mouse.
TEST_F(InputTest, LeftMouseButtonIsFingerZero) {
  input.inject_mouse_button(0, true, {40, 50});
  frame();
  EXPECT_TRUE(input.get_mouse_button_down(0));
  ASSERT_NE(input.find_touch(0), nullptr);
  EXPECT_EQ(input.find_touch(0)->phase, TouchPhase::Began);
  input.inject_mouse_move({60, 50});
  frame();
  EXPECT_EQ(input.find_touch(0)->phase, TouchPhase::Moved);
  EXPECT_EQ(input.mouse_delta(), Vec2(20, 0));
  // The pointer moved 20 pixels, which gives 2.0.
  EXPECT_FLOAT_EQ(input.get_axis("Mouse X"), 2.0f);  // 0.1 per pixel
  input.inject_mouse_button(0, false, {60, 50});
  frame();
  EXPECT_TRUE(input.get_mouse_button_up(0));
  EXPECT_EQ(input.find_touch(0)->phase, TouchPhase::Ended);
  // The right button is no touch.
  input.inject_mouse_button(1, true, {60, 50});
  // The finger that ended above is gone after one frame. The second frame shows that the right
  // button is still held and still makes no touch.
  frame();
  frame();
  EXPECT_EQ(input.touch_count(), 0);
  EXPECT_TRUE(input.get_mouse_button(1));
}

TEST_F(InputTest, TheFirstPointerPositionIsNoMotion) {
  // Where the pointer already is when the game starts, or when the window gets the focus
  // back, is a start; only what follows moves the view.
  input.inject_mouse_move({640, 400});
  frame();
  EXPECT_EQ(input.mouse_delta(), Vec2(0, 0));
  input.inject_mouse_move({650, 395});
  frame();
  EXPECT_EQ(input.mouse_delta(), Vec2(10, -5));
  input.inject_focus(false);
  frame();
  input.inject_focus(true);
  // Measured from the last known position this would be a jump of (-550, -295). Losing the focus
  // forgets that position.
  input.inject_mouse_move({100, 100});
  frame();
  EXPECT_EQ(input.mouse_delta(), Vec2(0, 0));
}

TEST_F(InputTest, ALockedCursorLooksButReachesNoInterface) {
  input.set_cursor_locked(true);
  // Sets the starting point under the lock, so the move to x = 330 below counts as 30.
  input.inject_mouse_move({300, 300});
  frame();
  input.inject_mouse_button(0, true, {300, 300});
  input.inject_mouse_move({330, 300});
  frame();
  EXPECT_TRUE(input.get_mouse_button_down(0)) << "the button still fires";
  EXPECT_EQ(input.touch_count(), 0) << "but is no finger on the interface";
  EXPECT_EQ(input.mouse_delta(), Vec2(30, 0));
  input.inject_mouse_button(0, false, {330, 300});
  frame();

  // Typing in the console and losing the focus both give the pointer back.
  input.set_text_capture(true);
  // Text capture releases the lock at once, with no step in between, whereas the focus loss below
  // is a queued event and needs one.
  EXPECT_FALSE(input.cursor_locked());
  input.set_text_capture(false);
  // Locked again so that the focus loss has a lock to release.
  input.set_cursor_locked(true);
  input.inject_focus(false);
  frame();
  EXPECT_FALSE(input.cursor_locked());
  input.inject_focus(true);
  frame();

  // Unlocked, a click is finger 0 again, and the first position after the lock is a start.
  input.inject_mouse_button(0, true, {20, 20});
  frame();
  // The jump from (330, 300) to (20, 20) is not reported as motion.
  EXPECT_EQ(input.mouse_delta(), Vec2(0, 0));
  ASSERT_NE(input.find_touch(0), nullptr);
}

// The raw axis takes its full value in the first frame, while the smoothed one moves at 3 units
// per second.
TEST_F(InputTest, KeyboardAxisEasesWhileRawSnaps) {
  input.inject_key("d", true);
  frame();
  EXPECT_FLOAT_EQ(input.get_axis_raw("Horizontal"), 1.0f);
  // One frame of 1/60 second moves the axis by 0.05.
  EXPECT_NEAR(input.get_axis("Horizontal"), 3.0f / 60.0f, 1e-5f);
  // The axis needs 20 frames to reach 1 and gets 31, so this also checks that it stops there.
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_FLOAT_EQ(input.get_axis("Horizontal"), 1.0f);
  // Reversing goes through zero at once rather than easing back across it.
  input.inject_key("d", false);
  input.inject_key("a", true);
  frame();
  // Starting again from zero, the first frame gives -0.05. Easing back from 1.0 would give 0.95.
  EXPECT_NEAR(input.get_axis("Horizontal"), -3.0f / 60.0f, 1e-5f);
  EXPECT_FLOAT_EQ(input.get_axis_raw("Vertical"), 0.0f);
}

// A deflection of 0.1 lies inside the dead zone and reads as 0. The stick reports up as negative,
// while the Vertical axis counts up as positive.
TEST_F(InputTest, StickDeadZoneAndOnScreenAxisAddUp) {
  input.inject_gamepad_axis(GamepadAxis::LeftX, 0.1f);
  input.inject_gamepad_axis(GamepadAxis::LeftY, -1.0f);  // pushed up
  frame();
  EXPECT_FLOAT_EQ(input.get_axis("Horizontal"), 0.0f);
  EXPECT_FLOAT_EQ(input.get_axis("Vertical"), 1.0f);
  input.set_virtual_axis("Horizontal", 0.5f);
  // The on-screen value is added when the axis is read, so no step is needed.
  EXPECT_FLOAT_EQ(input.get_axis("Horizontal"), 0.5f);
  input.set_virtual_axis("Horizontal", 0.9f);
  input.inject_gamepad_axis(GamepadAxis::LeftX, 1.0f);
  frame();
  // Stick and on-screen control add up to 1.9, which is limited to 1.
  EXPECT_FLOAT_EQ(input.get_axis("Horizontal"), 1.0f);  // clamped
}

TEST_F(InputTest, ScrollWheelAxisLastsOneFrame) {
  input.inject_wheel(2);
  input.add_virtual_axis_delta("Mouse Scroll Wheel", 0.3f);
  frame();
  // Two wheel notches at 0.1 each plus the virtual 0.3 make 0.5.
  EXPECT_FLOAT_EQ(input.get_axis("Mouse Scroll Wheel"), 0.5f);
  frame();
  EXPECT_FLOAT_EQ(input.get_axis("Mouse Scroll Wheel"), 0.0f);
}

// The edges belong to the named button as a whole: it goes down with the first binding pressed and
// up with the last one released.
TEST_F(InputTest, NamedButtonCombinesItsBindings) {
  input.inject_key("left ctrl", true);
  frame();
  EXPECT_TRUE(input.get_button_down("Fire1"));
  input.inject_mouse_button(0, true, {1, 1});
  frame();
  EXPECT_TRUE(input.get_button("Fire1"));
  EXPECT_FALSE(input.get_button_down("Fire1")) << "a second binding of a held button is no new press";
  input.inject_key("left ctrl", false);
  frame();
  EXPECT_FALSE(input.get_button_up("Fire1")) << "still held by the mouse";
  input.inject_mouse_button(0, false, {1, 1});
  frame();
  EXPECT_TRUE(input.get_button_up("Fire1"));
}

TEST_F(InputTest, VirtualButtonsHaveEdgesToo) {
  // Completes a frame first, so the button below really is set between two frames.
  frame();
  input.set_virtual_button("Jump", true);  // between frames: counts for the next one
  frame();
  EXPECT_TRUE(input.get_button_down("Jump"));
  frame();
  EXPECT_TRUE(input.get_button("Jump"));
  EXPECT_FALSE(input.get_button_down("Jump"));
  input.set_virtual_button("Jump", false);
  frame();
  EXPECT_TRUE(input.get_button_up("Jump"));
  input.set_virtual_button("Grenade", true);  // a name only on-screen controls use
  frame();
  EXPECT_TRUE(input.get_button_down("Grenade"));
}

TEST_F(InputTest, FocusLossReleasesEverythingAndPausesInput) {
  input.inject_key("w", true);
  input.inject_touch(InputEventType::TouchDown, 1, {10, 10});
  frame();
  // The second frame takes the key past its down edge and leaves the touch resting, so the focus
  // loss meets input that is simply held.
  frame();
  input.inject_focus(false);
  frame();
  EXPECT_FALSE(world.service<engine::Screen>().focused);
  EXPECT_FALSE(input.get_key("w"));
  EXPECT_TRUE(input.get_key_up("w"));
  ASSERT_EQ(input.touch_count(), 1);
  // Cancelled, unlike Ended, tells game code that the finger was not lifted on purpose.
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Cancelled);
  input.inject_key("space", true);
  frame();
  EXPECT_EQ(input.touch_count(), 0);
  EXPECT_FALSE(input.get_key("space")) << "keys pressed in the background are dropped";
  // Both events arrive in the same frame. The focus comes first in the queue, so the key after it
  // already counts.
  input.inject_focus(true);
  input.inject_key("space", true);
  frame();
  EXPECT_TRUE(world.service<engine::Screen>().focused);
  EXPECT_TRUE(input.get_key_down("space"));
}

TEST_F(InputTest, TextCaptureHidesKeysFromTheGame) {
  input.set_text_capture(true);
  input.inject_key("w", true);
  input.inject_text("héllo");
  frame();
  EXPECT_FALSE(input.get_key("w"));
  EXPECT_FALSE(input.get_axis_raw("Vertical") != 0);
  // The raw query bypasses the capture and still sees the key that the game cannot.
  EXPECT_TRUE(input.get_key_raw(*engine::input::key_from_name("w")));
  EXPECT_EQ(input.text_input(), "héllo");
  input.set_text_capture(false);
  // The key was held all along, so it shows again as soon as the capture ends, without a step.
  EXPECT_TRUE(input.get_key("w"));
}

TEST_F(InputTest, UnknownAxisWarnsOnce) {
  engine::Log::Capture log;
  // An unknown axis reads as 0, so a wrong name leaves the caller running.
  EXPECT_EQ(input.get_axis("Strafe"), 0.0f);
  EXPECT_EQ(input.get_axis("Strafe"), 0.0f);
  int n = 0;
  // Adds 1 for each captured line that mentions the axis.
  for (const auto& l : log.lines()) n += l.find("Strafe") != std::string::npos;
  EXPECT_EQ(n, 1);
}

}  // namespace
