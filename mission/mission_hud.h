#pragma once
// What the mission asks of the in-mission HUD controller, which sits on the GameManager's
// object: the one place every outcome arrives, the death counters, the gameplay canvas,
// the mission's starter and the air strike button's lock. The HUD controller derives from
// this. The consumables' counts and their two labels live here too, because the mission's
// consumables controller writes them.
#include "engine/behaviour.h"
#include "engine/handle.h"

class game_starter;
namespace engine::ui {
class Text;
}

class MissionHud : public engine::Behaviour {
 public:
  engine::ObjectRef GamePlayCanvas;       // the player's in-mission controls and counters
  engine::Ref<game_starter> StarterScript;
  bool AirStrikePressed = false;          // an air strike is under way; the button is locked
  bool is_game_ended = false;             // an outcome has arrived
  bool game_status = false;               // that outcome: true = won
  // A gift panel is on screen (its controller sets it); interface entrances wait for it.
  // One flag for the program, read as InGameGUI.IsGiftShown.
  static inline bool IsGiftShown = false;

  // Consumables shown on the HUD's buttons, copied from the profile by the consumables
  // controller after every change.
  int total_air_strikes = 0;
  int total_shields = 0;
  int total_medic_packs = 0;
  engine::Ref<engine::ui::Text> air_strike_count;  // the air strike button's count label
  engine::Ref<engine::ui::Text> medi_kit_count;    // the medic kit button's count label

  // Ends the mission with this outcome; only the first call counts.
  virtual void game_is_ended(bool won) = 0;
  // The shared kill counters changed.
  virtual void UpdateDeathCounts() = 0;

  // Registers the fields above on a derived class (a class is described by its own reflect).
  template <class T>
  static void reflect_fields(engine::Reflect<T>& r) {
    r.field("GamePlayCanvas", &MissionHud::GamePlayCanvas);
    r.field("StarterScript", &MissionHud::StarterScript);
    r.field("AirStrikePressed", &MissionHud::AirStrikePressed);
    r.field("is_game_ended", &MissionHud::is_game_ended);
    r.field("game_status", &MissionHud::game_status);
    r.field("total_air_strikes", &MissionHud::total_air_strikes);
    r.field("total_shields", &MissionHud::total_shields);
    r.field("total_medic_packs", &MissionHud::total_medic_packs);
    r.field("air_strike_count", &MissionHud::air_strike_count);
    r.field("medi_kit_count", &MissionHud::medi_kit_count);
  }
};
