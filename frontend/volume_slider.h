#pragma once
// The two volume sliders of the settings: each shows its stored volume (0.5 when none is
// stored yet, which it then stores), and stores the slider's value, kept to [0, 1], as the
// player moves it; the shared volume of GameManager1 follows at once.
#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine::ui {
class Slider;
}

class volume_slider : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Slider> sen_slider;

  void on_enable() override { set_value(); }
  void start() override { set_value(); }
  void set_value();
  void on_slider_change();

 protected:
  virtual const char* key() const = 0;
  virtual float& shared_volume() const = 0;
};

class music_value : public volume_slider {
 public:
  static void reflect(engine::Reflect<music_value>& r);

 protected:
  const char* key() const override;
  float& shared_volume() const override;
};

class sound_value : public volume_slider {
 public:
  static void reflect(engine::Reflect<sound_value>& r);

 protected:
  const char* key() const override;
  float& shared_volume() const override;
};
