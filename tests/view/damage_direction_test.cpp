// Where the damage-direction arc points, and how it follows the view and fades.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "view/damage_direction.h"

namespace {

using engine::Vec3;

// Each row gives a forward vector, a hit position and the expected angle from the origin, with
// positive angles to the right. Facing +x, a hit at -z is on the right hand, so that row expects
// 90, and {10, 50, 10} gives 45 because only x and z count.
TEST(DamageDirection, BearingIsClockwiseFromAheadOnTheGround) {
  const struct {
    Vec3 forward, from;
    float degrees;
  } cases[] = {
      {{0, 0, 1}, {0, 0, 10}, 0},     {{0, 0, 1}, {10, 0, 0}, 90},     {{0, 0, 1}, {-10, 0, 0}, -90},
      {{0, 0, 1}, {0, 0, -10}, 180},  {{1, 0, 0}, {0, 0, -10}, 90},    {{0, 0, 1}, {10, 50, 10}, 45},  // height ignored
      {{0, 0.9f, 0.1f}, {0, 0, 5}, 0}, {{0, 0, 1}, {0, 3, 0}, 0},  // straight above: no direction, ahead
  };
  for (const auto& c : cases) {
    const float b = DamageDirection::bearing({0, 0, 0}, c.forward, c.from);
    // Directly behind may come out as 180 or -180, so that row compares the magnitude; the other
    // rows keep their sign, which tells left from right.
    EXPECT_NEAR(c.degrees == 180 ? std::abs(b) : b, c.degrees, 0.01f) << c.from.x << " " << c.from.z;
  }
}

TEST(DamageDirection, ArcsTurnTowardTheShooterFollowTheViewAndFade) {
  engine::World w;
  engine::GameObject* eye_object = nullptr;
  DamageDirection* indicator = nullptr;
  {
    // The inner scope closes the batch before the first step, by which time the view, the duration
    // and both inactive arcs are set.
    engine::World::Batch batch(w);
    eye_object = &w.create_object("Eye");
    engine::GameObject& ring = w.create_object("Ring");
    ring.add<engine::ui::RectTransform>();
    indicator = &ring.add<DamageDirection>();
    indicator->view = *eye_object;
    indicator->duration = 1;
    for (int i = 0; i < 2; ++i) {
      engine::GameObject& arc = w.create_object("Arc" + std::to_string(i), &ring);
      arc.add<engine::ui::RectTransform>();
      arc.add<engine::ui::Image>();
      arc.set_active(false);
      indicator->arcs.emplace_back(arc);
    }
  }
  w.step();
  DamageDirection& d = *indicator;
  engine::GameObject& eye = *eye_object;
  auto z_angle = [](engine::GameObject* o) { return engine::math::euler_angles(o->transform().local_rotation()).z; };

  d.show_hit({10, 0, 0});  // to the right: the arc turns clockwise, a quarter
  engine::GameObject* first = d.arcs[0].get();
  ASSERT_TRUE(first->active_self());
  // Euler z grows counterclockwise, so a bearing of 90 is a turn of -90, read back as 270.
  EXPECT_NEAR(z_angle(first), 270, 0.5f);
  const float fresh = first->get<engine::ui::Image>()->color.a;

  // No new hit is reported here, so the step itself must aim the arc again from the remembered
  // position.
  eye.transform().set_rotation(engine::math::euler(0, 90, 0));  // the player turns to face it
  w.step();
  EXPECT_NEAR(std::fmod(z_angle(first) + 360.0f, 360.0f), 0, 0.5f) << "now ahead: up";
  EXPECT_LT(first->get<engine::ui::Image>()->color.a, fresh);

  d.show_hit({-10, 0, 0});
  d.show_hit({0, 0, -10});  // a third hit takes the arc closest to its end
  // There are only two arcs, so three hits still show two.
  EXPECT_EQ(d.shown(), 2);
  for (int i = 0; i < 61; ++i) w.step();
  EXPECT_EQ(d.shown(), 0);
  EXPECT_FALSE(d.arcs[0]->active_self());
  EXPECT_FALSE(d.arcs[1]->active_self());
}

}  // namespace
