#pragma once
// The boot scene's timed bar: on every activation it fills from 0 to 1 over `timeToLoad`
// seconds of game time and then releases the boot scene's pending main-menu load. A
// duration of 0 or less fills it on its first frame.
#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
}
class preloadingscene;

class fake_loading : public engine::Behaviour {
 public:
  float timeToLoad = 5;     // the duration; it stays the duration across activations
  float elapsed = 0;
  float originalTime = 0;   // the duration captured by the last activation
  bool canRun = true;
  engine::Ref<engine::ui::Image> buttonToLoad;
  engine::Ref<preloadingscene> preloadingscene_script;

  void on_enable() override;
  void update() override;
  void AssignImage(engine::GameObject* ignored);

  static void reflect(engine::Reflect<fake_loading>& r);

 private:
  void set_fill(float f);
};
