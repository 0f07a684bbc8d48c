/*
 * Exercises small timed interface helpers: hiders, a clip player, and material, tint and image
 * effects. Durations are measured by stepping the fixture's world, where 60 frames are one second,
 * and the accepted ranges allow a few frames for rounding and for the frame on which a component
 * starts. Setting the time scale to 0 separates helpers that run on game time from those that run
 * on real time. Objects are hidden and shown with set_active, which restarts a helper's delay.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/animation.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "tests/uimotion/motion_fixture.h"
#include "uimotion/alpha_control.h"
#include "uimotion/diable_after.h"
#include "uimotion/fade_in_out.h"
#include "uimotion/make_disable_after_some_time.h"
#include "uimotion/off_switch_pane.h"
#include "uimotion/on_enable_anim.h"
#include "uimotion/scratch_effect.h"

namespace {

using engine::Vec3;

class TimedHelpers : public test::MotionTest {};

TEST_F(TimedHelpers, GameTimeHiderWaitsThroughAPauseAndTheRealTimeOneDoesNot) {
  engine::GameObject& game = world.create_object("GameTimed");
  game.add<diable_after>();  // 1.5 s
  engine::GameObject& real = world.create_object("RealTimed");
  real.add<MakeDisableAfterSomeTime>();  // 1 s
  world.set_time_scale(0);
  frames(1);
  // Both objects are shown anew after the time scale became 0, so both delays begin inside the
  // pause.
  game.set_active(false);  // shown during the pause
  game.set_active(true);
  real.set_active(false);
  real.set_active(true);
  const int real_done = frames_until([&] { return !real.active_self(); }, 300);
  EXPECT_GE(real_done, 59);
  EXPECT_LE(real_done, 61);
  frames(300);
  EXPECT_TRUE(game.active_self()) << "five paused seconds later";
  world.set_time_scale(1);
  const int game_done = frames_until([&] { return !game.active_self(); }, 300);
  // The full 1.5 s, 90 frames, is still to run: none of the 360 or so paused frames were counted.
  EXPECT_GE(game_done, 90);
  EXPECT_LE(game_done, 92);
}

TEST_F(TimedHelpers, HidingCancelsThePendingHideSoAShowingGetsItsFullTime) {
  engine::GameObject& o = world.create_object("Notice");
  o.add<diable_after>();
  frames(60);  // 1 s of its 1.5
  o.set_active(false);
  o.set_active(true);
  frames(60);
  EXPECT_TRUE(o.active_self()) << "an old call would have hidden it 0.5 s into this showing";
  // 60 + 31 = 91 frames, just past the 90 that 1.5 s takes.
  frames(31);
  EXPECT_FALSE(o.active_self());
}

TEST_F(TimedHelpers, OffSwitchPaneHidesItsObject) {
  engine::GameObject& o = world.create_object("Pane");
  o.add<OffSwitchPane>().OffThis();
  EXPECT_FALSE(o.active_self());
}

TEST_F(TimedHelpers, OnEnableAnimReplaysItsClipAndHidesAfterItsLength) {
  engine::GameObject& o = world.create_object("Shell");
  auto& anim = o.add<engine::anim::Animation>();
  anim.add_clip("fired_anim_1", 0.5f);
  // With automatic play off, a playing clip can be put down to on_enable_anim.
  anim.play_automatically = false;
  o.add<on_enable_anim>();
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    // Changes nothing in the first pass, where the object is active as created; in the second it
    // brings back the object that the helper hid.
    o.set_active(true);
    EXPECT_TRUE(anim.is_playing("fired_anim_1"));
    const int done = frames_until([&] { return !o.active_self(); }, 120);
    EXPECT_GE(done, 30);
    EXPECT_LE(done, 32);
  }
}

TEST_F(TimedHelpers, OnEnableAnimWithoutItsClipStaysShownAndSaysSoOnce) {
  struct Case {
    const char* what;
    bool animation;
  };
  for (const Case& c : {Case{"no animation", false}, Case{"unknown clip", true}}) {
    SCOPED_TRACE(c.what);
    // Opened before the object is made, so a message logged while the component is being added
    // counts too.
    engine::Log::Capture log;
    engine::GameObject& o = world.create_object("Shell");
    if (c.animation) o.add<engine::anim::Animation>().add_clip("other", 0.5f);
    o.add<on_enable_anim>();
    for (int i = 0; i < 5; ++i) {
      o.set_active(false);
      o.set_active(true);
      // 40 frames outlast the 0.5 s of the clip "other", so a hide timed by the wrong clip would
      // show.
      frames(40);
    }
    EXPECT_TRUE(o.active_self());
    // One line for all the showings of this object, not one for each.
    EXPECT_EQ(log.lines().size(), 1u);
    world.destroy(o);
    frames(1);
  }
}

TEST_F(TimedHelpers, AlphaControlRampsOverTwoSecondsAndEndsExactlyAtOne) {
  engine::GameObject& o = world.create_object("Glow");
  auto mat = std::make_shared<engine::render::Material>("glow");
  o.add<engine::render::MeshRenderer>(nullptr, mat);
  o.add<AlphaControl>();
  float last = -1;
  int frames_run = 0;
  // The fallback of -1 stands for a property not yet written. It matches the starting value of
  // last, so frames before the first write pass the rising check.
  while (frames_run < 200 && mat->get_float("_p", -1) < 1) {
    world.step();
    ++frames_run;
    const float p = mat->get_float("_p", -1);
    EXPECT_GE(p, last);
    last = p;
  }
  // An exact 1: a last step that went past the end would fail. Two seconds are 120 frames.
  EXPECT_EQ(mat->get_float("_p"), 1.0f);
  EXPECT_GE(frames_run, 119);
  EXPECT_LE(frames_run, 123);
  frames(10);
  EXPECT_EQ(mat->get_float("_p"), 1.0f);
}

TEST_F(TimedHelpers, TintFadeRisesToHalfAndRestartsFromClear) {
  engine::GameObject& o = world.create_object("Smoke");
  auto mat = std::make_shared<engine::render::Material>("smoke");
  // The alpha starts at 0.9 so that a fade beginning from clear is easy to tell from one that
  // carries on from the old value.
  mat->set_color("_TintColor", {0.5f, 0.5f, 0.5f, 0.9f});
  auto& r = o.add<engine::render::MeshRenderer>(nullptr, mat);
  auto& f = o.add<fade_in_out>();
  f.render_to_fade = engine::Ref<engine::render::MeshRenderer>(r);
  frames(1);
  f.fade_out();
  frames(20);
  const float midway = mat->get_color("_TintColor").a;
  EXPECT_NEAR(midway, 0.7f * 20 / 60, 1e-4f);
  f.fade_out();  // again: from clear
  frames(1);
  // One step of 0.7 / 60, about 0.012. A fade that had not restarted would be near 0.245.
  EXPECT_NEAR(mat->get_color("_TintColor").a, 0.7f / 60, 1e-4f);
  const int done = frames_until([&] { return !f.is_fade_out; }, 120);
  // Reaching 0.5 takes 0.5 * 60 / 0.7 = 42.9, so 43 steps, and one of them has already run.
  EXPECT_GE(done, 41);  // about 0.71 s
  EXPECT_LE(done, 44);
  // Not an exact value, since the last step may pass the goal: 43 steps give about 0.502.
  EXPECT_GE(mat->get_color("_TintColor").a, 0.5f);
  EXPECT_EQ(mat->get_color("_TintColor").r, 0.5f);
}

TEST_F(TimedHelpers, ScratchFillsThenStretchesAndZeroDurationsFinishAtOnce) {
  struct Case {
    const char* what;
    float scratch, scaling;
    int fill_frames, stretch_frames;
  };
  const Case cases[] = {
      {"as designed", 0.25f, 1.5f, 15, 90},
      {"no durations", 0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A copy of the game's generator, taken before the component exists. If the next number drawn
    // from it equals the next from a later copy, the effect took nothing from the shared sequence
    // while choosing its scale.
    const engine::Random game_before = engine::Random::global();
    engine::GameObject& mark = world.create_object("Scratch");
    engine::GameObject& line = world.create_object("Line", &mark);
    auto& image = line.add<engine::ui::Image>();
    auto& s = mark.add<scratch_effect>();
    s.child_image = engine::Ref<engine::ui::Image>(image);
    s.time_of_scrath = c.scratch;
    s.time_of_scaling = c.scaling;
    frames(1);
    EXPECT_GE(s.final_scale.x, 2.5f);
    EXPECT_LE(s.final_scale.x, 3.0f);
    EXPECT_GE(s.final_scale.y, 1.0f);
    EXPECT_LE(s.final_scale.y, 1.3f);
    engine::Random game_after = engine::Random::global();
    engine::Random copy = game_before;
    EXPECT_EQ(copy.next_u64(), game_after.next_u64()) << "the game's sequence is untouched";
    // With a duration of 0 a plain 0 / 0 would give NaN, which fails every > or >= test; the wait
    // would then run to its limit and return 61.
    const int filled = frames_until([&] { return image.fill_amount() > 0.99f; }, 60);
    EXPECT_LE(filled, c.fill_frames);
    // Counted from the end of the fill, since the stretch follows it: 1.5 s is 90 frames, accepted
    // from 88 to 91.
    const int stretched = frames_until([&] { return mark.transform().local_scale().x >= s.final_scale.x; }, 200);
    EXPECT_LE(stretched, c.stretch_frames + 1);
    EXPECT_GE(stretched, c.stretch_frames - 2);
    EXPECT_EQ(mark.transform().local_scale(), s.final_scale);
    world.destroy(mark);
    frames(1);
  }
}

}  // namespace
