// The firing range in a window, driven through the console as a player would: a walk
// along the firing line where every weapon is selected, fired and shows its view model; the crosshair is drawn, red on an
// enemy soldier and white on the companion; keys, taps and touch drags move, fire and
// turn the player.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "fps/player/look_input.h"
#include "fps/soldiers/soldier_health.h"
#include "fps/soldiers/soldier_pose.h"
#include "fps/weapons/gun_unit.h"
#include "fps/weapons/weapon_rack.h"
#include "tests/windowed/window_fixture.h"

namespace {

using engine::Color;
using engine::Vec2;

std::filesystem::path out_dir() { return test::window_out_dir("range"); }

// Game time in fixed steps, so ready times and fire rates count frames, not the speed of
// the machine.
class RangeWindow : public test::WindowTest {
 protected:
  void SetUp() override { open("range", 30); }

  static Color at(const engine::Image& img, int x, int y_from_bottom) {
    return WindowTest::at(img, Vec2(static_cast<float>(x), static_cast<float>(y_from_bottom)));
  }
  void save(const engine::Image& img, const std::string& name) { WindowTest::save(img, out_dir() / name); }
  // Pixels of a region that differ between two pictures of the same view.
  static int changed_pixels(const engine::Image& a, const engine::Image& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; y += 2)
      for (int x = x0; x < x1; x += 2)
        if (difference(at(a, x, y), at(b, x, y)) > 0.15f) ++n;
    return n;
  }
  fps::WeaponRack& rack() { return *world.find_path("/Player/FpsPlayer/Weapons")->get<fps::WeaponRack>(); }
  fps::LookInput& look() { return *world.find_path("/Player/FpsPlayer/CameraRig")->get<fps::LookInput>(); }
  engine::ui::Image& crosshair() { return *world.find_path("/PlayerCanvas/Crosshair")->get<engine::ui::Image>(); }
  // Turns the view level toward a point on the range.
  void face(float x, float z) {
    engine::Vec3 eye = world.find_path("/Player/FpsPlayer")->transform().position();
    look().yaw = std::atan2(x - eye.x, z - eye.z) * 57.29578f;
    look().pitch = 0;
    frames(10);
  }
};

TEST_F(RangeWindow, AWalkAlongTheFiringLineWithEveryWeapon) {
  const int w = screen_width(), h = screen_height();
  engine::GameObject* body = world.find_path("/Player/FpsPlayer");
  for (int slot = 0; slot < static_cast<int>(rack().weapons.size()); ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    // A few steps to the left along the firing line, then aim down the range above the
    // soldiers' heads so the crosshair is white and the shots fly free.
    face(body->transform().position().x, 60);
    float x = body->transform().position().x;
    run("key down a");
    frames(12);
    run("key up a");
    frames(6);
    EXPECT_LT(body->transform().position().x, x - 0.5f) << "walked along the line";
    face(body->transform().position().x, 60);
    look().pitch = 5;
    frames(2);
    run("key down " + std::to_string(slot + 1));
    frames(1);
    run("key up " + std::to_string(slot + 1));
    frames(90);  // past every gun's ready time
    fps::GunUnit* gun = rack().current();
    ASSERT_NE(gun, nullptr);
    ASSERT_EQ(rack().current_weapon, slot);

    engine::Image armed = capture();
    // The crosshair: its white bars are drawn just off the centre of the screen.
    int white = 0;
    for (int d = 6; d < 24; ++d)
      for (Vec2 p : {Vec2(w / 2 + d, h / 2), Vec2(w / 2 - d, h / 2), Vec2(w / 2, h / 2 + d), Vec2(w / 2, h / 2 - d)})
        if (Color c = at(armed, static_cast<int>(p.x), static_cast<int>(p.y)); c.r > 0.85f && c.g > 0.85f && c.b > 0.85f)
          ++white;
    EXPECT_GT(white, 20) << "crosshair bars at the centre";

    // The view model: the lower right of the screen changes when the weapons are hidden.
    run("setactive /Player/FpsPlayer/Weapons 0");
    frames(1);
    engine::Image bare = capture();
    run("setactive /Player/FpsPlayer/Weapons 1");
    frames(2);
    EXPECT_GT(changed_pixels(armed, bare, w / 2, 0, w, h / 2), 800) << gun->display_name << " view model drawn";

    // Fire: the gun uses ammunition (the knife swings).
    int rounds = gun->bullets_left + gun->ammo;
    float shot = gun->last_shot_time;
    run("mouse down 0");
    frames(3);
    run("mouse up 0");
    frames(gun->is_grenade() ? 10 : 3);
    if (gun->is_melee())
      EXPECT_GT(gun->last_shot_time, shot) << "knife swung";
    else
      EXPECT_LT(gun->bullets_left + gun->ammo, rounds) << gun->display_name << " fired";
    save(capture(), "weapon_" + std::to_string(slot) + ".png");
  }
}

TEST_F(RangeWindow, CrosshairIsRedOnAnEnemyAndWhiteOnTheCompanion) {
  face(-8, 18);  // the nearest enemy soldier
  EXPECT_EQ(crosshair().color, Color(1, 0, 0, 1));
  engine::Image on_enemy = capture();
  save(on_enemy, "crosshair_enemy.png");
  const int w = screen_width(), h = screen_height();
  Color bar = at(on_enemy, w / 2 + 14, h / 2);
  EXPECT_GT(bar.r, 0.8f);
  EXPECT_LT(bar.g, 0.3f);

  face(9, 12);  // the companion in blue
  EXPECT_EQ(crosshair().color, Color(1, 1, 1, 1));
}

TEST_F(RangeWindow, AShotSoldierFallsAndAFreshOneTakesHisPost) {
  engine::GameObject* soldier = world.find_path("/RangeSoldier");
  ASSERT_NE(soldier, nullptr);
  fps::SoldierHealth* health = soldier->get<fps::SoldierHealth>();
  engine::ObjectRef body(soldier);
  engine::Vec3 at_post = soldier->transform().position();
  // A head shot on the nearest soldier through the sniper's scope (no spread): the head
  // is at eye height.
  face(at_post.x, at_post.z);
  run("key down 4");
  frames(1);
  run("key up 4");
  frames(90);
  run("mouse down 1");
  frames(90);
  run("mouse down 0");
  frames(2);
  run("mouse up 0");
  run("mouse up 1");
  frames(60);
  ASSERT_TRUE(health->dead) << "one sniper round at 20 units";
  fps::SoldierPose* pose = soldier->get_in_children<fps::SoldierPose>();
  ASSERT_NE(pose, nullptr);
  EXPECT_TRUE(pose->fallen());
  save(capture(), "soldier_down.png");

  // The body is removed, and the post is manned again a few seconds later.
  frames(60 * 14);
  EXPECT_FALSE(body) << "the body is gone";
  int manned = 0;
  for (engine::GameObject* o : world.find_all_with_tag("Flesh"))
    if (glm::distance(o->transform().position(), at_post) < 0.5f && !o->get<fps::SoldierHealth>()->dead) ++manned;
  EXPECT_EQ(manned, 1);
}

TEST_F(RangeWindow, TheSniperScopeNarrowsTheView) {
  run("key down 4");
  frames(1);
  run("key up 4");
  frames(90);
  auto* camera = engine::render::Camera::main(world);
  float wide = camera->field_of_view;
  run("mouse down 1");
  frames(90);
  EXPECT_LT(camera->field_of_view, wide * 0.6f);
  engine::Image scoped = capture();
  save(scoped, "sniper_scope.png");
  const int w = screen_width(), h = screen_height();
  // The lens mask: black at the corners of the lens square, the view inside it.
  Color edge = at(scoped, w / 2 - h / 2 + 12, 12);
  EXPECT_LT(edge.r + edge.g + edge.b, 0.2f) << "mask outside the lens";
  Color inside = at(scoped, w / 2 - h / 5, h / 2 + h / 5);
  EXPECT_GT(inside.r + inside.g + inside.b, 0.6f) << "the range seen through the lens";
  run("mouse up 1");
  frames(90);
  EXPECT_NEAR(camera->field_of_view, wide, 1.0f);
}

TEST_F(RangeWindow, ConsoleKeysTapsAndTouchesDriveThePlayer) {
  engine::GameObject* body = world.find_path("/Player/FpsPlayer");
  float z0 = body->transform().position().z;
  run("key down s");  // away from the firing line's bench
  frames(30);
  run("key up s");
  frames(10);
  EXPECT_LT(body->transform().position().z, z0 - 2.0f) << "walked backward";

  // A tap on the on-screen fire button fires the pistol.
  fps::GunUnit* pistol = rack().current();
  ASSERT_NE(pistol, nullptr);
  int before = pistol->bullets_left;
  engine::Rect fire = world.find_path("/PlayerCanvas/TouchControls/FireButton")->get<engine::ui::RectTransform>()->screen_rect();
  run("tap " + std::to_string(static_cast<int>(fire.center().x)) + " " + std::to_string(static_cast<int>(fire.center().y)));
  frames(2);
  EXPECT_EQ(pistol->bullets_left, before - 1);

  // A finger dragged across an empty part of the screen turns the view.
  float yaw = look().yaw;
  run("touch down 3 700 600");
  frames(1);
  for (int i = 1; i <= 10; ++i) {
    run("touch move 3 " + std::to_string(700 + i * 20) + " 600");
    frames(1);
  }
  run("touch up 3 900 600");
  frames(5);
  EXPECT_GT(look().yaw, yaw + 5.0f) << "dragging right turns right";
}

}  // namespace
