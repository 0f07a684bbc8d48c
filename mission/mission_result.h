#pragma once
// Stands where the HUD controller will: takes the mission's outcome once, keeps the
// death counters shown, and shows the result on the gameplay canvas.
#include "engine/handle.h"
#include "mission/mission_hud.h"

namespace engine::ui {
class Text;
}

class MissionResult : public MissionHud {
 public:
  engine::Ref<engine::ui::Text> result_text;  // "MISSION ACCOMPLISHED" / "MISSION FAILED"
  engine::Ref<engine::ui::Text> counts_text;  // kills and deaths
  float ended_at = -1;                         // game time the outcome arrived
  int death_count_updates = 0;

  void game_is_ended(bool won) override;
  void UpdateDeathCounts() override;

  void start() override;
  void update() override;

  static void reflect(engine::Reflect<MissionResult>& r);

 private:
  void show_counts();
  int shown_kills_ = -1;
  int shown_deaths_ = -1;
};
