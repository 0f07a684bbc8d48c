#pragma once
// Keeps the HUD's player readouts in step with the player: the health bar with the
// avatar's hit points (and the HUD controller's health with them, heals and respawns
// included), the bullet row and the ammunition count with the gun in hand, the kill
// counter, and the subtitle's backdrop with its line. A readout is written only when its
// value changed, and nothing is allocated per frame.
#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine::ui {
class Text;
}
namespace fps {
class PlayerAvatar;
}
class health_bar_controller;
class clip_size_manager;
class InGameGUI;

class PlayerStatusFeed : public engine::Behaviour {
 public:
  engine::Ref<fps::PlayerAvatar> avatar;
  engine::Ref<health_bar_controller> health_bar;
  engine::Ref<clip_size_manager> bullet_row;
  engine::Ref<engine::ui::Text> ammo_text;      // "rounds | spare", a count for grenades, empty for the knife
  engine::Ref<engine::ui::Text> health_text;    // the health in figures
  engine::Ref<InGameGUI> gui;                   // health_changes, update_soldier_killed
  engine::Ref<engine::ui::Text> subtitle_text;  // the announcer's line
  engine::ObjectRef subtitle_backdrop;          // shown while the line has words

  // What is on screen now (-1 before the first frame).
  int shown_health = -1;
  int shown_rounds = -1;
  int shown_spare = -1;
  int shown_slot = -1;
  int shown_kills = -1;

  void update() override;
  // Writes every readout on the next update, whether it changed or not.
  void refresh();

  // The health figure the HUD shows for these hit points: a percentage of the maximum,
  // rounded, 0 to 100.
  static int health_percent(float hit_points, float maximum);

  static void reflect(engine::Reflect<PlayerStatusFeed>& r);

 private:
  void feed_health();
  void feed_ammo();
  void feed_kills();
  void feed_subtitle();
  bool subtitle_shown_ = false;
};
