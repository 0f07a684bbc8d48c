/*
 * Sets off blasts near dummies, the player's body and a loose crate, and checks the damage or push
 * they receive. Some tests call the effects component directly, others let a grenade's fuse run
 * out, and both follow the same linear falloff. The scene is placed and stepped before each blast,
 * then hit points or velocity are read back.
 */
#include <gtest/gtest.h>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigid_body.h"
#include "fps/weapons/grenade.h"
#include "tests/fps/weapons/weapon_scene.h"

using engine::Vec3;
using fps::GunKind;
using fps::GunUnit;

namespace {

class Explosions : public test::WeaponScene {};

TEST_F(Explosions, DamageFallsOffLinearlyToTheEdgeOfTheBlast) {
  // The torso's centre (1.175 up) is the box nearest the blast at that height.
  struct Case {
    // Damage is 100 * (1 - distance / 7), so 1.75 m gives 100 * 0.75 = 75. The 6.9 m row sits just
    // inside the edge; 9 m lies past it and must give 0, not a negative amount.
    float distance;
    float damage;
  } cases[] = {{0, 100}, {1.75f, 75}, {3.5f, 50}, {5.25f, 25}, {6.9f, 100 * (1 - 6.9f / 7)}, {9, 0}};
  frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    test::Dummy d = dummy({c.distance, 0, 0});
    frames(1);
    effects->explosion_with_damage({0, 1.175f, 0}, 7, 100);
    // Every hit box of the soldier is in the blast at 0, but it is hit once.
    EXPECT_NEAR(1000 - d.health->hit_points, c.damage, 1e-3f);
    world.destroy(*d.root);
    frames(1);
  }
}

TEST_F(Explosions, BlastIsNoPlayerKillAndReachesThePlayer) {
  add_avatar();
  engine::GameObject& body = avatar->game_object();
  body.set_layer(fps::kLayerPlayer);
  body.transform().set_position({0, 1, -2});
  body.add<engine::physics::CapsuleCollider>().set_height(1.8f);
  // With 30 hit points against about 71 damage at 2 m the dummy is sure to die, so the test can
  // tell a death from a kill credited to the player.
  test::Dummy d = dummy({2, 0, 0}, 30);
  int player_kills = 0, deaths = 0;
  d.health->on_killed_by_player = [&] { ++player_kills; };
  d.health->on_died = [&](bool) { ++deaths; };
  frames(1);
  const float player_before = avatar->hit_points;

  effects->explosion_with_damage({0, 1, 0}, 7, 100);
  EXPECT_TRUE(d.health->dead);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(player_kills, 0);
  EXPECT_NEAR(player_before - avatar->hit_points, 100 * (1 - 2.0f / 7), 1e-3f);
}

TEST_F(Explosions, BlastThrowsLooseProps) {
  engine::GameObject& crate = wall({3, 1, 0}, {0.5f, 0.5f, 0.5f}, fps::kLayerCover);
  auto& body = crate.add<engine::physics::RigidBody>();
  // The crate is level with the blast and has no weight, so its speed along x comes from the push
  // alone.
  body.set_use_gravity(false);
  frames(1);
  effects->explosion_with_damage({0, 1, 0}, 7, 100);
  frames(1);
  EXPECT_GT(body.velocity().x, 0.5f);
}

TEST_F(Explosions, ThrownGrenadeExplodesWhenTheFuseIsOut) {
  wall({0, -0.5f, 0}, {100, 1, 100}, fps::kLayerTerrain);
  fps::WeaponSpec spec = test::plain_gun(GunKind::Grenade);
  spec.automatic = false;
  spec.bullets_per_clip = 0;
  spec.ammo = 1;
  spec.damage = 100;
  spec.blast_radius = 5;
  spec.throw_speed = 0;  // dropped at the feet
  // At 60 steps a second this is 150 frames: 144 leave the grenade whole, and 12 more make 156.
  spec.fuse_time = 2.5f;
  spec.fire_rate = 1;
  GunUnit& grenade = add_gun(spec);
  test::Dummy near = dummy({0, 0, 2});
  test::Dummy far = dummy({0, 0, 12});
  aim_from({0, 1.5f, 0});
  frames(1);

  ASSERT_TRUE(grenade.fire());
  EXPECT_EQ(grenade.ammo, 0);
  fps::Grenade* thrown = world.find_first<fps::Grenade>();
  ASSERT_NE(thrown, nullptr);
  frames(144);  // 2.4 s
  EXPECT_FALSE(thrown->exploded);
  EXPECT_FLOAT_EQ(near.health->hit_points, 1000);
  EXPECT_LT(thrown->transform().position().y, 0.5f);  // it fell to the ground

  frames(12);
  // The blast removes the grenade's object, so the world is searched again instead of reading
  // through thrown.
  EXPECT_EQ(world.find_first<fps::Grenade>(), nullptr);
  EXPECT_LT(near.health->hit_points, 1000);
  EXPECT_FLOAT_EQ(far.health->hit_points, 1000);
  EXPECT_GT(effects->live_effects(), 0);  // the fireball and its debris

  frames(70);
  EXPECT_FALSE(grenade.fire());  // none left
  EXPECT_EQ(world.find_first<fps::Grenade>(), nullptr);
}

TEST_F(Explosions, GrenadeWithoutAnEffectsComponentStillDamages) {
  world.destroy(*effects);
  frames(1);
  test::Dummy d = dummy({0, 0, 1});
  frames(1);
  fps::Grenade& g = fps::Grenade::spawn(world, {0, 1.175f, 0}, Vec3(0.0f));
  g.fuse = 0;
  g.damage = 100;
  g.radius = 5;
  engine::physics::RigidBody* body = g.game_object().get<engine::physics::RigidBody>();
  // Without gravity the grenade stays at torso height 1 m away, which gives 100 * (1 - 1 / 5) =
  // 80.
  body->set_use_gravity(false);
  frames(2);
  EXPECT_EQ(world.find_first<fps::Grenade>(), nullptr);  // exploded and gone
  EXPECT_NEAR(1000 - d.health->hit_points, 80, 1e-2f);
}

}  // namespace
