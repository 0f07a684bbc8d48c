#pragma once
// The mission's consumables: the air strike and medic kit stock (copies of the profile
// counts, written back at once), the HUD's counters, launching the strike and using a kit.
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/object_template.h"

class MissionHud;

class store_item_controller : public engine::Behaviour {
 public:
  engine::ObjectRef player;  // carries the PlayerAvatar
  engine::Ref<MissionHud> gui_script;
  int air_strike_count = 0;
  int medic_pack_count = 0;
  int shield_count = 0;
  engine::ObjectTemplate jet;  // the aircraft, carrying air_strike_movement
  engine::ObjectRef HeliAirStrikeSpawnPos, HeliAirStrikeDestPos;
  engine::ObjectRef MedicMessagePanel;

  void awake() override;  // set_player_prefs
  void start() override;  // calculate_variable_values

  void set_player_prefs();
  void calculate_variable_values();
  void set_gui_values();
  void bombard_enemies();
  void consume_air_strike();
  void use_medic_kit();
  void OffOanel();

  static void reflect(engine::Reflect<store_item_controller>& r);
};
