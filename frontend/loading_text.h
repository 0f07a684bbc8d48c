#pragma once
// The loading screen of the menu and the mission: a card that answers the named messages
// "start_loading" (a scene by name) and "start_loading_loaded" (the active scene again).
// It loads in the background with activation held back, fills its bar with the progress,
// holds it at 0.98 for `hold_frames` frames of the held-back plateau (counted per load)
// and then lets the new scene in; once the load is three-quarters done it takes the ad
// banner down. One load at a time; a scene that does not exist takes the card down.
#include <string>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace engine::ui {
class Image;
}

class loading_text : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> loading_bar;  // a horizontally filled image
  bool loaded = false;
  int counter = 0;       // frames spent on the held-back plateau by the current load
  int hold_frames = 15;
  engine::ObjectRef ads_obj;  // the service object, found by its tag when the card shows
  std::string loading_scene;  // the scene being loaded; empty while idle
  bool next_pressed = false;

  // Named messages.
  void start_loading(std::string scene_name);
  void start_loading_loaded();
  void onlick_next_pressed();
  void Hide_Banner();

  void on_enable() override;
  void on_disable() override;  // a card taken down stops its load

  static void reflect(engine::Reflect<loading_text>& r);

 private:
  void begin(const std::string& scene);
  engine::Routine load(std::string scene);
  void set_bar(float fill);
  bool banner_hidden_ = false;
};
