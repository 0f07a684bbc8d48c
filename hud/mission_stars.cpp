/*
 * Rates the finished mission whenever the card is enabled, colours the star images and, for a win,
 * merges the rating into the profile. on_enable takes the outcome from the gui and the deaths from
 * GameManager, stars_for does the rating and record the storing. The counters are refreshed last
 * so that they can read the new digit.
 */
#include "hud/mission_stars.h"

#include <algorithm>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/reflect.h"
#include "engine/ui/image.h"
#include "frontend/profile_keys.h"
#include "hud/in_game_gui.h"
#include "hud/show_values.h"
#include "mission/game_manager.h"

// Without deaths a win gives 3, one death 2, and five deaths would give -2 but are raised to 1. A
// negative count is taken as none.
int MissionStars::stars_for(bool won, int deaths) {
  if (!won) return 0;
  return std::clamp(kMaxStars - std::max(deaths, 0), 1, kMaxStars);
}

bool MissionStars::record(engine::prefs::ProfileStore& store, int level, int stars) {
  if (level < 1 || level > kLevelsPerString * keys::kStarStrings) return false;
  const int n = (level - 1) / kLevelsPerString + 1;
  // Position 0 belongs to no level: level 31 gives string 2, position 1. Level 30 uses position
  // 30, so kStarDigits must be at least 31.
  const size_t position = static_cast<size_t>((level - 1) % kLevelsPerString + 1);
  const std::string key = keys::stars_value(n);
  const std::string before = store.get_string(key);
  std::string digits = before;
  // The boot writes the strings; a missing or short one is filled up with zeros rather
  // than refused, and a character that is not a digit counts as no star.
  if (digits.size() < static_cast<size_t>(keys::kStarDigits)) digits.resize(keys::kStarDigits, '0');
  char& slot = digits[position];
  const int stored = slot >= '0' && slot <= '9' ? slot - '0' : 0;
  // A stored 3 survives a later win with 2.
  slot = static_cast<char>('0' + std::clamp(std::max(stored, stars), 0, 9));
  if (digits != before || !store.has_key(key)) store.set_string(key, digits);
  return true;
}

void MissionStars::on_enable() {
  const InGameGUI* g = gui.get();
  const bool won = g && g->is_game_ended && g->game_status;
  earned = stars_for(won, GameManager::player_killed);
  for (size_t i = 0; i < stars.size(); ++i)
    if (engine::ui::Image* image = stars[i].get())
      image->color = static_cast<int>(i) < earned ? earned_color : missing_color;
  // A win is recorded once per component, even if the card is shown again or no store was found. A
  // win also implies that g is not null.
  if (!won || recorded_) return;
  recorded_ = true;
  engine::prefs::ProfileStore* store = engine::prefs::ProfileStore::current();
  if (!store) {
    engine::log_debug("MissionStars: no profile store; the stars are shown only");
    return;
  }
  if (!record(*store, g->level_no, earned))
    engine::log_debug("MissionStars: level ", g->level_no, " has no place in the star strings");
  show_values::show_all(world());
}

void MissionStars::reflect(engine::Reflect<MissionStars>& r) {
  r.name("MissionStars");
  r.field("gui", &MissionStars::gui);
  r.field("stars", &MissionStars::stars);
  r.field("earned_color", &MissionStars::earned_color);
  r.field("missing_color", &MissionStars::missing_color);
  r.field("earned", &MissionStars::earned);
}
