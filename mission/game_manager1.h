#pragma once
// Program-wide audio and navigation flags. The mute flags are read from the profile when
// the behaviour is created (in every scene that carries one).
#include "engine/behaviour.h"

class GameManager1 : public engine::Behaviour {
 public:
  static bool isMusicMute;
  static bool isSoundMute;
  static float music_volume;
  static float sound_volume;
  static bool make_weapon_selection;

  static void reset_shared_state();  // tests

  void awake() override;

  static void reflect(engine::Reflect<GameManager1>& r);
};
