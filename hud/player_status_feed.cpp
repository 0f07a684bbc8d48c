/*
 * Polls the player, the gun in hand, the kill count and the subtitle every frame, and writes to a
 * widget only when a value differs from the one last shown. The shown_ fields hold those last
 * values; refresh spoils them so that the next update writes again.
 */
#include "hud/player_status_feed.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/game_object.h"
#include "engine/reflect.h"
#include "engine/ui/text.h"
#include "fps/player/player_avatar.h"
#include "fps/weapons/gun_unit.h"
#include "fps/weapons/weapon_rack.h"
#include "hud/clip_size_manager.h"
#include "hud/in_game_gui.h"
#include "mission/game_manager.h"
#include "view/health_bar_controller.h"

// Gives a whole percentage: 37.5 of 150 is 25, and 130 of 100 is held at 100. The negated test
// also catches a maximum that is not a number, which a plain "<= 0" would let through.
int PlayerStatusFeed::health_percent(float hit_points, float maximum) {
  if (!(maximum > 0) || !std::isfinite(hit_points)) return 0;
  return std::clamp(static_cast<int>(std::lround(hit_points / maximum * 100.0f)), 0, 100);
}

void PlayerStatusFeed::refresh() {
  // Health runs from 0 to 100, so -1 cannot match a real reading.
  shown_health = shown_rounds = shown_spare = shown_slot = shown_kills = -1;
  subtitle_shown_ = !subtitle_shown_;  // forces the backdrop to be written again
}

void PlayerStatusFeed::update() {
  feed_health();
  feed_ammo();
  feed_kills();
  feed_subtitle();
}

void PlayerStatusFeed::feed_health() {
  const fps::PlayerAvatar* a = avatar.get();
  if (!a) return;
  const int health = health_percent(a->hit_points, a->maximum_hit_points);
  if (health == shown_health) return;
  shown_health = health;
  if (health_bar_controller* bar = health_bar.get()) bar->change_health(health);
  // The HUD is given the health lost, not the health left: at 30 percent it receives 70.
  if (InGameGUI* hud = gui.get()) hud->health_changes(100 - health);
  if (engine::ui::Text* text = health_text.get()) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%d", health);
    text->set_text(digits);
  }
}

void PlayerStatusFeed::feed_ammo() {
  const fps::PlayerAvatar* a = avatar.get();
  const fps::WeaponRack* rack = a ? a->weapon_rack.get() : nullptr;
  const fps::GunUnit* gun = rack ? rack->current() : nullptr;
  // With no gun in hand, the last count stays on screen.
  if (!gun) return;
  // A grenade's count is its spare ammunition; the knife has none.
  const int slot = rack->current_weapon;
  const int rounds = gun->is_melee() ? 0 : gun->is_grenade() ? gun->ammo : gun->bullets_left;
  // -1 marks a gun with no separate spare count, which makes the text a single number: a grenade
  // shows "2", a rifle "12 | 36".
  const int spare = gun->is_melee() || gun->is_grenade() ? -1 : gun->ammo;
  if (slot == shown_slot && rounds == shown_rounds && spare == shown_spare) return;
  if (clip_size_manager* row = bullet_row.get()) {
    // A new gun in hand is no shot: its count comes without the spent case.
    if (slot != shown_slot) row->last_time_bullets = rounds;
    // The slot is compared too, so changing between two guns with 7 rounds each still redraws the
    // row.
    if (rounds != shown_rounds || slot != shown_slot) row->set_bullet_active(rounds);
  }
  shown_slot = slot;
  shown_rounds = rounds;
  shown_spare = spare;
  if (engine::ui::Text* text = ammo_text.get()) {
    char line[32];
    if (gun->is_melee())
      line[0] = '\0';
    else if (spare < 0)
      std::snprintf(line, sizeof line, "%d", rounds);
    else
      std::snprintf(line, sizeof line, "%d | %d", rounds, spare);
    text->set_text(line);
  }
}

void PlayerStatusFeed::feed_kills() {
  if (GameManager::soldier_killed == shown_kills) return;
  shown_kills = GameManager::soldier_killed;
  if (InGameGUI* hud = gui.get()) hud->update_soldier_killed();
}

void PlayerStatusFeed::feed_subtitle() {
  const engine::ui::Text* text = subtitle_text.get();
  // A missing text widget counts as having no words, so the backdrop is hidden.
  const bool has_words = text && !text->text().empty();
  if (has_words == subtitle_shown_) return;
  subtitle_shown_ = has_words;
  if (engine::GameObject* backdrop = subtitle_backdrop.get()) backdrop->set_active(has_words);
}

void PlayerStatusFeed::reflect(engine::Reflect<PlayerStatusFeed>& r) {
  r.name("PlayerStatusFeed");
  r.field("avatar", &PlayerStatusFeed::avatar);
  r.field("health_bar", &PlayerStatusFeed::health_bar);
  r.field("bullet_row", &PlayerStatusFeed::bullet_row);
  r.field("ammo_text", &PlayerStatusFeed::ammo_text);
  r.field("health_text", &PlayerStatusFeed::health_text);
  r.field("gui", &PlayerStatusFeed::gui);
  r.field("subtitle_text", &PlayerStatusFeed::subtitle_text);
  r.field("subtitle_backdrop", &PlayerStatusFeed::subtitle_backdrop);
  r.field("shown_health", &PlayerStatusFeed::shown_health);
  r.field("shown_rounds", &PlayerStatusFeed::shown_rounds);
  r.field("shown_spare", &PlayerStatusFeed::shown_spare);
  r.field("shown_slot", &PlayerStatusFeed::shown_slot);
  r.field("shown_kills", &PlayerStatusFeed::shown_kills);
  r.method("refresh", &PlayerStatusFeed::refresh);
}
