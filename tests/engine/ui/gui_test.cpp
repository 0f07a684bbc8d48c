#include "engine/draw_list.h"
#include "engine/ui/gui.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Rect;
using engine::Vec2;
using engine::ui::Gui;

// Draws one button in a 1280 x 800 virtual screen and counts its clicks.
struct Menu : engine::Behaviour {
  Rect rect{100, 100, 200, 80};  // GUI space: top-left origin
  int clicks = 0;
  bool scaled = true;
  void on_gui() override {
    auto& gui = world().service<Gui>();
    if (scaled) gui.matrix = gui.virtual_screen_matrix({1280, 800});
    if (gui.button(rect, "Play")) ++clicks;
    gui.label({400, 100, 300, 40}, "Ravelin Strike");
  }
};

class GuiTest : public UiFixture {
 protected:
  Menu& menu = world.create_object("Menu").add<Menu>();
  void tap(Vec2 p) {
    down(0, p);
    frame();
    up(0, p);
    frame();
  }
};

TEST_F(GuiTest, ButtonHitsThroughTheVirtualScreenMatrix) {
  set_screen(1920, 1200);  // 1.5 times the virtual screen
  frame();
  // The button covers virtual (100..300, 100..180), i.e. window x 150..450 and, from the
  // bottom, y 1200 - 270 .. 1200 - 150.
  struct Case {
    Vec2 point;
    bool hits;
  };
  const Case cases[] = {{{160, 1040}, true}, {{440, 935}, true}, {{140, 1000}, false},
                        {{460, 1000}, false}, {{300, 1060}, false}, {{300, 920}, false}};
  int expected = 0;
  for (const Case& c : cases) {
    tap(c.point);
    expected += c.hits;
    EXPECT_EQ(menu.clicks, expected) << "tap at " << c.point.x << ", " << c.point.y;
  }
  // Pressed outside, released inside: no click.
  down(0, {100, 1000});
  frame();
  move(0, {300, 1000});
  frame();
  up(0, {300, 1000});
  frame();
  EXPECT_EQ(menu.clicks, expected);
}

TEST_F(GuiTest, MappingRoundTripsAndGeometryFollowsTheMatrix) {
  set_screen(1920, 1200);
  auto& gui = world.service<Gui>();
  gui.matrix = gui.virtual_screen_matrix({1280, 800});
  Vec2 s = gui.gui_to_screen({100, 100});
  EXPECT_EQ(s, Vec2(150, 1050));
  Vec2 back = gui.screen_to_gui(s);
  EXPECT_NEAR(back.x, 100, 1e-3f);
  EXPECT_NEAR(back.y, 100, 1e-3f);

  auto& overlay = world.service<engine::ui::FrameOverlay>();
  overlay.drawing = true;
  frame();
  ASSERT_FALSE(overlay.gui.vertices.empty());
  // The button's background spans exactly its scaled rectangle.
  Vec2 lo(1e9f), hi(-1e9f);
  for (size_t i = 0; i < 9 * 4; ++i) {
    lo = glm::min(lo, overlay.gui.vertices[i].position);
    hi = glm::max(hi, overlay.gui.vertices[i].position);
  }
  EXPECT_EQ(lo, Vec2(150, 930));
  EXPECT_EQ(hi, Vec2(450, 1050));
  size_t first = overlay.gui.vertices.size();
  frame();
  EXPECT_EQ(overlay.gui.vertices.size(), first) << "cleared every frame, not accumulated";
}

}  // namespace
