/*
 * Slides panels in with the two mover types, curveMove and CurveMoveNew, and checks where they
 * are, how far they have got and when their follow-up object appears. Both are handled as
 * uimotion::SlideIn, so one table of cases can drive either kind. A slide starts 200 units back
 * along the element's own x axis and ends on the position the element had when it was made. The
 * later tests cover what holds a slide: a house interstitial for both kinds, the gift and rating
 * panels for curveMove.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/anim_curve.h"
#include "engine/math.h"
#include "tests/uimotion/motion_fixture.h"
#include "uimotion/curve_move.h"
#include "uimotion/curve_move_new.h"
#include "uimotion/house_interstitial.h"

namespace {

using engine::Vec3;
using engine::anim::AnimationCurve;

class Movers : public test::MotionTest {
 protected:
  // A mover of either kind on a new element at `at`, with one follow-up object.
  uimotion::SlideIn& mover(bool curve_move, Vec3 at, bool rect = true) {
    engine::GameObject& o = element("Panel", at, rect);
    // The casts give both arms of the conditional the same pointer type.
    uimotion::SlideIn* m = curve_move ? static_cast<uimotion::SlideIn*>(&o.add<curveMove>())
                                      : static_cast<uimotion::SlideIn*>(&o.add<CurveMoveNew>());
    // Each call replaces follow_up, so after two calls it refers to the second mover's object.
    follow_up = &world.create_object("FollowUp");
    m->next_obj = {engine::ObjectRef(follow_up)};
    return *m;
  }
  engine::GameObject* follow_up = nullptr;
};

TEST_F(Movers, ReachTheirTargetExactlyAndRevealFollowUpsAtFourTenths) {
  struct Case {
    const char* what;
    bool curve_move;
    bool rect;
    float time_scale;
    AnimationCurve curve;
    int most_frames;
  };
  const Case cases[] = {
      // Paused: 0.025 a frame, done on frame 40 whatever the curve.
      {"curveMove paused", true, true, 0, AnimationCurve::ease_in_out(), 40},
      {"CurveMoveNew paused", false, true, 0, AnimationCurve::ease_in_out(), 40},
      {"plain object paused", false, false, 0, AnimationCurve::linear(), 40},
      {"paused, flat curve", true, true, 0, AnimationCurve::constant(0), 40},
      // Running: speed 2 at 60 frames a second is 30 frames.
      {"curveMove running", true, true, 1, AnimationCurve::ease_in_out(), 30},
      {"plain object running", false, false, 1, AnimationCurve::ease_out(), 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Vec3 target{120, -40, 0};
    uimotion::SlideIn& m = mover(c.curve_move, target, c.rect);
    m.curve = c.curve;
    world.set_time_scale(c.time_scale);
    frames(1);  // Start: the element jumps back by the slide distance, then takes a first step
    // The start is 120 - 200 = -80, and the limit of -30 leaves room for the first step, whose
    // size depends on the curve.
    EXPECT_LT(position_of(m.game_object()).x, target.x - 150);
    EXPECT_EQ(position_of(m.game_object()).y, target.y);
    EXPECT_FALSE(follow_up->active_self());
    bool revealed_early = false, revealed = false;
    const int done = frames_until(
        [&] {
          // The reveal comes on the frame after the progress passed 0.4.
          if (follow_up->active_self() && !revealed) {
            revealed = true;
            revealed_early = m.incrementStep < 0.4f;
          }
          return m.incrementStep >= 1;
        },
        60);
    // The Start frame already took a step and is not in this count, so the limits have a frame to
    // spare.
    EXPECT_LE(done, c.most_frames);
    // Compared without tolerance. The flat curve stays at 0 to the end, so the final position has
    // to come from the target and not from the curve's last value.
    EXPECT_EQ(position_of(m.game_object()), target) << "exactly on target";
    EXPECT_TRUE(revealed);
    EXPECT_FALSE(revealed_early);
    frames(3);
    EXPECT_EQ(position_of(m.game_object()), target) << "and it stays there";
    world.destroy(m.game_object());
    // follow_up points to a destroyed object from here until the next mover() call replaces it.
    world.destroy(*follow_up);
    frames(1);
  }
}

// The jump follows the element's rotation: a quarter turn about z makes (-200, 0) into (0, -200),
// so from the target (10, 20) the element lands on (10, -180).
TEST_F(Movers, ReactivationJumpsBackAlongTheirOwnXAxisAndSlidesInAgain) {
  struct Case {
    const char* what;
    float z_degrees;
    Vec3 jump;
    bool quick;
  };
  const Case cases[] = {
      {"upright", 0, {-200, 0, 0}, true},
      {"turned a quarter", 90, {0, -200, 0}, true},
      {"without QuickSlideOnEnable it stays put and finished", 0, {0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Vec3 target{10, 20, 0};
    uimotion::SlideIn& m = mover(false, target);
    m.transform().set_local_euler_angles({0, 0, c.z_degrees});
    world.set_time_scale(0);
    // At 0.025 a paused frame the slide needs 40 frames; 45 leave it finished before the
    // reactivation.
    frames(45);
    ASSERT_EQ(position_of(m.game_object()), target);
    // Set after the first slide, so the case without it has also slid in once and keeps its
    // progress of 1.
    m.QuickSlideOnEnable = c.quick;
    m.game_object().set_active(false);
    m.game_object().set_active(true);
    // No frame runs between the activation and this reading, so the jump must be made on enabling.
    const Vec3 p = position_of(m.game_object());
    EXPECT_NEAR(p.x, target.x + c.jump.x, 1e-3f);
    EXPECT_NEAR(p.y, target.y + c.jump.y, 1e-3f);
    EXPECT_FALSE(follow_up->active_self()) << "hidden again until 0.4";
    EXPECT_EQ(m.incrementStep, c.quick ? 0.0f : 1.0f);
    frames(40);
    EXPECT_EQ(position_of(m.game_object()), target);
    // The follow-up comes back in the third case too, although that mover has nothing left to
    // slide.
    EXPECT_TRUE(follow_up->active_self());
    world.destroy(m.game_object());
    frames(1);
  }
}

TEST_F(Movers, AHouseInterstitialFreezesEveryMoverWhereItIsUntilItCloses) {
  EXPECT_FALSE(uimotion::house_interstitial_showing());
  // Registers the address of the flag, so the plain assignments below are seen without registering
  // again.
  register_house_interstitial();
  uimotion::SlideIn& a = mover(true, {0, 0, 0});
  uimotion::SlideIn& b = mover(false, {50, 0, 0}, false);
  world.set_time_scale(0);
  // Ten paused steps of 0.025 bring the progress to about 0.25, well inside the slide, so a freeze
  // can be told from a finished mover.
  frames(10);
  const Vec3 pa = position_of(a.game_object()), pb = position_of(b.game_object());
  const float progress = a.incrementStep;
  ASSERT_GT(progress, 0.2f);
  test::house_interstitial = true;
  EXPECT_TRUE(uimotion::house_interstitial_showing());
  // Longer than a whole paused slide of 40 frames: a mover that went on would be at its target by
  // now.
  frames(60);
  EXPECT_EQ(position_of(a.game_object()), pa);
  EXPECT_EQ(position_of(b.game_object()), pb);
  EXPECT_EQ(a.incrementStep, progress);
  test::house_interstitial = false;
  frames(40);
  EXPECT_EQ(position_of(a.game_object()), Vec3(0, 0, 0));
  EXPECT_EQ(position_of(b.game_object()), Vec3(50, 0, 0));
}

TEST_F(Movers, CurveMoveAloneWaitsForTheGiftPanelAndItsRatingPanel) {
  engine::GameObject& rate = world.create_object("RateUs");
  uimotion::SlideIn& waiting = mover(true, {0, 0, 0});
  // The cast is valid because mover(true, ...) adds a curveMove.
  static_cast<curveMove&>(waiting).rate_us_panel = engine::ObjectRef(rate);
  uimotion::SlideIn& other = mover(false, {0, 0, 0});
  world.set_time_scale(0);
  // The rating panel is still shown in this frame, which keeps curveMove at 0 from the start.
  frames(1);
  MissionHud::IsGiftShown = true;
  // The panel is hidden while the gift flag is set, and shown again once the flag is cleared, so
  // each hold is tested without the other.
  rate.set_active(false);
  frames(5);
  EXPECT_EQ(waiting.incrementStep, 0) << "the gift panel holds curveMove";
  EXPECT_GT(other.incrementStep, 0) << "CurveMoveNew waits for nothing but a house interstitial";
  MissionHud::IsGiftShown = false;
  rate.set_active(true);
  frames(5);
  EXPECT_EQ(waiting.incrementStep, 0) << "a shown rating panel holds it";
  rate.set_active(false);
  frames(40);
  EXPECT_EQ(waiting.incrementStep, 1);
}

TEST_F(Movers, SetDefinedPosPlacesTheElementOnItsLocalTarget) {
  engine::GameObject& parent = world.create_object("Parent");
  // Moves the parent off the origin so that local and world positions differ: the badge's local x
  // of 30 is 530 in the world, and mixing the two would show.
  parent.transform().set_position({500, 0, 0});
  engine::GameObject& o = element("Badge", {30, 40, 5}, false, &parent);
  auto& m = o.add<CurveMoveNew>();
  frames(1);
  // 30 - 200 = -170; y and z keep their values.
  EXPECT_EQ(o.transform().local_position(), Vec3(-170, 40, 5));
  m.set_defined_pos();
  EXPECT_EQ(o.transform().local_position(), Vec3(30, 40, 5)) << "a local value is set as the local position";
}

}  // namespace
