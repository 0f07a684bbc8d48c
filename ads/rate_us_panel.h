#pragma once
// The buttons of the rate-us dialog, in the main menu and in a mission.
#include "engine/behaviour.h"
#include "engine/handle.h"

class rate_us_panel : public engine::Behaviour {
 public:
  engine::ObjectRef mainMenu;

  void rate_us_pressed();
  void rate_us_ingame_pressed();
  void close_ingame_pressed();
  void open_mainmenu_pressed();
  void close_main_menu_pressed();

  static void reflect(engine::Reflect<rate_us_panel>& r);

 private:
  void click();
};
