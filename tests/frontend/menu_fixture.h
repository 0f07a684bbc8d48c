/*
 * Loads the main menu scene into a private world and lets tests find, inspect and press its
 * objects by path. SetUp installs the in-memory profile and resets the shared state before any
 * scene is built, and TearDown undoes both. A test stores its settings first and then calls
 * load_menu(), since the scene reads them as it starts.
 */
#pragma once
// The main menu scene in a world of its own, with a profile in memory and the shared
// state reset around each test; "1" is a stand-in mission. Paths are taken under `root`.
#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "frontend/localization.h"
#include "frontend/main_menu_1.h"
#include "mission/game_manager.h"
#include "mission/game_manager1.h"
#include "scenes/menu/main_menu_scene.h"

struct MenuFixture : ::testing::Test {
  // Declared before the world and so destroyed after it: objects going down with the world still
  // have their store.
  engine::prefs::ProfileStore store{":memory:"};
  engine::World world;
  std::string root = "/MainMenu/MenuCanvas/";

  void SetUp() override {
    engine::Log::set_stderr(false);
    engine::prefs::ProfileStore::set_current(&store);
    reset_shared_state();
    GameManager1::sound_volume = 0.5f;
    world.scenes().add("main_menu", scenes::build_main_menu);
    world.scenes().add("1", [](engine::World& w) { w.create_object("Mission"); });
    (void)world.service<engine::input::Input>();
  }
  void TearDown() override {
    engine::prefs::ProfileStore::set_current(nullptr);
    reset_shared_state();
    engine::Log::set_stderr(true);
  }

  void load_menu() {
    ASSERT_TRUE(world.load_scene("main_menu"));
    // One frame, so that the start work of the new objects is done before a test looks at them.
    world.step();
  }
  engine::GameObject* at(const std::string& path) { return world.find_path(root + path); }
  bool shown(const std::string& path) {
    engine::GameObject* o = at(path);
    return o && o->active_in_hierarchy();
  }
  // False when the object is missing, has no Button, or the button itself refuses the press, so a
  // wrong path fails a test without a crash.
  bool press(const std::string& path) {
    engine::GameObject* o = at(path);
    auto* b = o ? o->get<engine::ui::Button>() : nullptr;
    return b && b->press();
  }

 private:
  static void reset_shared_state() {
    GameManager::reset_shared_state();
    GameManager1::reset_shared_state();
    main_menu_1::mission_no = 0;
    frontend::Localization::instance().reset();
  }
};
