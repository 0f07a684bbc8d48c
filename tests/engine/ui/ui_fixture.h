/*
 * Gives interface tests a world with a canvas and no window. Tests create elements under the
 * canvas, inject touches and call frame to let the world process them; an injected event has no
 * effect on the interface until then. Positions are in screen space with the origin at the lower
 * left.
 */
#pragma once
// A headless world with one canvas, helpers to build elements and to drive fingers.
#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

class UiFixture : public ::testing::Test {
 protected:
  // Must stay the first member: the references below are initialized from it in declaration order,
  // and it is destroyed after them.
  engine::World world;
  engine::input::Input& input = world.service<engine::input::Input>();
  engine::GameObject& canvas_object = world.create_object("Canvas");
  engine::ui::Canvas& canvas = canvas_object.add<engine::ui::Canvas>();

  // Requests the event system for its side effect, so that it takes part from the first frame.
  UiFixture() { (void)world.service<engine::ui::EventSystem>(); }

  void set_screen(int w, int h) {
    auto& s = world.service<engine::Screen>();
    s.width = w;
    s.height = h;
  }
  // An element at an anchor point of its parent, with an image unless `image` is false.
  engine::GameObject& element(const std::string& name, engine::GameObject& parent, engine::Vec2 anchor,
                              engine::Vec2 position, engine::Vec2 size, bool image = true) {
    engine::GameObject& o = world.create_object(name, &parent);
    o.add<engine::ui::RectTransform>().place(anchor, position, size);
    if (image) o.add<engine::ui::Image>();
    return o;
  }
  // Anchored to the canvas's lower-left corner, with the position giving the centre: {200, 150}
  // with size {200, 100} covers x 100..300 and y 100..200.
  engine::GameObject& element(const std::string& name, engine::Vec2 position, engine::Vec2 size) {
    return element(name, canvas_object, {0, 0}, position, size);
  }

  void frame() { world.step(); }
  void down(int finger, engine::Vec2 p) { input.inject_touch(engine::input::InputEventType::TouchDown, finger, p); }
  void move(int finger, engine::Vec2 p) { input.inject_touch(engine::input::InputEventType::TouchMove, finger, p); }
  void up(int finger, engine::Vec2 p) { input.inject_touch(engine::input::InputEventType::TouchUp, finger, p); }
  // Down, then moves in `steps` frames, then up: the way a finger drags.
  void drag(int finger, engine::Vec2 from, engine::Vec2 to, int steps = 4) {
    down(finger, from);
    frame();
    for (int i = 1; i <= steps; ++i) {
      // From 0 to 100 in four steps this visits 25, 50, 75 and 100, so the finger is already at
      // its target when it lifts.
      move(finger, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      frame();
    }
    up(finger, to);
    frame();
  }
};

// Compares position and size separately, so a failure names the component that is off.
inline void expect_rect(const engine::Rect& actual, const engine::Rect& expected, float tol = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.width, expected.width, tol);
  EXPECT_NEAR(actual.height, expected.height, tol);
}
