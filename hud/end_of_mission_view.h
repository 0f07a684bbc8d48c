#pragma once
// The view behind the end panels: the tally puts the player (and his camera) away, so
// once the mission has ended and the main camera is gone this camera shows the chosen
// area from its overview point, turning slowly around what it looks at.
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

class InGameGUI;
class game_starter;
namespace engine::render {
class Camera;
}

class EndOfMissionView : public engine::Behaviour {
 public:
  engine::Ref<InGameGUI> gui;
  engine::Ref<game_starter> starter;  // the chosen environment
  engine::ObjectRef main_camera;
  engine::Ref<engine::render::Camera> camera;               // on this object, off until it is needed
  std::vector<engine::Vec3> overview_at, overview_look_at;  // per environment
  float turn_speed = 4;                                     // degrees per second of real time

  void update() override;
  static void reflect(engine::Reflect<EndOfMissionView>& r);

 private:
  engine::Vec3 centre_{0.0f};
};
