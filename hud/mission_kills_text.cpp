/*
 * Writes the static kill count into the text on each enable; kills counted while the panel stays
 * open do not change it.
 */
#include "hud/mission_kills_text.h"

#include <string>

#include "engine/game_object.h"
#include "engine/reflect.h"
#include "engine/ui/text.h"
#include "mission/game_manager.h"

void MissionKillsText::on_enable() {
  if (engine::ui::Text* t = text.get()) t->set_text(std::to_string(GameManager::soldier_killed));
}

void MissionKillsText::reflect(engine::Reflect<MissionKillsText>& r) {
  r.name("MissionKillsText");
  r.field("text", &MissionKillsText::text);
}
