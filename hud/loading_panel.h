#pragma once
// The loading screen of the mission: a full-screen "LOADING" card that answers the named
// messages "start_loading" (a scene by name) and "start_loading_loaded" (the active scene
// again). It loads in the background with activation held back, fills its bar with the
// progress, and lets the new scene in once the card has been on screen for a moment.
//
// Until the main menu exists, a request for "main_menu" loads the mission "1" instead
// (docs/hud.md, "Loading panel (stand-in)").
#include <string>
#include <string_view>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {
class SceneRegistry;
}
namespace engine::ui {
class Image;
}

class LoadingPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> bar;  // a horizontally filled image
  int hold_frames = 15;                // frames the card stays at the held-back 0.9 before the scene goes in
  std::string loading_scene;           // the scene being loaded; empty while idle

  // Named messages.
  void start_loading(std::string scene_name);
  void start_loading_loaded();

  void on_enable() override;
  void on_disable() override;  // a card taken down stops its load

  // The scene a request loads: the one asked for when it is registered, the mission "1"
  // for a "main_menu" that is not, and empty (nothing to load) otherwise.
  static std::string scene_for(const engine::SceneRegistry& scenes, std::string_view requested);

  static constexpr const char* kMainMenu = "main_menu";
  static constexpr const char* kMission = "1";

  static void reflect(engine::Reflect<LoadingPanel>& r);

 private:
  void begin(const std::string& scene);
  engine::Routine load(std::string scene);
  void set_bar(float fill);
};
