#include <gtest/gtest.h>

#include "engine/draw_list.h"
#include "engine/screen.h"
#include "engine/ui/notice_overlay.h"
#include "engine/world.h"

namespace {

using engine::ui::FrameOverlay;
using engine::ui::NoticeOverlay;

// The notice hangs from the top edge over play, for its seconds of real time, then goes.
TEST(NoticeOverlay, ShowsAtTheTopForItsTimeThenGoes) {
  engine::World world;
  auto& screen = world.service<engine::Screen>();
  screen.width = 1280;
  screen.height = 800;
  auto& overlay = world.service<FrameOverlay>();
  overlay.drawing = true;
  auto& notice = world.service<NoticeOverlay>();
  world.step();
  EXPECT_TRUE(overlay.gui.vertices.empty()) << "nothing to say, nothing drawn";

  notice.show("Progress will not be kept", 1.0);
  world.step();
  ASSERT_TRUE(notice.visible());
  ASSERT_GT(overlay.gui.vertices.size(), 8u) << "a banner and its words";
  for (const auto& v : overlay.gui.vertices) EXPECT_GE(v.position.y, 800 - 44 - 1) << "within the top strip";

  for (int i = 0; i < 70 && notice.visible(); ++i) world.step();  // 1/60 s a frame
  EXPECT_FALSE(notice.visible());
  world.step();
  EXPECT_TRUE(overlay.gui.vertices.empty());

  notice.show("Again", 1.0);  // a later notice shows afresh
  world.step();
  EXPECT_TRUE(notice.visible());
  EXPECT_EQ(notice.text(), "Again");
}

}  // namespace
