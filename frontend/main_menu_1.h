#pragma once
// The main menu's controller: every button of the menu's panels. It switches panels
// (one group visible at a time), sets the shared mission state and starts the mission
// through the loading screen, toggles music and sound, records the language, opens the
// store with a return panel, runs the exit flow and forwards rating and ad requests.
// Every press sends "Click" to the main camera.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

class main_menu_1 : public engine::Behaviour {
 public:
  engine::ObjectRef LevelReward;
  static int mission_no;
  bool isMusicMute = false, isSoundMute = false;
  engine::ObjectRef main_menu_panel, setting_menu_panel, level_selection_panel, Weapon_Selection,
      Weapon_Upgrade_panel, languages_panel, store_panel, rate_us_panel, share_panel, want_to_rate, reward_panel,
      MapSelection, loading_panel, ads_obj;
  int level_no = 0;
  int levels_unlocked = 1;
  bool once = false, first_time = false;
  std::string mission_scene = "1";
  engine::Ref<engine::ui::Text> level_text;  // "LEVEL n": the level Play starts
  // The level selection panel's two views: the mission tiles and the chosen mission's
  // level grid; and the notice of a level unlocked by a video.
  engine::ObjectRef mission_tiles, level_grid, level_reward;
  // One mark per language of the language panel, in the order of Localization::languages();
  // the current language's is shown.
  std::vector<engine::ObjectRef> language_marks;

  void start() override;

  // Starting a mission.
  void play_btn_presssed();
  void CompaignButtonPressed();
  void ModeSelected(int ModeNum);
  void BackOfModeSelection();
  void open_map_selection();
  void MapSelected(int i);
  void back_of_Map_selection_pressed();
  void level_btn_pressed(int level_no_pressed);
  void LevelButtonPressed(engine::GameObject* PrButton);
  void MissionSelected(int mission);
  void back_of_level_grid();
  void close_level_reward();
  void back_of_level_selection_pressed();
  void LockButtonPressed();

  // Armory and store.
  void weapon_open();
  void back_of_weapon_selection();
  void store_open(int i);

  // Settings and languages.
  void setting_btn_pressed();
  void back_of_setting_pressed();
  void music_clicked(engine::GameObject* button_clicked);
  void sound_clicked(engine::GameObject* sound_btnClicked);
  void language_change();
  void language_selection_panel(int lang_id);
  void language_has_been_changed();
  void Cross_language_Panel();

  // Reward, exit flow, rating and links.
  void close_reward_panel();
  void exit();
  void show_pop_up();
  void close_rate_us_panel();
  void quit_pressed();
  void yes_or_no(int temp);
  void rate_us_btn_pressed();
  void share_game();
  void share_close_main_menu_pressed();
  void privacy_btn();
  void more_game_pressed();
  void open_more_games1();
  void Vibrate();
  void fb_btn() {}
  void Show_Banner(int) {}
  void Hide_Banner() {}
  void show_ad_with_date_checker(int type);
  void show_ad_without_date_checker(int type);

  bool in_exit_flow() const { return in_exit_flow_; }

  static void reflect(engine::Reflect<main_menu_1>& r);

 private:
  void click(const char* message = "Click");
  void show_level();
  void show_mission_tiles();
  void show_language();
  void start_mission();
  void show_interstitial(int type, bool date_checker);
  int stored_levels_unlocked();

  bool in_exit_flow_ = false;
  engine::ObjectRef language_return_;  // the panel the language panel goes back to
};
