#pragma once
// A scene's start placement: on creation it puts the object tagged "Player" at
// `player_start_pos`. In an escape mission, spawn_gentle_man() then brings in the escorts:
// one copy of `gentle_man` a frame at the next point of `gentle_man_pos_escape_mission`
// until `spwan_gentle_man_escape_mission` stand. A list shorter than that stops at its
// end, saying so once.
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/object_template.h"

class array_start_pos : public engine::Behaviour {
 public:
  engine::ObjectRef player_start_pos;
  bool is_escape_mission = false;
  std::vector<engine::ObjectRef> gentle_man_pos_escape_mission;
  engine::ObjectTemplate gentle_man;  // the escort
  int spwan_gentle_man_escape_mission = 0;
  int temp_var = 0;
  bool yes_spawn = false;

  void awake() override;
  void update() override;
  void spawn_gentle_man();
  static void reflect(engine::Reflect<array_start_pos>& r);
};
