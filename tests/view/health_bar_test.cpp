// The health bar: the foreground's width and shift for a health value, directly and by
// the named message.
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "view/health_bar_controller.h"

namespace {

using engine::Vec3;

class HealthBarTest : public ::testing::Test {
 protected:
  engine::World world;
  engine::GameObject* bar_object = nullptr;
  engine::GameObject* foreground = nullptr;
  health_bar_controller* bar = nullptr;

  // The batch stays open until the constructor returns, so the controller has its foreground set
  // before it activates, as it would when loaded from a finished scene.
  HealthBarTest() {
    engine::World::Batch batch(world);
    bar_object = &world.create_object("HealthBar");
    bar_object->add<engine::ui::Image>();
    foreground = &world.create_object("Foreground", bar_object);
    bar = &bar_object->add<health_bar_controller>();
    bar->fg_object = *foreground;
  }

  // The x values are computed from health and get a tolerance. The y and z values must stay
  // exactly as created, so any drift there fails.
  void expect_bar(Vec3 scale, Vec3 position) {
    const Vec3& s = foreground->transform().local_scale();
    const Vec3& p = foreground->transform().local_position();
    EXPECT_NEAR(s.x, scale.x, 1e-6f);
    EXPECT_EQ(s.y, scale.y);
    EXPECT_EQ(s.z, scale.z);
    EXPECT_NEAR(p.x, position.x, 1e-6f);
    EXPECT_EQ(p.y, position.y);
    EXPECT_EQ(p.z, position.z);
  }
};

TEST_F(HealthBarTest, TakesTheImageOnItsObjectOnCreation) {
  EXPECT_EQ(bar->fg_image_bar.get(), bar_object->get<engine::ui::Image>());
}

TEST_F(HealthBarTest, WidthFollowsHealthClampedToTheBar) {
  struct Case {
    int health;
    float width;
    float shift;
  };
  // The shift is -1.5 times the missing share of the width: health 25 gives width 0.25 and shift
  // -1.5 * 0.75 = -1.125. Health 150 gives the same bar as 100, and -10 the same as 0.
  for (const Case c : {Case{150, 1.0f, 0.0f}, Case{100, 1.0f, 0.0f}, Case{50, 0.5f, -0.75f}, Case{25, 0.25f, -1.125f},
                       Case{0, 0.0f, -1.5f}, Case{-10, 0.0f, -1.5f}}) {
    SCOPED_TRACE(c.health);
    bar->change_health(c.health);
    expect_bar({c.width, 1, 1}, {c.shift, 0, 0});
  }
}

TEST_F(HealthBarTest, TheNamedMessageReachesIt) {
  // A true result means that some receiver on the object took the message with an int argument.
  EXPECT_TRUE(bar_object->send_message("change_health", engine::Value(50)));
  expect_bar({0.5f, 1, 1}, {-0.75f, 0, 0});
}

TEST_F(HealthBarTest, WithoutAForegroundNothingMoves) {
  bar->fg_object.reset();
  bar->change_health(40);
  // These are the scale and position the foreground was created with.
  expect_bar({1, 1, 1}, {0, 0, 0});
}

}  // namespace
