#pragma once
// The front end's glyphs, drawn in code once per program, white so an Image's colour
// tints them: play, gear, globe, back arrow, power, note and speaker (on and off), lock,
// a crosshair badge, a cart, a wrench, a shield and a tick. The HUD's coin, star, medic
// cross and jet are shared from its art.
#include "engine/texture.h"

namespace scenes::menu {

struct MenuArt {
  engine::SpritePtr play, gear, globe, back, power, music_on, music_off, sound_on, sound_off, lock, badge, cart,
      wrench, shield, tick, bar;
  engine::SpritePtr coin, star, medic, jet, person;  // the HUD's
  engine::SpritePtr vignette;                        // dark on the left, clear to the right

  static const MenuArt& get();
};

}  // namespace scenes::menu
