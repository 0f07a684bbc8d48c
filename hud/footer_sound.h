#pragma once
// Plays the audio source on its own object on request.
#include "engine/behaviour.h"

class FooterSound : public engine::Behaviour {
 public:
  void PLaySound();

  static void reflect(engine::Reflect<FooterSound>& r);
};
