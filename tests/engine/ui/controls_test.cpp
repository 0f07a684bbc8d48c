/*
 * Exercises the touch controls by injecting fingers at screen positions and running frames between
 * them, since a control reacts when a frame handles the input. Positions are in screen units with
 * y pointing up, and an element's position is its centre. The slider and scroll fixtures lay out
 * their parts once, then each test derives the expected value from that geometry. Several tests
 * depend on which finger owns a control, so presses and releases must use the same finger number.
 */
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/on_screen_button.h"
#include "engine/ui/on_screen_joystick.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using namespace engine::ui;

class ControlsTest : public UiFixture {};

TEST_F(ControlsTest, ButtonTintsWhilePressedAndClicksOnRelease) {
  auto& o = element("Button", {200, 200}, {100, 60});
  auto& button = o.add<Button>();
  int clicks = 0;
  button.on_click().add_listener([&] { ++clicks; });
  frame();
  down(0, {200, 200});
  frame();
  EXPECT_TRUE(button.is_pressed());
  EXPECT_EQ(o.get<Image>()->state_tint(), button.pressed_color);
  EXPECT_EQ(clicks, 0);
  // The release must fall on the button and be handled by a frame before the click counts; until
  // then the press has changed nothing but the tint.
  up(0, {200, 200});
  frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(o.get<Image>()->state_tint(), button.normal_color);

  button.on_click().remove_all_listeners();
  int other = 0;
  button.on_click().add_listener([&] { ++other; });
  button.interactable = false;
  down(0, {200, 200});
  frame();
  up(0, {200, 200});
  frame();
  EXPECT_EQ(other, 0);
  EXPECT_EQ(o.get<Image>()->state_tint(), button.disabled_color);
  EXPECT_FALSE(button.press());
  button.interactable = true;
  EXPECT_TRUE(button.press());
  // Still 1 because its listener was removed before this press; the new listener alone hears it.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(other, 1);
}

// The first press calls listener 1, which clears the list, so 2 is skipped, and the listener added
// meanwhile is not called in the same round. The second press finds just that new one, giving {1,
// 3}.
TEST_F(ControlsTest, ListenerMayClearTheListDuringAClick) {
  auto& button = element("Button", {200, 200}, {100, 60}).add<Button>();
  std::vector<int> calls;
  button.on_click().add_listener([&] {
    calls.push_back(1);
    button.on_click().remove_all_listeners();
    button.on_click().add_listener([&] { calls.push_back(3); });
  });
  button.on_click().add_listener([&] { calls.push_back(2); });
  button.press();
  button.press();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

// Fields are initialised from top to bottom and each part takes an earlier one as its parent, so
// their order must be kept.
class SliderTest : public ControlsTest {
 protected:
  // A 400-unit track from x 100 to 500 at y 100, with a fill and a 20-wide handle.
  GameObject& root = element("Slider", {300, 100}, {400, 20});
  Slider& slider = root.add<Slider>();
  GameObject& fill_area = element("FillArea", root, {0.5f, 0.5f}, {0, 0}, {0, 0}, false);
  GameObject& fill = element("Fill", fill_area, {0, 0}, {0, 0}, {0, 0});
  GameObject& handle_area = element("HandleArea", root, {0.5f, 0.5f}, {0, 0}, {0, 0}, false);
  GameObject& handle = element("Handle", handle_area, {0, 0}, {0, 0}, {20, 0});
  std::vector<float> changes;

  SliderTest() {
    fill_area.get<RectTransform>()->stretch();
    fill.get<RectTransform>()->size_delta = Vec2(0, 0);
    handle_area.get<RectTransform>()->stretch();
    slider.fill_rect = fill.get<RectTransform>();
    slider.handle_rect = handle.get<RectTransform>();
    slider.min_value = 0;
    slider.max_value = 10;
    slider.on_value_changed().add_listener([this](float v) { changes.push_back(v); });
    // Runs one frame before a test begins, so that the parts are laid out when the first finger
    // lands.
    frame();
  }
};

TEST_F(SliderTest, PressingTheTrackJumpsAndDraggingFollows) {
  down(1, {200, 100});  // a quarter along
  frame();
  // (200 - 100) / 400 of the track is 0.25, and 0.25 of the range 0 to 10 is 2.5.
  EXPECT_NEAR(slider.value(), 2.5f, 1e-4f);
  EXPECT_NEAR(fill.get<RectTransform>()->screen_rect().x_max(), 200, 1e-3f);
  move(1, {400, 130});  // off the track vertically still drags
  frame();
  // x 400 is 300 units along the track, so 300 / 400 * 10 = 7.5; the y of 130 lies outside the
  // track's 90 to 110.
  EXPECT_NEAR(slider.value(), 7.5f, 1e-4f);
  EXPECT_NEAR(handle.get<RectTransform>()->screen_rect().center().x, 400, 1e-3f);
  move(1, {900, 100});
  frame();
  EXPECT_EQ(slider.value(), 10.0f) << "clamped at the end";
  up(1, {900, 100});
  frame();
  // One call for each change of value; lifting the finger adds none.
  EXPECT_EQ(changes, (std::vector<float>{2.5f, 7.5f, 10.0f}));
}

TEST_F(SliderTest, GrabbingTheHandleDoesNotJump) {
  slider.set_value(5);  // handle centred at x 300
  // set_value has notified the listener, so its entry is dropped before the grab is judged.
  changes.clear();
  // The handle spans x 290 to 310, so 305 grabs it 5 units off centre. That offset is kept through
  // the drag: moving 40 units adds 40 / 400 * 10 = 1, giving 6, where centring on the finger would
  // give 6.125.
  down(0, {305, 100});
  frame();
  EXPECT_EQ(slider.value(), 5.0f);
  EXPECT_TRUE(changes.empty());
  move(0, {345, 100});
  frame();
  EXPECT_NEAR(slider.value(), 6.0f, 1e-4f);
}

TEST_F(SliderTest, WholeNumbersClampingAndNotify) {
  slider.whole_numbers = true;
  struct Case {
    float in, out;
  };
  // Rounding goes to the nearest whole number, 3.4 to 3 and 3.6 to 4, and values outside 0 to 10
  // stop at the ends. Each result differs from the one before, so each case notifies once.
  for (Case c : {Case{3.4f, 3}, Case{3.6f, 4}, Case{-2, 0}, Case{42, 10}}) {
    slider.set_value(c.in);
    EXPECT_EQ(slider.value(), c.out);
  }
  EXPECT_EQ(changes, (std::vector<float>{3, 4, 0, 10}));
  slider.set_value(10);  // unchanged: no listener call
  slider.set_value_without_notify(2);
  EXPECT_EQ(changes.size(), 4u);
  EXPECT_EQ(slider.value(), 2.0f);
  EXPECT_NEAR(slider.normalized_value(), 0.2f, 1e-6f);
  slider.interactable = false;
  // Sweeps the full track; without the interactable check this would leave the slider at 10.
  drag(0, {100, 100}, {500, 100});
  EXPECT_EQ(slider.value(), 2.0f);
}

// The list is 900 high in a view of 300, which leaves 600 units of travel. The view covers y 100
// to 400, so at rest the list's top is at 400.
class ScrollTest : public ControlsTest {
 protected:
  // A 200 x 300 viewport at (100, 100) over a 200 x 900 list, top-aligned.
  GameObject& view = element("View", {200, 250}, {200, 300});
  ScrollRect& scroll = view.add<ScrollRect>();
  GameObject& content = element("Content", view, {0.5f, 1}, {0, 0}, {200, 900}, false);
  GameObject& item = element("Item", content, {0.5f, 1}, {0, -50}, {180, 80});
  Button& item_button = item.add<Button>();
  int clicks = 0, begins = 0, ends = 0;

  ScrollTest() {
    view.add<RectMask>();
    // With the pivot at the top edge, an anchored position of zero lines up the tops of list and
    // view.
    content.get<RectTransform>()->pivot = Vec2(0.5f, 1);
    scroll.content = content.get<RectTransform>();
    scroll.horizontal = false;
    item_button.on_click().add_listener([this] { ++clicks; });
    scroll.on_begin_drag_event().add_listener([this] { ++begins; });
    scroll.on_end_drag_event().add_listener([this] { ++ends; });
    frame();
  }
  float content_top() { return content.get<RectTransform>()->screen_rect().y_max(); }
};

TEST_F(ScrollTest, ContentFollowsTheFingerAndClamps) {
  EXPECT_NEAR(content_top(), 400, 1e-3f);
  drag(0, {200, 200}, {250, 350});  // up by 150, sideways ignored
  // The finger rose by 150, so the top goes from 400 to 550. The 50 units sideways have no effect
  // because horizontal scrolling is off.
  EXPECT_NEAR(content_top(), 550, 1e-3f);
  EXPECT_NEAR(content.get<RectTransform>()->screen_rect().x, 100, 1e-3f);
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(clicks, 0);
  drag(0, {200, 200}, {200, 1200});  // far past the end
  // The drag asks for 1000 units up but 450 remain, so the list halts with its bottom at 100 and
  // the normalized position at 0.
  EXPECT_NEAR(content.get<RectTransform>()->screen_rect().y, 100, 1e-3f) << "list bottom stops at the view bottom";
  EXPECT_NEAR(scroll.normalized_position().y, 0, 1e-4f);
  drag(0, {200, 300}, {200, -900});
  EXPECT_NEAR(content_top(), 400, 1e-3f) << "list top stops at the view top";
  EXPECT_NEAR(scroll.normalized_position().y, 1, 1e-4f);
  // No inertia by default: nothing moves after the release.
  float top = content_top();
  frame();
  frame();
  EXPECT_EQ(content_top(), top);
}

TEST_F(ScrollTest, TapOnAnItemClicksButDraggingCancelsTheClick) {
  // Anchored 50 below the list's top at 400, the item has its centre at (200, 350).
  Vec2 on_item = item.get<RectTransform>()->screen_rect().center();
  down(0, on_item);
  frame();
  up(0, on_item + Vec2(0, 4));  // under the drag threshold
  frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(begins, 0);
  // 60 units exceed the threshold, so the list takes over the finger that first pressed the item;
  // the click count must stay at 1 even though the finger is lifted.
  drag(0, on_item, on_item + Vec2(0, 60));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(begins, 1);
  EXPECT_FALSE(item_button.is_pressed()) << "the press ends when the list takes the drag";
}

TEST_F(ControlsTest, JoystickAndButtonWorkWithTwoFingersAtOnce) {
  auto& stick_object = element("Stick", {200, 200}, {200, 200});
  auto& stick = stick_object.add<OnScreenJoystick>();
  auto& knob = element("Knob", stick_object, {0.5f, 0.5f}, {0, 0}, {60, 60});
  stick.knob = knob.get<RectTransform>();
  auto& fire_object = element("Fire", {1100, 200}, {120, 120});
  auto& fire = fire_object.add<OnScreenButton>();
  fire.button_name = "Fire1";
  frame();

  down(0, {200, 200});
  frame();
  move(0, {250, 200});  // half way right
  down(1, {1100, 200});
  frame();
  // The stick is 200 wide, so full deflection is 100 units from its centre, and 50 units give 0.5.
  EXPECT_NEAR(input.get_axis("Horizontal"), 0.5f, 1e-4f);
  EXPECT_NEAR(input.get_axis("Vertical"), 0, 1e-4f);
  EXPECT_TRUE(input.get_button_down("Fire1"));
  EXPECT_EQ(stick.finger(), 0);
  EXPECT_EQ(fire.finger(), 1);

  // A third finger on the stick does not take it; the owner keeps steering.
  down(2, {150, 150});
  move(0, {200, 400});
  frame();
  EXPECT_EQ(stick.finger(), 0);
  EXPECT_NEAR(input.get_axis("Vertical"), 1, 1e-4f) << "clamped to the range";
  // The finger is 200 units above the centre, but the knob stops at the 100-unit range, as the
  // axis stops at 1.
  EXPECT_NEAR(knob.get<RectTransform>()->anchored_position.y, 100, 1e-3f);
  EXPECT_TRUE(input.get_button("Fire1"));

  up(1, {1100, 200});
  frame();
  EXPECT_TRUE(input.get_button_up("Fire1"));
  EXPECT_NEAR(input.get_axis("Vertical"), 1, 1e-4f) << "the stick's finger is still down";
  up(2, {150, 150});
  up(0, {200, 400});
  frame();
  EXPECT_EQ(input.get_axis("Vertical"), 0.0f);
  EXPECT_EQ(knob.get<RectTransform>()->anchored_position, Vec2(0, 0));
  // -1 stands for no finger, since 0 is a valid finger number.
  EXPECT_EQ(stick.finger(), -1);
}

TEST_F(ControlsTest, FocusLossReleasesOnScreenControls) {
  auto& stick = element("Stick", {200, 200}, {200, 200}).add<OnScreenJoystick>();
  auto& fire = element("Fire", {1100, 200}, {120, 120}).add<OnScreenButton>();
  frame();
  // Landing 50 units right of the centre deflects the stick at once, without a move.
  down(0, {250, 200});
  down(1, {1100, 200});
  frame();
  EXPECT_NE(input.get_axis("Horizontal"), 0.0f);
  // No release is injected for either finger, so the loss of focus by itself has to free both
  // controls and return the axis to zero.
  input.inject_focus(false);
  frame();
  EXPECT_EQ(input.get_axis("Horizontal"), 0.0f);
  EXPECT_FALSE(input.get_button("Fire1"));
  EXPECT_EQ(stick.finger(), -1);
  EXPECT_FALSE(fire.pressed());
}

}  // namespace
