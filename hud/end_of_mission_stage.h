#pragma once
// What the player sees between the outcome and the end panels. The tally waits before it
// shows them (a team mission almost three seconds with the HUD already gone), so the
// outcome is announced at once on a banner, and the first-person hand and gun leave the
// view: the mission is over, whether the panel is already up (a lost campaign) or still
// to come. The banner goes as soon as an end panel shows.
#include <string>

#include "engine/behaviour.h"
#include "engine/handle.h"

class InGameGUI;
namespace engine::render {
class Camera;
}
namespace engine::ui {
class Text;
}

class EndOfMissionStage : public engine::Behaviour {
 public:
  engine::Ref<InGameGUI> gui;
  engine::Ref<engine::render::Camera> main_camera;
  int view_model_layer = 8;
  engine::ObjectRef banner;  // hidden until the outcome
  engine::Ref<engine::ui::Text> title, line;
  bool team_deathmatch = false;

  // The banner's words for an outcome.
  struct Words {
    const char* title;
    const char* line;
  };
  static Words words(bool won, bool team_deathmatch);

  void update() override;
  static void reflect(engine::Reflect<EndOfMissionStage>& r);

 private:
  bool staged_ = false;
};
