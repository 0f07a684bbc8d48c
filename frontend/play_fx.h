#pragma once
// The interface sounds, on the main camera: every screen sends it named messages
// ("Click", "LockButton", "play_buy_sound"...) and it plays the matching clip once on its
// own source, at the clip's scale times the effects volume, and not at all while the
// effects are muted or at volume 0.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine::audio {
class AudioSource;
}

class play_fx : public engine::Behaviour {
 public:
  using Clip = engine::audio::ClipPtr;
  Clip click, back_btn, buy_btn, upgrade_btn, weapon_equip_btn, medic_sound, request_air_strike, open_fire,
      mission_accomplish, under_heavy_fire, play_sound, Lock;
  std::vector<Clip> player_killed;
  engine::Ref<engine::audio::AudioSource> source;  // its own object's when left empty

  void awake() override;

  void Click();
  void LockButton();
  void play_back_sound();
  void play_buy_sound();
  void play_upgrade_sound();
  void play_equip_sound();
  void play_medic_sound();
  void play_btn_pressed();
  void play_request_air_strike();
  void play_open_fire_sound();
  void play_mission_accomplish_sound();
  void play_under_heavy_fire();
  void play_player_killed_sound();
  void play_click_sound();

  // Fills every clip field with the build's interface sounds (interface_clips.h).
  void use_interface_clips();

  static void reflect(engine::Reflect<play_fx>& r);

 private:
  void play(const Clip& clip, float scale);
};
