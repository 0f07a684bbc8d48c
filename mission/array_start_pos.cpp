/*
 * Moves the player once on creation, then spends its updates on the escorts. spawn_gentle_man only
 * raises a flag; update does the spawning and lowers the flag when it finishes or has to give up.
 * temp_var is both the number brought in and the next index, and it is never reset here, so a
 * repeated request continues from it.
 */
#include "mission/array_start_pos.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/world.h"

void array_start_pos::awake() {
  engine::GameObject* player = world().find_with_tag("Player");
  const engine::GameObject* start = player_start_pos.get();
  if (player && start) player->transform().set_position(start->transform().position());
}

void array_start_pos::spawn_gentle_man() { yes_spawn = true; }

void array_start_pos::update() {
  if (!yes_spawn || !is_escape_mission) return;
  // Tested before the list's length, so 3 escorts with 3 points end without a warning. With only 2
  // points, two are placed and the third update warns and stops.
  if (temp_var >= spwan_gentle_man_escape_mission) {
    yes_spawn = false;
    return;
  }
  if (temp_var >= static_cast<int>(gentle_man_pos_escape_mission.size()) || !gentle_man) {
    engine::log_warning("array_start_pos: ", game_object().name(), " has ", gentle_man_pos_escape_mission.size(),
                        " escort positions", gentle_man ? "" : " and no escort", " for ",
                        spwan_gentle_man_escape_mission, " escorts; ", temp_var, " brought in");
    yes_spawn = false;
    return;
  }
  const engine::GameObject* at = gentle_man_pos_escape_mission[static_cast<size_t>(temp_var)].get();
  // An empty entry in the list does not cost an escort: it appears at this object's own position.
  const engine::Vec3 p = at ? at->transform().position() : transform().position();
  world().instantiate(gentle_man, p, engine::math::kIdentity);
  ++temp_var;
}

void array_start_pos::reflect(engine::Reflect<array_start_pos>& r) {
  r.name("array_start_pos");
  r.field("player_start_pos", &array_start_pos::player_start_pos);
  r.field("is_escape_mission", &array_start_pos::is_escape_mission);
  r.field("gentle_man_pos_escape_mission", &array_start_pos::gentle_man_pos_escape_mission);
  r.field("spwan_gentle_man_escape_mission", &array_start_pos::spwan_gentle_man_escape_mission);
  r.field("temp_var", &array_start_pos::temp_var);
  r.field("yes_spawn", &array_start_pos::yes_spawn);
  r.method("spawn_gentle_man", &array_start_pos::spawn_gentle_man);
}
