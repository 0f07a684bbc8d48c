// One frame of a fight, headless: the player walking in a circle and firing an automatic
// rifle, and 40 soldiers with bodies, guns and health that ask the roster for a target
// every frame and fire at it every 0.6 s. The soldiers' own brains are the game's; here
// a minimal brain drives the framework parts the same way.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/box_collider.h"
#include "engine/world.h"
#include "fps/player/input_map.h"
#include "fps/player/look_input.h"
#include "fps/player/player_avatar.h"
#include "fps/rig/player_rig.h"
#include "fps/soldiers/soldier_body.h"
#include "fps/soldiers/soldier_brain.h"
#include "fps/soldiers/soldier_gun.h"
#include "fps/soldiers/soldier_health.h"
#include "fps/soldiers/soldier_roster.h"
#include "fps/weapons/gun_unit.h"
#include "fps/weapons/impact_effects.h"
#include "fps/weapons/weapon_rack.h"

namespace {

using engine::Vec3;

class DrillBrain : public fps::SoldierBrain {
 public:
  engine::Ref<fps::SoldierRoster> roster;
  engine::Ref<fps::SoldierGun> gun;
  float next_shot = 0;

  void update() override {
    fps::SoldierRoster* r = roster.get();
    if (!r) return;
    Vec3 p = transform().position();
    r->find_closest_target(*this, p, 40.0f, factionNum);
    fps::SoldierGun* g = gun.get();
    float now = static_cast<float>(world().time().time);
    if (g && target && now >= next_shot) {
      next_shot = now + g->fire_rate;
      g->fire_one_shot();
    }
  }
};

struct Fight {
  engine::World world;
  fps::PlayerRig rig;

  Fight() {
    engine::Log::set_level(engine::LogLevel::Warning);
    {
      engine::World::Batch batch(world);
      auto& floor = world.create_object("Floor");
      floor.transform().set_position({0, -0.5f, 0});
      floor.add<engine::physics::BoxCollider>().set_size({200, 1, 200});
      auto& wall = world.create_object("Wall");
      wall.transform().set_position({0, 1.5f, 25});
      wall.add<engine::physics::BoxCollider>().set_size({20, 3, 1});
      world.create_object(fps::kRosterObjectName).add<fps::SoldierRoster>();
      world.create_object("ImpactEffects").add<fps::ImpactEffects>();
      rig = fps::build_player_rig(world);
    }
    world.service<engine::nav::NavWorld>().build();
    rig.avatar->damage_allowed = [] { return false; };  // the drill never ends
    rig.input_map->scripted = true;
    rig.rack->select_weapon(1);  // the assault rifle
    auto* roster = world.find_first<fps::SoldierRoster>();
    for (int i = 0; i < 40; ++i) {
      float a = static_cast<float>(i) / 40.0f * 6.2831853f;
      float radius = 12.0f + static_cast<float>(i % 4) * 4.0f;
      auto& s = world.create_object("Soldier");
      s.transform().set_position({std::cos(a) * radius, 0, std::sin(a) * radius});
      fps::SoldierBodyOptions options;
      options.hit_points = 1e9f;
      options.companion = i % 2 == 0;
      fps::SoldierBody body = fps::build_soldier_body(s, options);
      auto& brain = s.add<DrillBrain>();
      brain.factionNum = options.companion ? 1 : 2;
      brain.eyeHeight = body.eye_height;
      brain.roster = *roster;
      brain.gun = *body.gun;
      brain.next_shot = static_cast<float>(i) * 0.015f;
      roster->register_brain(brain);
      body.gun->bullets_per_clip = 1000000;
      body.gun->bullets_left = 1000000;
    }
    for (int i = 0; i < 240; ++i) frame();  // past start-up, pools and caches warm
  }

  void frame() {
    fps::InputMap& in = *rig.input_map;
    in.move_y = 1;
    in.look_delta = {0.6f, 0};
    in.fire_held = true;
    if (fps::GunUnit* g = rig.rack->current()) g->ammo = 100000;
    world.step();
  }
};

void BM_FightFrame(benchmark::State& state) {
  Fight fight;
  for (auto _ : state) fight.frame();
  state.SetLabel("player + 40 soldiers");
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
