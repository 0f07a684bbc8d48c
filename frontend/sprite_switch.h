#pragma once
// The on/off picture of the music or the sound button: `image_1` while its setting plays,
// `image_2` while it is muted. `is_music` says which setting the button shows, so the
// first picture is the right one.
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/texture.h"

namespace engine::ui {
class Image;
}

class sprite_switch : public engine::Behaviour {
 public:
  engine::SpritePtr image_1, image_2;
  engine::Ref<engine::ui::Image> image_com;  // its own object's image when left empty
  bool is_music = true;

  void start() override;
  void sprite_swap();   // from "Music"
  void sprite_swap2();  // from "Sound"

  static void reflect(engine::Reflect<sprite_switch>& r);

 private:
  void show(const char* key);
};
