/*
 * Maps named messages to clips. The public methods pass a clip and its scale to play, which
 * applies the effects setting and sends the sound to the single source chosen in awake. The clips
 * come from the reflected fields or from use_interface_clips, and an empty one simply makes no
 * sound.
 */
#include "frontend/play_fx.h"

#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/reflect.h"
#include "frontend/audio_rule.h"
#include "frontend/interface_clips.h"

void play_fx::awake() {
  // A source assigned beforehand is kept; next comes one already on the object, and only then is a
  // new one added.
  if (source) return;
  auto* own = game_object().get<engine::audio::AudioSource>();
  if (!own) {
    own = &game_object().add<engine::audio::AudioSource>();
    own->set_play_on_awake(false);
    // Zero blend makes the sound flat, so its loudness does not depend on where the camera stands.
    own->set_spatial_blend(0);
  }
  source = *own;
}

void play_fx::play(const Clip& clip, float scale) {
  // The setting is read at each play, so a change in the menu applies from the next sound on. At
  // effects volume 0.5 the back sound's 0.8 scale gives 0.4.
  const frontend::AudioLevel level = frontend::effects_level();
  if (level.silent || !clip) return;
  if (engine::audio::AudioSource* s = source.get()) s->play_one_shot(clip, scale * level.volume);
}

// The scales balance the clips against each other: the medic and play clips run at 0.3, far below
// the rest.
void play_fx::Click() { play(click, 1); }
void play_fx::LockButton() { play(Lock, 1); }
void play_fx::play_back_sound() { play(back_btn, 0.8f); }
void play_fx::play_buy_sound() { play(buy_btn, 1); }
void play_fx::play_upgrade_sound() { play(upgrade_btn, 0.8f); }
void play_fx::play_equip_sound() { play(weapon_equip_btn, 0.8f); }
void play_fx::play_medic_sound() { play(medic_sound, 0.3f); }
void play_fx::play_btn_pressed() { play(play_sound, 0.3f); }
void play_fx::play_request_air_strike() { play(request_air_strike, 1); }
void play_fx::play_open_fire_sound() { play(open_fire, 1); }
void play_fx::play_mission_accomplish_sound() { play(mission_accomplish, 1); }
void play_fx::play_under_heavy_fire() { play(under_heavy_fire, 1); }
// Plays the same clip as Click, under a second message name.
void play_fx::play_click_sound() { play(click, 1); }

void play_fx::play_player_killed_sound() {
  // Without this check an empty list would still be indexed below.
  if (player_killed.empty()) return;
  const int n = static_cast<int>(player_killed.size());
  // The index relies on the range leaving out its upper bound: two clips give 0 or 1.
  const Clip& pick = player_killed[static_cast<size_t>(engine::Random::global().range(0, n))];
  play(pick, 1);
}

// Overwrites clips set through the fields, including with an empty clip where a lookup finds none.
void play_fx::use_interface_clips() {
  using frontend::interface_clip;
  click = interface_clip("click");
  back_btn = interface_clip("back");
  buy_btn = interface_clip("buy");
  upgrade_btn = interface_clip("upgrade");
  weapon_equip_btn = interface_clip("equip");
  Lock = interface_clip("lock");
  play_sound = interface_clip("play");
  medic_sound = interface_clip("medic");
  request_air_strike = interface_clip("air_strike");
  open_fire = interface_clip("open_fire");
  mission_accomplish = interface_clip("mission_accomplished");
  under_heavy_fire = interface_clip("under_heavy_fire");
  // Cleared first, so a second call does not add the same clips twice.
  player_killed.clear();
  // Names without a clip are left out, so the random pick does not land on a silent entry from
  // here.
  for (const char* name : {"player_killed_1", "player_killed_2"})
    if (Clip c = interface_clip(name)) player_killed.push_back(c);
}

void play_fx::reflect(engine::Reflect<play_fx>& r) {
  r.name("play_fx");
  r.field("click", &play_fx::click);
  r.field("back_btn", &play_fx::back_btn);
  r.field("buy_btn", &play_fx::buy_btn);
  r.field("upgrade_btn", &play_fx::upgrade_btn);
  r.field("weapon_equip_btn", &play_fx::weapon_equip_btn);
  r.field("medic_sound", &play_fx::medic_sound);
  r.field("request_air_strike", &play_fx::request_air_strike);
  r.field("open_fire", &play_fx::open_fire);
  r.field("mission_accomplish", &play_fx::mission_accomplish);
  r.field("under_heavy_fire", &play_fx::under_heavy_fire);
  r.field("player_killed", &play_fx::player_killed);
  r.field("play_sound", &play_fx::play_sound);
  r.field("Lock", &play_fx::Lock);
  // These strings are the message names senders use. menu_shell sends "play_back_sound" without
  // requiring a receiver, so renaming it here would silence that sound with no error.
  r.method("Click", &play_fx::Click);
  r.method("LockButton", &play_fx::LockButton);
  r.method("play_back_sound", &play_fx::play_back_sound);
  r.method("play_buy_sound", &play_fx::play_buy_sound);
  r.method("play_upgrade_sound", &play_fx::play_upgrade_sound);
  r.method("play_equip_sound", &play_fx::play_equip_sound);
  r.method("play_medic_sound", &play_fx::play_medic_sound);
  r.method("play_btn_pressed", &play_fx::play_btn_pressed);
  r.method("play_request_air_strike", &play_fx::play_request_air_strike);
  r.method("play_open_fire_sound", &play_fx::play_open_fire_sound);
  r.method("play_mission_accomplish_sound", &play_fx::play_mission_accomplish_sound);
  r.method("play_under_heavy_fire", &play_fx::play_under_heavy_fire);
  r.method("play_player_killed_sound", &play_fx::play_player_killed_sound);
  r.method("play_click_sound", &play_fx::play_click_sound);
}
