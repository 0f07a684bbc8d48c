/*
 * Tests the soldier's body and the small parts around it: the health, gun, pose and agent set up
 * from the options, the hit boxes that bullets meet, the brain's fields as seen by name, and the
 * route of waypoints. Soldiers come from the shared scene, which adds a brain to the finished
 * body. The hit tests cast a ray through the physics world and look for the hit-box component on
 * whatever it meets, much as a bullet does.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/physics_world.h"
#include "fps/layers.h"
#include "fps/soldiers/hit_location.h"
#include "fps/soldiers/soldier_gun.h"
#include "fps/soldiers/soldier_pose.h"
#include "fps/soldiers/waypoint_set.h"
#include "soldier_scene.h"

using test::Soldier;

namespace {

class SoldierBodyTest : public test::SoldierScene {
 protected:
  // What a bullet from `from` along +z meets first, on the bullets' layers.
  fps::HitLocation* shoot(engine::Vec3 from) {
    engine::physics::RaycastHit hit;
    auto& physics = world.service<engine::physics::PhysicsWorld>();
    // Null comes back both when the ray meets nothing and when it meets something without a
    // HitLocation, so a null result alone does not tell the two apart.
    if (!physics.raycast(from, {0, 0, 1}, &hit, 100, fps::kBulletMask)) return nullptr;
    return hit.object->get<fps::HitLocation>();
  }
};

// The options use distinctive values, so a part that ignored its option would show a different
// number.
TEST_F(SoldierBodyTest, BuildsEveryPartButTheBrain) {
  fps::SoldierBodyOptions o;
  o.hit_points = 150;
  o.companion = true;
  o.damage = 12;
  o.bullets_per_clip = 20;
  Soldier s = soldier("S", {0, 0, 0}, 1, o);
  frames(1);
  const fps::SoldierBody& b = s.body;
  EXPECT_EQ(s.root->tag(), "Flesh");
  EXPECT_FLOAT_EQ(b.health->hit_points, 150);
  EXPECT_FLOAT_EQ(b.health->initial_hit_points, 150);
  EXPECT_TRUE(b.health->is_companion);
  EXPECT_FALSE(b.health->renderers.empty());
  EXPECT_TRUE(b.health->blink_material_a && b.health->blink_material_b);
  EXPECT_EQ(b.gun->muzzle.get(), b.muzzle);
  EXPECT_EQ(b.gun->audio.get(), b.gun_audio);
  EXPECT_FLOAT_EQ(b.gun->damage, 12);
  EXPECT_EQ(b.gun->bullets_left, 20);
  // The muzzle hangs below the rifle of the pose, so it moves with the weapon when the pose
  // changes.
  EXPECT_TRUE(b.muzzle->is_child_of(*b.pose->rifle));
  EXPECT_NEAR(b.agent->radius(), 0.4f, 1e-6f);
  EXPECT_NEAR(b.agent->height(), 1.8f, 1e-6f);
  EXPECT_EQ(b.pose->animator.get(), b.animator);
  ASSERT_NE(b.animator->controller(), nullptr);
  EXPECT_GE(b.animator->controller()->parameter_index(fps::kAnimStateParameter), 0);
  EXPECT_GE(b.animator->controller()->parameter_index(fps::kAttackTrigger), 0);
  EXPECT_NE(b.death_sound_slot->get<engine::audio::AudioSource>(), nullptr);
  EXPECT_EQ(b.death_sound_slot->parent(), s.root);

  // The brain added after the body is the one health and gun work with from the start.
  EXPECT_EQ(s.health().brain.get(), s.brain);
  EXPECT_EQ(s.body.gun->brain.get(), s.brain);

  auto boxes = s.root->get_all_in_children<fps::HitLocation>();
  // The boxes found in the tree must match the count the builder reports, so none is lost or
  // counted twice.
  EXPECT_EQ(static_cast<int>(boxes.size()), b.hit_box_count);
  int heads = 0;
  for (auto* box : boxes) {
    // The layer decides whether bullets can meet a box at all, since their rays use a layer mask.
    // The health link decides who takes the damage.
    EXPECT_EQ(box->game_object().layer(), fps::kLayerSoldier);
    EXPECT_EQ(box->health.get(), b.health);
    heads += box->part == fps::BodyPart::Head ? 1 : 0;
  }
  EXPECT_EQ(heads, 1);
}

// height is the y and side the x of the ray's start; the ray then runs along +z to the soldier at
// z = 5.
struct BoxCase {
  float height;
  float side;
  fps::BodyPart part;
};

TEST_F(SoldierBodyTest, BulletsMeetTheHitBoxOfThePartTheyReach) {
  Soldier s = soldier("S", {0, 0, 5}, 2);
  frames(2);
  // The two limb rays run 0.11 to either side of the middle, at different heights, so both sides
  // of the body are covered.
  for (BoxCase c : {BoxCase{1.68f, 0, fps::BodyPart::Head}, BoxCase{1.25f, 0, fps::BodyPart::Torso},
                    BoxCase{0.4f, 0.11f, fps::BodyPart::Limb}, BoxCase{0.75f, -0.11f, fps::BodyPart::Limb}}) {
    fps::HitLocation* h = shoot({c.side, c.height, 0});
    ASSERT_NE(h, nullptr) << c.height;
    EXPECT_EQ(h->part, c.part) << c.height;
    EXPECT_EQ(&h->game_object().root(), s.root);  // the root tagged "Flesh" has the health
    // A hit box can thus reach the health in two ways, by its own link or through the root, and
    // both must lead to the same one.
    EXPECT_EQ(h->game_object().root().get<fps::SoldierHealth>(), s.body.health);
  }
  EXPECT_EQ(shoot({0, 2.1f, 0}), nullptr);  // over the helmet

  // Fallen bodies stop no bullets.
  s.health().kill_by_air_strike();
  frames(2);
  // The same height met the torso box or its neighbour above while the soldier was alive, so the
  // miss comes from the death.
  EXPECT_EQ(shoot({0, 1.25f, 0}), nullptr);
}

// Fields are looked up by string, so renaming one in the registration breaks its users without a
// compile error. This list pins the names.
TEST_F(SoldierBodyTest, BrainFieldsReachTheConsoleUnderTheGameNames) {
  Soldier s = soldier("S", {0, 0, 0}, 2);
  const engine::ClassInfo& info = s.brain->class_info();
  EXPECT_EQ(info.name(), "TestBrain");
  for (const char* name : {"factionNum", "huntPlayer", "ignoreFriendlyFire", "eyeHeight", "sneakRangeMod", "target",
                           "TargetAIComponent", "targetEyeHeight", "lastVisibleTargetPosition", "heardPlayer",
                           "damaged", "playerAttacked", "attackedTime", "attackTime", "AmAttacking"})
    EXPECT_NE(info.find_field(name), nullptr) << name;
  // Writing through the looked-up field must change the real member, not a copy.
  ASSERT_TRUE(info.find_field("factionNum")->set(*s.brain, engine::Value(3)));
  EXPECT_EQ(s.brain->factionNum, 3);
  EXPECT_EQ(engine::class_info_of<fps::SoldierBrain>().name(), "SoldierBrain");
  // The base class is registered in its own right, so its fields are not tied to one derived
  // brain.
  EXPECT_NE(engine::class_info_of<fps::SoldierBrain>().find_field("AmAttacking"), nullptr);
}

TEST_F(SoldierBodyTest, WaypointSetTakesItsChildrenInOrder) {
  engine::GameObject& route = world.create_object("Route");
  engine::GameObject& a = world.create_object("A", &route);
  engine::GameObject& b = world.create_object("B", &route);
  engine::GameObject& c = world.create_object("C", &route);
  // Added after the children, because the set takes the children that exist at that point.
  auto& set = route.add<fps::WaypointSet>();
  ASSERT_EQ(set.count(), 3);
  EXPECT_EQ(set.point(0), &a);
  EXPECT_EQ(set.point(2), &c);
  // Indices off either end give null rather than reading out of bounds.
  EXPECT_EQ(set.point(3), nullptr);
  EXPECT_EQ(set.point(-1), nullptr);
  EXPECT_EQ(set.index_of(&b), 1);
  EXPECT_EQ(set.index_of(&route), -1);
  EXPECT_EQ(set.index_of(nullptr), -1);
  world.destroy(b);
  frames(1);
  // The destroyed point leaves an empty slot. Closing the gap would move C from 2 to 1 and break
  // any index held elsewhere.
  EXPECT_EQ(set.count(), 3);  // the route keeps its numbering
  EXPECT_EQ(set.point(1), nullptr);

  // Points given up front are kept.
  engine::GameObject& other = world.create_object("Other");
  engine::GameObject& lone = world.create_object("Lone");
  world.create_object("Ignored", &other);
  {
    // The batch lets the points be assigned before the set looks for children. The child named
    // Ignored then stays out, and the count is 1.
    engine::World::Batch batch(world);
    auto& given = other.add<fps::WaypointSet>();
    given.points = {engine::ObjectRef(lone)};
  }
  EXPECT_EQ(other.get<fps::WaypointSet>()->count(), 1);
  EXPECT_EQ(other.get<fps::WaypointSet>()->point(0), &lone);
}

}  // namespace
