/*
 * Steps a world at 1/60 s a frame and checks where rigid bodies end up, using positions worked out
 * by hand. The fixture lays a floor and makes crates by adding a RigidBody to a box collider's
 * object; each test arranges its bodies, runs a number of frames and compares. Positions are box
 * centres, so a unit crate at rest on the floor has y = 0.5. The trigger tests add a behaviour
 * that writes down the messages it gets, so that their order and number can be compared too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/rigid_body.h"
#include "tests/engine/physics/scene_kit.h"

using engine::Vec3;
using engine::World;
using namespace engine::physics;

namespace {

class Bodies : public ::testing::Test {
 protected:
  Bodies() { test::box(world, "Floor", {0, -0.5f, 0}, {20, 1, 20}); }  // top face at y = 0
  void run(int frames) {
    for (int i = 0; i < frames; ++i) world.step();
  }
  // The body goes on the same object as the box collider, so a test can get from the body to its
  // collider through game_object().
  RigidBody& falling_box(Vec3 pos, Vec3 size = {1, 1, 1}) {
    auto& c = test::box(world, "Crate", pos, size);
    return c.game_object().add<RigidBody>();
  }
  World world;  // the fixed-step clock: 1/60 s a frame
  PhysicsWorld& physics = world.service<PhysicsWorld>();
};

TEST_F(Bodies, DynamicBodyFallsAndComesToRestOnTheFloor) {
  RigidBody& body = falling_box({0, 5, 0});
  run(30);  // half a second of free fall: 5 - g t^2 / 2 = 3.77
  EXPECT_NEAR(body.transform().position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.1f);
  EXPECT_LT(body.velocity().y, -4.0f);
  // Makes three seconds in all. The drop of 4.5 takes a little under one, and the rest is time to
  // settle.
  run(150);
  EXPECT_NEAR(body.transform().position().y, 0.5f, 0.05f);  // resting on its bottom face
  EXPECT_NEAR(glm::length(body.velocity()), 0.0f, 0.05f);
  EXPECT_EQ(body.game_object().get<Collider>()->attached_rigidbody(), &body);
}

TEST_F(Bodies, CollidersCarriedOnChildrenDoNotPushTheirBody) {
  RigidBody& body = falling_box({0, 3, 0});
  auto& limb = world.create_object("Limb", &body.game_object());
  limb.transform().set_local_position({0, 0, 0.3f});  // overlapping the body's own box
  // The limb spans z from 0.05 to 0.55 and so sticks out 0.05 beyond the body's own face at 0.5.
  // That is why the ray coming from z = 5 below meets the limb first.
  limb.add<BoxCollider>().set_size({0.5f, 0.5f, 0.5f});
  run(120);
  Vec3 p = body.transform().position();
  EXPECT_NEAR(p.y, 0.5f, 0.05f);
  EXPECT_NEAR(p.x, 0.0f, 0.01f);
  EXPECT_NEAR(p.z, 0.0f, 0.01f);
  EXPECT_EQ(limb.get<Collider>()->attached_rigidbody(), nullptr);  // moved by its transform
  RaycastHit hit;
  ASSERT_TRUE(physics.raycast({0, 0.5f, 5}, {0, 0, -1}, &hit));
  EXPECT_EQ(hit.object, &limb);  // and still seen by queries where it now is
}

TEST_F(Bodies, GravityKinematicAndTimeScaleKeepABodyInPlace) {
  RigidBody& floating = falling_box({-4, 3, 0});
  floating.set_use_gravity(false);
  RigidBody& kinematic = falling_box({4, 3, 0});
  kinematic.set_kinematic(true);
  // A free crate would cover the 2.5 down to the floor in about 0.7 s, so a full second shows that
  // neither one is falling.
  run(60);
  EXPECT_NEAR(floating.transform().position().y, 3.0f, 1e-4f);
  EXPECT_NEAR(kinematic.transform().position().y, 3.0f, 1e-4f);

  floating.set_use_gravity(true);
  world.set_time_scale(0.0f);  // paused: no steps
  run(30);
  EXPECT_NEAR(floating.transform().position().y, 3.0f, 1e-4f);
  world.set_time_scale(1.0f);
  run(30);
  EXPECT_LT(floating.transform().position().y, 2.5f);
}

TEST_F(Bodies, VelocityMovesABodyAndFrozenAxesHoldIt) {
  RigidBody& body = falling_box({0, 3, 0});
  body.set_use_gravity(false);
  body.set_constraints(kFreezePositionY | kFreezeRotation);
  body.set_velocity({3, 2, 0});  // y is frozen
  // Unfrozen, this would turn the crate by about 5 radians in the second that follows.
  body.set_angular_velocity({0, 0, 5});
  run(60);
  Vec3 p = body.transform().position();
  EXPECT_NEAR(p.x, 3.0f, 0.1f);
  EXPECT_NEAR(p.y, 3.0f, 1e-3f);
  EXPECT_NEAR(engine::math::angle(body.transform().rotation(), engine::math::kIdentity), 0.0f, 0.01f);
}

TEST_F(Bodies, KinematicMovePositionArrivesAtTheNextStepAndPushes) {
  RigidBody& pusher = falling_box({-3, 0.5f, 0});
  pusher.set_kinematic(true);
  RigidBody& crate = falling_box({0, 0.5f, 0});
  run(10);
  for (int i = 1; i <= 60; ++i) {
    // The target moves 0.05 a frame, or 3 units a second, and reaches x = 0 at i = 60. It is set
    // before each step because the step carries it out.
    pusher.move_position({-3.0f + i * 0.05f, 0.5f, 0});
    world.step();
  }
  EXPECT_NEAR(pusher.transform().position().x, 0.0f, 1e-3f);
  // The pusher's front face ends at x = 0.5, so the crate's centre must lie beyond that.
  EXPECT_GT(crate.transform().position().x, 0.5f);  // shoved out of the way
}

TEST_F(Bodies, ASleepingBodyFallsWhenItsSupportMovesOrGoes) {
  auto& shelf = test::box(world, "Shelf", {-3, 2, 0}, {2, 0.2f, 2});
  auto& table = test::box(world, "Table", {3, 2, 0}, {2, 0.2f, 2});
  // The shelf's top is at y = 2.1 and the crate's underside starts at 2.2, a short drop that
  // settles quickly.
  RigidBody& on_shelf = falling_box({-3, 2.7f, 0});
  RigidBody& on_table = falling_box({3, 2.7f, 0});
  run(240);  // settled, then asleep
  // Fatal on purpose: with a body still awake, the fall below would say nothing about waking a
  // sleeper.
  ASSERT_TRUE(on_shelf.is_sleeping());
  ASSERT_TRUE(on_table.is_sleeping());
  // Two ways to lose a support: one collider is switched off, the other is moved away through its
  // transform. Both must wake the body on top.
  shelf.set_enabled(false);
  table.transform().set_position({3, 2, 10});
  run(90);
  EXPECT_NEAR(on_shelf.transform().position().y, 0.5f, 0.05f);  // down on the floor
  EXPECT_NEAR(on_table.transform().position().y, 0.5f, 0.05f);
}

TEST_F(Bodies, ABodyOnAColliderThatKeepsMovingFallsWhenItLeaves) {
  auto& lift = test::box(world, "Lift", {0, 2, 0}, {2, 0.2f, 2});
  RigidBody& rider = falling_box({0, 2.7f, 0});
  // The lift creeps about while the box rides it, then jumps away from under it.
  for (int i = 0; i < 240; ++i) {
    // Switches between x = 0 and 0.0005, enough to change the collider's position every frame but
    // too little to carry the rider off.
    lift.transform().set_position({0.0005f * static_cast<float>(i % 2), 2, 0});
    run(1);
  }
  // The lift's top at 2.1 plus half a crate.
  EXPECT_NEAR(rider.transform().position().y, 2.6f, 0.05f);
  EXPECT_FALSE(rider.is_sleeping()) << "a moving support keeps its rider awake";
  lift.transform().set_position({0, 2, 10});
  run(90);
  EXPECT_NEAR(rider.transform().position().y, 0.5f, 0.05f);
}

TEST_F(Bodies, TeleportingABodyThroughItsTransformMovesIt) {
  RigidBody& body = falling_box({0, 5, 0});
  run(5);
  // Written from outside between steps; the next step must start from this place and not put back
  // the simulated one.
  body.transform().set_position({7, 10, 0});
  run(1);
  EXPECT_NEAR(body.transform().position().x, 7.0f, 1e-3f);
  // Five frames of falling give about 0.8 units a second, so one more step lowers the body by just
  // a few hundredths.
  EXPECT_GT(body.transform().position().y, 9.5f);
}

TEST_F(Bodies, IgnoredPairPassesThrough) {
  RigidBody& body = falling_box({0, 2, 0});
  Collider& floor = *world.find("Floor")->get<Collider>();
  physics.ignore_collision(*body.game_object().get<Collider>(), floor);
  // Asked with the two colliders in the opposite order, since an ignored pair has no direction.
  EXPECT_TRUE(physics.is_collision_ignored(floor, *body.game_object().get<Collider>()));
  run(60);
  EXPECT_LT(body.transform().position().y, -1.0f);  // fell through the floor
}

TEST_F(Bodies, LayerMatrixSeparatesLayers) {
  RigidBody& body = falling_box({0, 2, 0});
  body.game_object().set_layer(9);
  physics.set_layer_collision(0, 9, false);
  // Set as (0, 9) and asked as (9, 0): one entry covers both orders.
  EXPECT_FALSE(physics.layers_collide(9, 0));
  run(60);
  EXPECT_LT(body.transform().position().y, -1.0f);
}

// Receives the trigger messages by name.
class TriggerLog : public engine::Behaviour {
 public:
  // The reference may be empty, so it is tested before its name is read.
  void OnTriggerEnter(engine::ObjectRef other) { lines.push_back("enter " + (other ? other->name() : "none")); }
  void OnTriggerExit(engine::ObjectRef other) { lines.push_back("exit " + (other ? other->name() : "none")); }
  // The strings given here are the names under which the messages find the methods, so they have
  // to match the message names exactly.
  static void reflect(engine::Reflect<TriggerLog>& r) {
    r.name("TriggerLog");
    r.method("OnTriggerEnter", &TriggerLog::OnTriggerEnter);
    r.method("OnTriggerExit", &TriggerLog::OnTriggerExit);
  }
  std::vector<std::string> lines;
};

TEST_F(Bodies, TriggerReportsEnterAndExitToBothObjects) {
  auto& zone = test::box(world, "Zone", {0, 3, 0}, {4, 1, 4});
  zone.set_trigger(true);
  auto& zone_log = zone.game_object().add<TriggerLog>();
  int slot_enters = 0;
  // The comparison adds 1 for the crate and 0 for anything else, so a repeated enter would show up
  // as 2.
  zone.on_trigger_enter = [&](Collider& other) { slot_enters += other.game_object().name() == "Crate"; };
  RigidBody& body = falling_box({0, 6, 0}, {0.5f, 0.5f, 0.5f});
  auto& body_log = body.game_object().add<TriggerLog>();

  run(120);  // falls through the zone onto the floor
  // One enter and one exit, with no repeats during the frames spent inside the zone.
  EXPECT_EQ(zone_log.lines, (std::vector<std::string>{"enter Crate", "exit Crate"}));
  EXPECT_EQ(body_log.lines, (std::vector<std::string>{"enter Zone", "exit Zone"}));
  EXPECT_EQ(slot_enters, 1);
  EXPECT_NEAR(body.transform().position().y, 0.25f, 0.05f);  // a trigger stops nothing
}

TEST_F(Bodies, DisablingTheOtherColliderEndsTheOverlap) {
  auto& zone = test::box(world, "Zone", {0, 2, 0}, {4, 1, 4});  // clear of the floor
  zone.set_trigger(true);
  auto& log = zone.game_object().add<TriggerLog>();
  auto& player = test::box(world, "Player", {0, 2, 0}, {1, 1, 1});  // static colliders count too
  run(2);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"enter Player"}));
  // The player does not move, so the exit has to come from the collider being switched off.
  player.set_enabled(false);
  run(2);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"enter Player", "exit Player"}));
}

}  // namespace
