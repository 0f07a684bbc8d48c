#pragma once
// The menu's 3D backdrop and its canvas: the environment seen behind the menu, its
// camera, the menu's canvas and the canvas's camera. It only holds them.
#include "engine/behaviour.h"
#include "engine/handle.h"

class main_menu_panel_on_off : public engine::Behaviour {
 public:
  engine::ObjectRef Env, Env_camera, main_menu_canvas, main_menu_canvas_camera;

  static void reflect(engine::Reflect<main_menu_panel_on_off>& r);
};
