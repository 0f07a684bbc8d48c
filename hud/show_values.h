#pragma once
// Shows one stored count on a text: the player's coins, his stars, his medic kits or his
// air strikes. Redrawn on creation, before the first frame, on activation and whenever
// the counts change (everyone who changes them asks every show_values to redraw).
#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine {
class World;
}
namespace engine::ui {
class Text;
}

enum class value_type { coins = 0, stars = 1, medic = 2, airstrike = 3 };

class show_values : public engine::Behaviour {
 public:
  value_type type = value_type::coins;
  int coins_count = 0;
  int medic = 0;
  int airstrike = 0;
  int total_str = 0;
  engine::Ref<engine::ui::Text> text;

  void awake() override;
  void start() override;
  void on_enable() override;
  void show();
  // Redraws every show_values of the world.
  static void show_all(engine::World& world);
  // The star count of the profile: the digits at positions 1 to 30 of the three star strings.
  static int count_stars();

  static void reflect(engine::Reflect<show_values>& r);
};
