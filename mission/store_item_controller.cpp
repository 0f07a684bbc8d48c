/*
 * Keeps the stock of consumables in step between three places: the profile store, this behaviour's
 * own counts and the HUD. On awake missing profile keys are seeded, on start the counts are read
 * and pushed to the HUD, and each use changes the count, writes it back and refreshes the HUD. The
 * order matters, since start reads what awake has seeded. Without a profile store the counts live
 * in memory for the mission.
 */
#include "mission/store_item_controller.h"

#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "fps/player/player_avatar.h"
#include "frontend/profile_keys.h"
#include "mission/air_strike_movement.h"
#include "mission/mission_hud.h"

namespace {

using engine::prefs::ProfileStore;

constexpr float kHealAmount = 50.0f;
// Percent of the avatar's maximum, compared strictly: at exactly 75 the kit is refused.
constexpr float kHealBelowPercent = 75.0f;
constexpr float kMessageSeconds = 2.0f;

// Tests for the key, not its value, so a stock used down to 0 stays 0 at the next start instead of
// being refilled.
void write_if_absent(ProfileStore& store, const char* key, int value) {
  if (!store.has_key(key)) store.set_int(key, value);
}

void store_int(const char* key, int value) {
  if (ProfileStore* store = ProfileStore::current()) store->set_int(key, value);
}

}  // namespace

void store_item_controller::awake() { set_player_prefs(); }

void store_item_controller::start() { calculate_variable_values(); }

void store_item_controller::set_player_prefs() {
  ProfileStore* store = ProfileStore::current();
  if (!store) {
    engine::log_debug("store_item_controller: no profile store");
    return;
  }
  write_if_absent(*store, keys::air_strike_count, 1);
  write_if_absent(*store, keys::medic_pack_count, 1);
  write_if_absent(*store, keys::shield_count, 0);
}

// Without a store the counts keep the values they already have, and the HUD is still given them.
void store_item_controller::calculate_variable_values() {
  if (const ProfileStore* store = ProfileStore::current()) {
    air_strike_count = store->get_int(keys::air_strike_count);
    medic_pack_count = store->get_int(keys::medic_pack_count);
    shield_count = store->get_int(keys::shield_count);
  }
  if (gui_script) set_gui_values();
}

// The HUD holds plain copies, so this must run after every change of a count. Either label may be
// missing; shields have a total but no label here.
void store_item_controller::set_gui_values() {
  MissionHud* hud = gui_script.get();
  if (!hud) return;
  hud->total_air_strikes = air_strike_count;
  hud->total_shields = shield_count;
  hud->total_medic_packs = medic_pack_count;
  if (engine::ui::Text* label = hud->air_strike_count.get()) label->set_text(std::to_string(air_strike_count));
  if (engine::ui::Text* label = hud->medi_kit_count.get()) label->set_text(std::to_string(medic_pack_count));
}

void store_item_controller::bombard_enemies() {
  engine::GameObject* spawn = HeliAirStrikeSpawnPos.get();
  if (!jet || !spawn) {
    // Nothing flies, so nothing is used up either.
    engine::log_error("store_item_controller: no aircraft template or no spawn point for the air strike");
    return;
  }
  // The aircraft takes over the spawn point's rotation as well as its position, so the point must
  // face along the route.
  const engine::Transform& at = spawn->transform();
  engine::GameObject& aircraft = world().instantiate(jet, at.position(), at.rotation());
  if (auto* movement = aircraft.get<air_strike_movement>()) movement->MyDestPos = HeliAirStrikeDestPos;
  // The count stops at 0, and the profile is written just when it changed.
  if (air_strike_count > 0) {
    --air_strike_count;
    store_int(keys::air_strike_count, air_strike_count);
  }
  set_gui_values();
}

void store_item_controller::consume_air_strike() {
  if (air_strike_count > 0) --air_strike_count;
  store_int(keys::air_strike_count, air_strike_count);
  set_gui_values();
}

// Compares health as a percentage of the maximum, so the limit holds for any maximum: 70 of 100 is
// healed by 50 and uses a kit, while 80 of 100 keeps the kit and shows the message panel for two
// seconds.
void store_item_controller::use_medic_kit() {
  engine::GameObject* body = player.get();
  fps::PlayerAvatar* avatar = body ? body->get_in_children<fps::PlayerAvatar>(true) : nullptr;
  if (!avatar) {
    engine::log_debug("store_item_controller: no player avatar for the medic kit");
    return;
  }
  const float h = avatar->hit_points / avatar->maximum_hit_points * 100.0f;
  engine::log_info(h);
  if (h < kHealBelowPercent) {
    avatar->heal(kHealAmount, false);
    --medic_pack_count;
    store_int(keys::medic_pack_count, medic_pack_count);
    set_gui_values();
    return;
  }
  if (engine::GameObject* panel = MedicMessagePanel.get()) panel->set_active(true);
  // The method is named by a string, so renaming it means changing this line and its entry in
  // reflect together.
  invoke("OffOanel", kMessageSeconds);
}

void store_item_controller::OffOanel() {
  if (engine::GameObject* panel = MedicMessagePanel.get()) panel->set_active(false);
}

// The aircraft template has no entry here; build_air_strike assigns it in code.
void store_item_controller::reflect(engine::Reflect<store_item_controller>& r) {
  r.name("store_item_controller");
  r.field("player", &store_item_controller::player);
  r.field("gui_script", &store_item_controller::gui_script);
  r.field("air_strike_count", &store_item_controller::air_strike_count);
  r.field("medic_pack_count", &store_item_controller::medic_pack_count);
  r.field("shield_count", &store_item_controller::shield_count);
  r.field("HeliAirStrikeSpawnPos", &store_item_controller::HeliAirStrikeSpawnPos);
  r.field("HeliAirStrikeDestPos", &store_item_controller::HeliAirStrikeDestPos);
  r.field("MedicMessagePanel", &store_item_controller::MedicMessagePanel);
  r.method("set_player_prefs", &store_item_controller::set_player_prefs);
  r.method("calculate_variable_values", &store_item_controller::calculate_variable_values);
  r.method("set_gui_values", &store_item_controller::set_gui_values);
  r.method("bombard_enemies", &store_item_controller::bombard_enemies);
  r.method("consume_air_strike", &store_item_controller::consume_air_strike);
  r.method("use_medic_kit", &store_item_controller::use_medic_kit);
  r.method("OffOanel", &store_item_controller::OffOanel);
}
