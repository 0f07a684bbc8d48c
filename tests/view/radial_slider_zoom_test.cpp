/*
 * Drives the zoom dial with scripted touches on a laid-out screen and records the named messages
 * it sends. A press on the dial makes that finger its owner and tells the player side to stop
 * reacting to it. The owner's later moves become a percentage sent to the gun side, and lifting it
 * gives movement back. Touches are queued by down, move and up and take effect in the next frame
 * call, so each check follows a frame. Listeners on both objects accept the same messages, which
 * lets the tests show that a message went to one side and not to the other.
 */
#include "view/radial_slider_zoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// Stands in for the receivers on the player body and the weapon holder.
class DialListener : public engine::Behaviour {
 public:
  // Name and finger go into one string, so a single comparison checks order, count and argument.
  std::vector<std::string> calls;
  std::vector<float> values;
  void do_not_move(int finger) { calls.push_back("do_not_move " + std::to_string(finger)); }
  void now_move() { calls.push_back("now_move"); }
  void fov_radial_slider_value(float v) { values.push_back(v); }
  // Messages are sent by name, so a method that is not registered here would never be reached.
  static void reflect(engine::Reflect<DialListener>& r) {
    r.name("DialListener");
    r.method("do_not_move", &DialListener::do_not_move);
    r.method("now_move", &DialListener::now_move);
    r.method("fov_radial_slider_value", &DialListener::fov_radial_slider_value);
  }
};

class DialTest : public UiFixture {
 protected:
  // The dial covers x 1000..1200, y 100..500 of the 1280 x 800 screen.
  GameObject& dial_object = element("Dial", {1100, 300}, {200, 400});
  // Members are initialised in the order they are declared: the dial object has to come before its
  // children, and the two objects before the listeners added to them.
  GameObject& ring = element("Ring", dial_object, {0.5f, 0.5f}, {0, 0}, {150, 150});
  GameObject& knob = element("Knob", dial_object, {0.5f, 0.5f}, {0, 60}, {30, 30});
  GameObject& player = world.create_object("FpsPlayer");
  GameObject& gun = world.create_object("Weapons");
  DialListener& player_side = player.add<DialListener>();
  DialListener& gun_side = gun.add<DialListener>();
  radial_slider_zoom* dial = nullptr;

  DialTest() {
    // Both tags have to be set before the first frame, when the dial does its search.
    player.set_tag("Player");
    gun.set_tag("gun");
    dial = &dial_object.add<radial_slider_zoom>();
    dial->_bar = ring.get<engine::ui::Image>();
    dial->button = knob.get<engine::ui::RectTransform>();
    ring.get<engine::ui::Image>()->type = engine::ui::ImageType::Filled;
    frame();  // start: finds the player
  }

  float fill() const { return ring.get<engine::ui::Image>()->fill_amount(); }
  // The knob's z angle in (-180, 180].
  float knob_angle() const {
    // Rotations read back as 0 to 360, so a turn of -77.5 arrives as 282.5 and is brought back
    // here.
    float z = knob.transform().local_euler_angles().z;
    return z > 180 ? z - 360 : z;
  }
};

TEST_F(DialTest, DragDownReportsTheShareOfTheStartHeightAndTurnsTheRing) {
  down(3, {1100, 400});
  frame();
  EXPECT_TRUE(dial->can_save_value);
  EXPECT_EQ(dial->slider_finger_id, 3);
  EXPECT_FLOAT_EQ(dial->start_pos_val, 400);
  EXPECT_EQ(player_side.calls, (std::vector<std::string>{"do_not_move 3"}));

  move(3, {1100, 200});
  frame();
  ASSERT_EQ(gun_side.values.size(), 1u);
  // The value is the distance moved down as a share of the start height: (400 - 200) / 400 = 50
  // percent.
  EXPECT_FLOAT_EQ(gun_side.values.back(), 50);
  EXPECT_FLOAT_EQ(dial->final_change, 200);
  // The full range of the dial is 155 degrees of the circle. Half of it fills 77.5 / 360 of the
  // ring and turns the knob by -77.5 degrees.
  EXPECT_NEAR(fill(), 0.5f * 155 / 360, 1e-5f);
  EXPECT_NEAR(knob_angle(), -77.5f, 1e-3f);

  // Above the start: the value goes negative and is still sent; the picture stays.
  move(3, {1100, 480});
  frame();
  ASSERT_EQ(gun_side.values.size(), 2u);
  EXPECT_FLOAT_EQ(gun_side.values.back(), -20);
  EXPECT_NEAR(fill(), 0.5f * 155 / 360, 1e-5f);
  EXPECT_NEAR(knob_angle(), -77.5f, 1e-3f);

  // The bottom edge is 100: sent, but outside the picture's range.
  move(3, {1100, 0});
  frame();
  ASSERT_EQ(gun_side.values.size(), 3u);
  EXPECT_FLOAT_EQ(gun_side.values.back(), 100);
  EXPECT_NEAR(fill(), 0.5f * 155 / 360, 1e-5f);

  up(3, {1100, 0});
  frame();
  EXPECT_FALSE(dial->can_save_value);
  EXPECT_EQ(dial->slider_finger_id, -1);
  EXPECT_EQ(player_side.calls, (std::vector<std::string>{"do_not_move 3", "now_move"}));
  EXPECT_TRUE(player_side.values.empty()) << "the zoom value goes to the gun only";
}

// Finger 2 lands off the dial and finger 4 on it, since the press on the element and the tracking
// of fingers are separate ways to lose the owner.
TEST_F(DialTest, ASecondFingerNeverTakesTheDialOver) {
  down(1, {1100, 400});
  frame();
  // Another finger lands elsewhere, then on the dial itself, and both move.
  down(2, {300, 300});
  frame();
  down(4, {1100, 450});
  frame();
  move(2, {300, 100});
  move(4, {1100, 100});
  frame();
  EXPECT_EQ(dial->slider_finger_id, 1);
  // The owner has not moved yet, so any value here could have come from another finger.
  EXPECT_TRUE(gun_side.values.empty()) << "only the owner's moves count";
  EXPECT_EQ(player_side.calls, (std::vector<std::string>{"do_not_move 1"}));

  up(2, {300, 100});
  up(4, {1100, 100});
  frame();
  EXPECT_TRUE(dial->can_save_value) << "other fingers lifting do not release the dial";

  move(1, {1100, 300});
  frame();
  ASSERT_EQ(gun_side.values.size(), 1u);
  // (400 - 300) / 400 = 25 percent, still measured from the owner's own press.
  EXPECT_FLOAT_EQ(gun_side.values.back(), 25);
  up(1, {1100, 300});
  frame();
  EXPECT_EQ(player_side.calls, (std::vector<std::string>{"do_not_move 1", "now_move"}));
}

TEST_F(DialTest, TheFirstTouchFixesTheZeroPointForGood) {
  down(0, {1100, 400});
  frame();
  up(0, {1100, 400});
  frame();
  // A later press lower down still measures from 400.
  down(5, {1100, 200});
  frame();
  EXPECT_FLOAT_EQ(dial->start_pos_val, 400);
  move(5, {1100, 100});
  frame();
  ASSERT_FALSE(gun_side.values.empty());
  // From 400 the move to 100 gives 75. Measured from the second press at 200 it would be 50.
  EXPECT_FLOAT_EQ(gun_side.values.back(), 75);
  EXPECT_EQ(player_side.calls, (std::vector<std::string>{"do_not_move 0", "now_move", "do_not_move 5"}));
}

TEST_F(DialTest, TouchesAwayFromTheDialAreNotTracked) {
  down(0, {300, 300});
  frame();
  move(0, {300, 100});
  frame();
  up(0, {300, 100});
  frame();
  EXPECT_FALSE(dial->can_save_value);
  EXPECT_TRUE(player_side.calls.empty());
  EXPECT_TRUE(gun_side.values.empty());
}

TEST_F(DialTest, AFingerBeginningAsTheOwnerLiftsIsNotBlocked) {
  down(1, {1100, 400});
  frame();
  // Both events fall into the same frame: the release must clear the owner without the new finger
  // taking its place or getting a do_not_move.
  up(1, {1100, 400});
  down(2, {300, 300});
  frame();
  EXPECT_EQ(dial->slider_finger_id, -1);
  EXPECT_EQ(player_side.calls, (std::vector<std::string>{"do_not_move 1", "now_move"}));
}

TEST_F(DialTest, AZeroPointOnTheBottomRowSendsNothing) {
  // The element does not reach the bottom row; arm the dial as its press would.
  dial->on_pointer_down({});
  down(2, {1100, 0});
  frame();
  ASSERT_EQ(dial->slider_finger_id, 2);
  // A start height of zero would be the divisor of the percentage, so the move below must be
  // dropped, while press and release still send their messages.
  ASSERT_FLOAT_EQ(dial->start_pos_val, 0);
  move(2, {1100, 50});
  frame();
  EXPECT_TRUE(gun_side.values.empty()) << "no distance to scale by: nothing is reported";
  up(2, {1100, 50});
  frame();
  EXPECT_EQ(player_side.calls, (std::vector<std::string>{"do_not_move 2", "now_move"}));
}

TEST_F(DialTest, ValueChangeShowsOnlyValuesInRange) {
  struct Case {
    float value;
    bool shown;
  };
  // The shown range includes 0 and excludes 100.
  const Case cases[] = {{-0.01f, false}, {0, true}, {40, true}, {99.9f, true}, {100, false}, {250, false}};
  for (const Case& c : cases) {
    // Leaves the ring at 0.1 * 155 / 360. A rejected value must keep exactly this, and an accepted
    // one must replace it.
    dial->value_change(10);  // a known picture first
    const float before = fill();
    dial->value_change(c.value);
    // For 40 this is 0.4 * 155 / 360, about 0.172, and the knob stands at -62 degrees.
    const float expected = c.shown ? c.value / 100 * 155 / 360 : before;
    EXPECT_NEAR(fill(), expected, 1e-5f) << "value " << c.value;
    EXPECT_NEAR(knob_angle(), -expected * 360, 1e-3f) << "value " << c.value;
  }
  EXPECT_TRUE(gun_side.values.empty()) << "showing a value sends nothing";
}

TEST_F(DialTest, AMissingReceiverIsLogged) {
  engine::Log::Capture log;
  // Removes the listener but keeps the object, so the dial still has a target and the message
  // finds nobody to take it. gun_side must not be used after this.
  world.destroy(gun_side);
  frame();
  down(1, {1100, 400});
  frame();
  move(1, {1100, 300});
  frame();
  EXPECT_TRUE(log.contains("fov_radial_slider_value")) << "the gun object has no receiver any more";
}

}  // namespace
