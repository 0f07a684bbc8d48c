/*
 * Runs the two opacity faders in a headless world stepped at 60 frames a second and checks the
 * colour they write to their picture. Each test builds an object with a graphic and a fader, steps
 * frames, and compares alpha with the fader's own progress in incrementStep. Showing an object
 * again is done by set_active(false) then set_active(true), which must reset the fade without a
 * frame in between.
 */
#include <gtest/gtest.h>

#include "engine/anim/anim_curve.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "tests/uimotion/motion_fixture.h"
#include "uimotion/curve_fadeout.h"
#include "uimotion/curve_fadeout_image.h"

namespace {

using engine::Color;

class Faders : public test::MotionTest {};

TEST_F(Faders, RawImageFadesInOnEveryShowingAndEndsOpaque) {
  engine::GameObject& o = world.create_object("Flash");
  auto& image = o.add<engine::ui::RawImage>();
  image.color = Color(1, 0.5f, 0.25f, 1);
  auto& f = o.add<curve_fadeout>();
  frames(1);  // Start: from half opacity
  EXPECT_LT(image.color.a, 0.6f);
  EXPECT_GT(image.color.a, 0.45f);
  frames(40);
  EXPECT_EQ(image.color, Color(1, 0.5f, 0.25f, 1));
  // A later showing fades again from clear, to an opacity of 1 (a goal of 255 would jump).
  o.set_active(false);
  o.set_active(true);
  // Read before any frame runs, so the reset to clear has to happen while the object is being
  // activated.
  EXPECT_EQ(image.color.a, 0);
  EXPECT_EQ(f.target_color.a, 1);
  frames(3);
  EXPECT_GT(image.color.a, 0);
  EXPECT_LT(image.color.a, 0.5f) << "a fade, not a jump";
  frames(40);
  EXPECT_EQ(image.color.a, 1);
}

TEST_F(Faders, PausedStepsTakeThresholdsOfTheirOwn) {
  struct Case {
    const char* what;
    bool raw;
    float time_scale;
    int most_frames;
  };
  // 0.03 a frame is 34 frames; speed 2 at a time scale of 0.5 alone would be 60.
  const Case cases[] = {
      {"raw image paused", true, 0, 34},        {"image paused", false, 0, 34},
      {"image slowed to 0.5 counts as paused", false, 0.5f, 22},
      {"raw image slowed to 0.5 does not", true, 0.5f, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::GameObject& o = world.create_object("Picture");
    // The two faders are separate types, so the loop watches their progress through a pointer into
    // whichever one was added; it is valid until the object is destroyed.
    float* progress = nullptr;
    engine::ui::Graphic* g = nullptr;
    if (c.raw) {
      g = &o.add<engine::ui::RawImage>();
      progress = &o.add<curve_fadeout>().incrementStep;
    } else {
      g = &o.add<engine::ui::Image>();
      progress = &o.add<curve_fadeout_image>().incrementStep;
    }
    world.set_time_scale(c.time_scale);
    frames(1);
    const int done = frames_until([&] { return *progress >= 1; }, 80);
    EXPECT_LE(done, c.most_frames);
    // For a bound of 34 this accepts 18 to 34 frames, and for 60 it accepts 44 to 60, so the two
    // speeds cannot pass for each other. A fade that never ends returns 81 and fails the upper
    // bound.
    EXPECT_GE(done, c.most_frames - 16);
    EXPECT_EQ(g->color.a, 1);
    world.destroy(o);
    frames(1);
  }
}

TEST_F(Faders, ImageFaderRevealsItsFollowUpsThenHidesItself) {
  engine::GameObject& o = world.create_object("Banner");
  auto& image = o.add<engine::ui::Image>();
  auto& f = o.add<curve_fadeout_image>();
  f.initial_offset = 0.2f;
  f.final_offset = 0.8f;
  f.should_disable = true;
  engine::GameObject& next = world.create_object("Next");
  next.set_active(false);  // as the scene leaves it: the first showing hides nothing
  f.next_obj = {engine::ObjectRef(next)};
  frames(1);
  EXPECT_FALSE(next.active_self());
  EXPECT_NEAR(image.color.a, 0.2f, 0.05f);
  frames_until([&] { return f.incrementStep >= 1; }, 60);
  EXPECT_FLOAT_EQ(image.color.a, 0.8f);
  // Progress has reached 1, but the reveal and the hiding belong to the next frame, so the object
  // is still shown here.
  EXPECT_TRUE(o.active_self());
  frames(1);
  EXPECT_TRUE(next.active_self());
  EXPECT_FALSE(o.active_self());
  // Shown again: the follow-ups hide and the fade starts over.
  o.set_active(true);
  EXPECT_FALSE(next.active_self());
  EXPECT_FLOAT_EQ(image.color.a, 0.2f);
  EXPECT_FALSE(f.once);
}

}  // namespace
