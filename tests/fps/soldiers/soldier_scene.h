#pragma once
// Small soldier scenes built in code: a roster on "NPC Manager", soldiers built with the
// body builder and a test brain, and a player body (tagged "Player", capsule, walker).
#include <gtest/gtest.h>

#include <vector>

#include "engine/game_object.h"
#include "engine/physics/character_controller.h"
#include "engine/world.h"
#include "fps/player/player_mover.h"
#include "fps/soldiers/death_sound.h"
#include "fps/soldiers/soldier_body.h"
#include "fps/soldiers/soldier_brain.h"
#include "fps/soldiers/soldier_health.h"
#include "fps/soldiers/soldier_roster.h"

namespace test {

// The game's brain stands behind this: it only counts how often it was stopped.
class TestBrain : public fps::SoldierBrain {
 public:
  int stops = 0;
  void stop_brain() override {
    ++stops;
    SoldierBrain::stop_brain();
  }
  static void reflect(engine::Reflect<TestBrain>& r) {
    r.name("TestBrain");
    SoldierBrain::reflect_fields(r);
  }
};

struct Soldier {
  engine::GameObject* root = nullptr;
  TestBrain* brain = nullptr;
  fps::SoldierBody body;
  fps::SoldierHealth& health() const { return *body.health; }
};

class SoldierScene : public ::testing::Test {
 protected:
  SoldierScene() { roster = &world.create_object(fps::kRosterObjectName).add<fps::SoldierRoster>(); }

  Soldier soldier(const char* name, engine::Vec3 position, int faction, fps::SoldierBodyOptions options = {}) {
    Soldier s;
    engine::GameObject& root = world.create_object(name);
    root.transform().set_position(position);
    s.root = &root;
    s.body = fps::build_soldier_body(root, options);
    s.brain = &root.add<TestBrain>();
    s.brain->factionNum = faction;
    s.brain->eyeHeight = s.body.eye_height;
    roster->register_brain(*s.brain);
    return s;
  }

  // The player's body: tagged "Player", a 1.8 capsule and a walker that stands still.
  engine::GameObject& player(engine::Vec3 position) {
    engine::GameObject& body = world.create_object("FpsPlayer");
    body.set_tag("Player");
    body.transform().set_position(position);
    capsule = &body.add<engine::physics::CharacterController>();
    capsule->set_height(1.8f);
    mover = &body.add<fps::PlayerMover>();
    mover->capsule = capsule;
    mover->set_enabled(false);
    return body;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step();
  }

  engine::World world;
  fps::SoldierRoster* roster = nullptr;
  engine::physics::CharacterController* capsule = nullptr;
  fps::PlayerMover* mover = nullptr;
};

}  // namespace test
