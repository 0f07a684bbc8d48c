/*
 * Checks which object a screen point hits and which object then receives the pointer events. The
 * raycast tests ask CanvasSystem directly, without running a frame. The event test injects touches
 * and steps the world between them, and a Recorder on the candidate objects logs what arrives, so
 * one string comparison covers both the kind and the order of events.
 */
#include "engine/ui/canvas_system.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_mask.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::ui::CanvasSystem;
using engine::ui::PointerEvent;

// Records the pointer events its object receives.
struct Recorder : engine::Behaviour,
                  engine::ui::PointerDownHandler,
                  engine::ui::PointerUpHandler,
                  engine::ui::PointerClickHandler {
  // Events are appended with a trailing space and never cleared, so later expectations contain the
  // earlier events too.
  std::string log;
  void on_pointer_down(const PointerEvent& e) override { log += "down" + std::to_string(e.pointer_id) + " "; }
  void on_pointer_up(const PointerEvent&) override { log += "up "; }
  void on_pointer_click(const PointerEvent&) override { log += "click "; }
};

class HitTest : public UiFixture {
 protected:
  GameObject* hit(Vec2 p) { return world.service<CanvasSystem>().raycast(p); }
};

TEST_F(HitTest, TopmostByDrawOrder) {
  auto& back = element("Back", {100, 100}, {200, 200});
  auto& front = element("Front", {250, 250}, {200, 200});
  auto& child = element("Child", back, {0.5f, 0.5f}, {0, 0}, {20, 20});
  // The child covers 90..110 on both axes, so this point is on its upper corner; upper edges do
  // not count as inside.
  EXPECT_EQ(hit({110, 110}), &back);
  // Back covers 0..200 and front 150..350, so both contain this point.
  EXPECT_EQ(hit({180, 180}), &front) << "a later sibling is above";
  EXPECT_EQ(hit({400, 400}), nullptr);
  front.set_active(false);
  EXPECT_EQ(hit({100, 100}), &child) << "children are above their parent";
  child.get<engine::ui::Image>()->raycast_target = false;
  EXPECT_EQ(hit({100, 100}), &back) << "a non-raycast graphic lets the hit through";
  back.get<engine::ui::Image>()->set_enabled(false);
  EXPECT_EQ(hit({100, 100}), nullptr) << "a disabled graphic takes no hits";
}

TEST_F(HitTest, CanvasSortOrderBeatsCreationOrder) {
  auto& low = element("Low", {0, 0}, {300, 300});
  auto& top_canvas_object = world.create_object("Overlay");
  auto& top_canvas = top_canvas_object.add<engine::ui::Canvas>();
  auto& high = element("High", top_canvas_object, {0, 0}, {0, 0}, {300, 300});
  // A pivot at the lower-left corner makes both elements cover exactly 0..300.
  high.get<engine::ui::RectTransform>()->pivot = Vec2(0, 0);
  low.get<engine::ui::RectTransform>()->pivot = Vec2(0, 0);
  EXPECT_EQ(hit({10, 10}), &high);
  // Lowering the later canvas below the other reverses the result, so sort order decides before
  // creation order does.
  top_canvas.sort_order = -1;
  EXPECT_EQ(hit({10, 10}), &low);
}

TEST_F(HitTest, MaskClipsHitsOutsideIt) {
  auto& view = element("View", {200, 200}, {100, 100});
  view.add<engine::ui::RectMask>();
  auto& item = element("Item", view, {0.5f, 0.5f}, {0, 80}, {80, 80});  // pokes out above
  // The view spans y 150..250, the item 240..320.
  EXPECT_EQ(hit({200, 245}), &item);
  // Below 240 there is just the view; at 245 both overlap and the child wins.
  EXPECT_EQ(hit({200, 230}), &view);
  // The item does contain y 275, but the mask ends at 250 and the point must not fall back to the
  // view either.
  EXPECT_EQ(hit({200, 275}), nullptr) << "the part above the mask is hidden";
}

TEST_F(HitTest, EventsGoToTheTopmostTargetOrItsParent) {
  auto& under = element("Under", {100, 100}, {200, 200});
  auto& under_rec = under.add<Recorder>();
  auto& panel = element("Panel", {100, 100}, {100, 100});
  auto& panel_rec = panel.add<Recorder>();
  // Covers 75..125 in the middle of the panel, so the presses at (100, 100) meet it first and have
  // to find a handler further up.
  auto& label = element("Label", panel, {0.5f, 0.5f}, {0, 0}, {50, 50});  // no handler of its own
  (void)label;
  frame();
  down(2, {100, 100});
  frame();
  up(2, {100, 100});
  frame();
  EXPECT_EQ(panel_rec.log, "down2 up click ") << "bubbles from the label to its parent";
  EXPECT_EQ(under_rec.log, "");
  // Releasing elsewhere is no click.
  down(0, {100, 100});
  frame();
  // This point is outside the panel (50..150) but inside Under (0..200). The release still goes to
  // the object that was pressed, and Under hears nothing.
  up(0, {180, 180});
  frame();
  EXPECT_EQ(panel_rec.log, "down2 up click down0 up ");
  // Deactivated before release: nothing more reaches it.
  down(0, {100, 100});
  frame();
  panel.set_active(false);
  // The release point is now over Under, which must not inherit a press that began on the panel.
  up(0, {100, 100});
  frame();
  EXPECT_EQ(panel_rec.log, "down2 up click down0 up down0 ");
  EXPECT_EQ(under_rec.log, "");
}

}  // namespace
