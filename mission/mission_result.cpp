/*
 * Records the first outcome of a mission and shows it, and keeps a text of the shared kill and
 * death counters current. Counts reach the text in two ways: a call to UpdateDeathCounts, which is
 * also tallied, and a check in update against the values last shown. Both end in show_counts,
 * which reads the GameManager counters afresh.
 */
#include "mission/mission_result.h"

#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "mission/game_manager.h"
#include "mission/game_starter.h"

void MissionResult::game_is_ended(bool won) {
  if (is_game_ended) return;
  // Set first, so a later call with the other outcome changes neither the status, the time nor the
  // text.
  is_game_ended = true;
  game_status = won;
  ended_at = static_cast<float>(world().time().time);
  engine::log_info(won ? "mission ended: won" : "mission ended: lost");
  if (engine::ui::Text* text = result_text.get()) {
    text->set_text(won ? "MISSION ACCOMPLISHED" : "MISSION FAILED");
    text->set_enabled(true);
    text->game_object().set_active(true);
  }
}

void MissionResult::UpdateDeathCounts() {
  death_count_updates += 1;
  show_counts();
}

void MissionResult::show_counts() {
  // Remembered even when there is no text, so update does not take the same change for a new one
  // every frame.
  shown_kills_ = GameManager::soldier_killed;
  shown_deaths_ = GameManager::player_killed;
  if (engine::ui::Text* text = counts_text.get())
    text->set_text("Kills " + std::to_string(shown_kills_) + "   Deaths " + std::to_string(shown_deaths_));
}

void MissionResult::start() { UpdateDeathCounts(); }

// Only team deathmatch announces its deaths; the campaign's kills show as they happen.
void MissionResult::update() {
  if (GameManager::soldier_killed != shown_kills_ || GameManager::player_killed != shown_deaths_) show_counts();
}

void MissionResult::reflect(engine::Reflect<MissionResult>& r) {
  r.name("MissionResult");
  MissionHud::reflect_fields(r);
  r.field("result_text", &MissionResult::result_text);
  r.field("counts_text", &MissionResult::counts_text);
  r.field("ended_at", &MissionResult::ended_at);
  r.field("death_count_updates", &MissionResult::death_count_updates);
  r.method("game_is_ended", &MissionResult::game_is_ended);
  r.method("UpdateDeathCounts", &MissionResult::UpdateDeathCounts);
}
