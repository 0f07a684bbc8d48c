/*
 * Shows one weapon's stored clip-size level as pips and offers the next level at its price.
 * awake() puts a starting level in the profile store, and each enabling reads the level back and
 * redraws. The widget keeps no copy of the level, so code that changes the stored value while the
 * widget is showing has to call activate_blips() again.
 */
#include "hud/clip_size_controller.h"

#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/reflect.h"
#include "engine/ui/text.h"
#include "frontend/profile_keys.h"

void clip_size_controller::awake() {
  weapon_name = std::to_string(weapon_number);
  auto* store = engine::prefs::ProfileStore::current();
  if (!store) {
    engine::log_debug("clip_size_controller: no profile store; weapon ", weapon_name, " keeps no level");
    return;
  }
  const std::string key = keys::weapon_stat(weapon_number, keys::stat_clipsize);
  // Written only when the key is absent, so a level already stored is not reset.
  if (!store->has_key(key)) store->set_int(key, initial_value);
}

void clip_size_controller::on_enable() { activate_blips(); }

void clip_size_controller::activate_blips() {
  const auto* store = engine::prefs::ProfileStore::current();
  if (!store) {
    engine::log_debug("clip_size_controller: no profile store; nothing to show");
    return;
  }
  const int level = store->get_int(keys::weapon_stat(weapon_number, keys::stat_clipsize));
  // Pips add up: at level 2 entries 1 and 2 are shown and entry 3 is hidden.
  for (size_t k = 1; k < blips.size(); ++k)
    if (engine::GameObject* blip = blips[k].get()) blip->set_active(level >= static_cast<int>(k));

  engine::ui::Text* price = upgrade_price_text.get();
  const int next = level + 1;
  const bool upgradable = level < final_value;
  // At level 1 the next level is 2, priced by upgrade_prices[2], so the list needs at least three
  // entries for that offer.
  const bool priced = next >= 0 && static_cast<size_t>(next) < upgrade_prices.size();
  if (upgradable && !priced)
    // A level the scene sets no price for is not offered rather than shown as free.
    engine::log_debug("clip_size_controller: weapon ", weapon_name, " has no price for level ", next);
  if (upgradable && priced) {
    if (engine::GameObject* button = upgrade_btn.get()) button->set_active(true);
    if (price) price->set_text(std::to_string(upgrade_prices[static_cast<size_t>(next)]));
  } else {
    // Reached at the final level as well as for a missing price; clearing the text keeps an
    // earlier price from staying on screen.
    if (engine::GameObject* button = upgrade_btn.get()) button->set_active(false);
    if (price) price->set_text("");
  }
}

void clip_size_controller::reflect(engine::Reflect<clip_size_controller>& r) {
  r.name("clip_size_controller");
  r.field("weapon_number", &clip_size_controller::weapon_number);
  r.field("initial_value", &clip_size_controller::initial_value);
  r.field("final_value", &clip_size_controller::final_value);
  r.field("upgrade_price_text", &clip_size_controller::upgrade_price_text);
  r.field("upgrade_btn", &clip_size_controller::upgrade_btn);
  r.field("blips", &clip_size_controller::blips);
  r.field("upgrade_prices", &clip_size_controller::upgrade_prices);
  r.field("weapon_name", &clip_size_controller::weapon_name);
  r.method("activate_blips", &clip_size_controller::activate_blips);
}
