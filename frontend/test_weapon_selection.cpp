/*
 * Logs the current weapon data once at start, then draws its buttons in on_gui and acts on a press
 * in the same call. It changes no weapon data itself: the buttons only show the menu object or ask
 * the world for another scene.
 */
#include "frontend/test_weapon_selection.h"

#include <string_view>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/reflect.h"
#include "engine/ui/gui.h"
#include "engine/world.h"
#include "frontend/weapon_selection.h"
#include "mission/game_data.h"

namespace {
constexpr float kButtonSize = 100;
}

void test_weapon_selection::start() {
  const game_data* data = game_data::Instance();
  if (!data) return;
  engine::log_info("test_weapon_selection: weapon ", data->ist_weapon_no(), ", clip size ", data->ist_clip_size,
                   ", damage ", data->ist_damage, ", zoom ", data->zoom);
}

void test_weapon_selection::on_gui() {
  // Leaves before drawing, so the buttons neither show nor react while the flag is set.
  if (weapon_selection::is_weapon_selection) return;
  auto& gui = world().service<engine::ui::Gui>();
  // Shared by both scene buttons; a scene that cannot be loaded is logged by name and the current
  // one stays.
  auto load = [this](std::string_view scene) {
    if (!world().load_scene_async(scene)) engine::log_info("test_weapon_selection: no scene \"", scene, "\"");
  };
  if (gui.button({0, 0, kButtonSize, kButtonSize}, "select_weapon_selection"))
    if (engine::GameObject* menu = weapon_sel_menu.get()) menu->set_active(true);
  if (gui.button({0, 150, kButtonSize, kButtonSize}, "load_prev scene")) load("weapon_selection");
  // The buttons are 100 high, so this one, from 250 to 350, starts exactly where the one at 150
  // ends.
  if (gui.button({0, 250, kButtonSize, kButtonSize}, "next scene")) load("test_weapon_selection");
}

void test_weapon_selection::reflect(engine::Reflect<test_weapon_selection>& r) {
  r.name("test_weapon_selection");
  r.field("weapon_sel_menu", &test_weapon_selection::weapon_sel_menu);
}
