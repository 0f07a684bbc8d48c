#pragma once
// The small mission of mission_fixture.h with the consumables on it: the object tagged
// "store_item_controller" carrying store_item_controller, the HUD's two count labels, a
// message panel, and a jet and missile made of bare behaviours (no model) flying between
// two points 400 units apart, 50 above the ground: a 10 s flight at 40 units a second.
#include <set>
#include <vector>

#include "engine/render/camera.h"
#include "mission/air_strike_movement.h"
#include "mission/missile_movement.h"
#include "mission/store_item_controller.h"
#include "tests/mission/mission_fixture.h"

namespace mission_test {

inline engine::ObjectTemplate bare_missile() {
  engine::ObjectTemplate t;
  t.name = "Missile";
  t.build = [](engine::World& w) -> GameObject& {
    GameObject& root = w.create_object("Missile");
    root.add<MissileMovement>();
    return root;
  };
  return t;
}

inline engine::ObjectTemplate bare_jet() {
  engine::ObjectTemplate t;
  t.name = "Jet";
  t.build = [](engine::World& w) -> GameObject& {
    GameObject& root = w.create_object("Jet");
    root.set_tag(air_strike_movement::kAircraftTag);
    auto& movement = root.add<air_strike_movement>();
    movement.MissileToThrow = bare_missile();
    GameObject& launch = w.create_object("MissileSpawnPos", &root);
    launch.transform().set_local_position({0, -2, 1});
    movement.MissileSpawnPos = launch;
    return root;
  };
  return t;
}

class AirStrikeFixture : public MissionFixture {
 protected:
  inline static const Vec3 kFrom{0, 50, -170};
  inline static const Vec3 kTo{0, 50, 230};

  store_item_controller* controller = nullptr;
  GameObject* controller_object = nullptr;
  GameObject* spawn_point = nullptr;
  GameObject* dest_point = nullptr;
  GameObject* medic_panel = nullptr;
  engine::ui::Text* strike_label = nullptr;
  engine::ui::Text* kit_label = nullptr;
  std::vector<GameObject*> companions;

  // After build(): the controller gets Awake now and Start in the next frame.
  void build_store() {
    engine::World::Batch batch(world);
    strike_label = &object("AirStrikeCount", gameplay_canvas).add<engine::ui::Text>();
    kit_label = &object("MediKitCount", gameplay_canvas).add<engine::ui::Text>();
    result->air_strike_count = strike_label;
    result->medi_kit_count = kit_label;
    medic_panel = &object("MedicMessagePanel", gameplay_canvas, false);
    const engine::Quat facing = engine::math::look_rotation(kTo - kFrom);
    spawn_point = &object("HeliAirStrikeSpawnPos");
    spawn_point->transform().set_position_and_rotation(kFrom, facing);
    dest_point = &object("HeliAirStrikeDestPos");
    dest_point->transform().set_position_and_rotation(kTo, facing);
    controller_object = &object("StoreItems");
    controller_object->set_tag("store_item_controller");
    controller = &controller_object->add<store_item_controller>();
    controller->player = rig.body;
    controller->gui_script = result;
    controller->jet = bare_jet();
    controller->HeliAirStrikeSpawnPos = *spawn_point;
    controller->HeliAirStrikeDestPos = *dest_point;
    controller->MedicMessagePanel = *medic_panel;
  }

  // The whole mission with the consumables, started.
  void start_mission() {
    build();
    build_store();
    step();
    starter->start_the_game();
    step();
  }

  // Blue soldiers on the player's side, standing behind him.
  void add_companions(int count) {
    for (int i = 0; i < count; ++i) {
      GameObject& c = world.instantiate(soldier_template("Companion", false, true),
                                        Vec3(-3.0f + 3.0f * static_cast<float>(i), 0, -33), engine::math::kIdentity);
      connect_companion_hooks(*c.get<fps::SoldierHealth>(), *starter);
      companions.push_back(&c);
    }
  }

  // Only the air strike kills: bullets of either side do nothing, nobody fires.
  void freeze_the_fight() {
    spawner->StopAllEnemies();
    for (GameObject* s : all_soldiers()) {
      s->get<fps::SoldierHealth>()->may_take_damage = false;
      brain(s).IsAllowToAttack = false;
    }
  }

  std::vector<GameObject*> all_soldiers() const {
    std::vector<GameObject*> out = living();
    out.insert(out.end(), companions.begin(), companions.end());
    return out;
  }

  engine::render::Camera& main_camera() { return *rig.main_camera->get<engine::render::Camera>(); }

  std::vector<GameObject*> jets() const { return world.find_all_with_tag(air_strike_movement::kAircraftTag); }
  std::vector<MissileMovement*> missiles() const { return world.find_all<MissileMovement>(); }
};

}  // namespace mission_test
