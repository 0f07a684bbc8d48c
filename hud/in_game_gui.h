#pragma once
// The in-mission HUD controller, on the GameManager's object: the counters on screen, the
// auto-shoot switch, pause and resume, the consumable buttons, the head-shot popup, the
// loadout weapon buttons, the end of the mission (the score tally and the end panels) and
// the buttons of those panels. Every outcome of a mission arrives at game_is_ended.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/texture.h"
#include "mission/mission_hud.h"

namespace engine::audio {
class AudioSource;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class store_item_controller;
class MakeCrossHairRed;
class EnemyWaveSystem;
class GameManager;

class InGameGUI : public MissionHud {
 public:
  // Counters (is_game_ended, game_status and the consumable counts are MissionHud's).
  int soldier_killed = 0;
  int head_shot_count = 0;
  int infantry_units_killed = 0;
  int heli_destroyed = 0;
  int total_coins = 0;  // the mission's coin reward
  int player_health = 100;
  int level_no = 0;
  int shield_value = 0;
  int Mode = 0;  // 0 playing, 1 paused, 2 ended
  int rocket_remaining = 0;

  // Behaviours.
  engine::Ref<store_item_controller> store_controller;
  engine::ObjectRef ads_obj;
  engine::Ref<MakeCrossHairRed> AutoSHootScript;
  engine::Ref<EnemyWaveSystem> WaveSystem;

  // Panels and groups.
  engine::ObjectRef loading_obj, store_panel, ingame_penel, pause_panel, level_success_panel, level_fail_panel,
      rate_us_panel, scrath_panel, want_to_rate, share_us_panel, share_added_coins, doubled_panel, reward_panel,
      not_enough_panel, Radar, GamePLayUiCanvas, Weapons, TdmSuccessPanel, CharShowPanel, VictoryPanelAfterCharShow;
  // The team scoreboard's victory and defeat texts.
  engine::ObjectRef VictoryText, VictoryText2, DefeatText, DefeatText2;
  std::vector<engine::ObjectRef> WeaponButtons;
  engine::ObjectRef KillNotice;  // shown afresh on each kill; it hides itself

  // Texts.
  engine::Ref<engine::ui::Text> PlayerDeathsCount, EnemyDeathCount, enemies_killed_count, double_coins_text,
      game_end_total_coins, game_end_enimies_killed_count, PlayerDeaths, EnemyDeaths;
  std::vector<engine::Ref<engine::ui::Text>> TextsForFillingUp;  // at least 8: our team 0-3, theirs 4-7
  std::vector<engine::Ref<engine::ui::Text>> CharShowTexts;      // at least 4: our team

  // Pictures.
  engine::Ref<engine::ui::Image> HeadShotImage, AutoShootImage;
  engine::SpritePtr OffAutoShootSprite, OnAutoShootSprite;

  // Audio.
  engine::Ref<engine::audio::AudioSource> VocalAudioSource;
  engine::audio::ClipPtr VictoryClip, GoodJobClio;

  bool Active = false;  // the auto-shoot switch

  // Lifecycle.
  void awake() override;
  void start() override;

  // Auto-shoot.
  void GetAutoShootFromPref();
  void AutoShootButtonPressed();
  // Pause panel and leaving the mission.
  void paused_btn_pressed();
  void resume_pressed();
  void restart_btn_pressed();
  void home_btn_pressed();
  void next_button_pressed();
  void buy_button_pressed();
  // Consumables.
  void air_strike_pressed();
  void medi_kit_pressed();
  void set_items_gui_values(int air_strike_value, int medic_pack_value, int shield_count_value);
  void health_changes(int overall_damage);
  // Counters and popups.
  void update_soldier_killed();
  void UpdateDeathCounts() override;
  void PlayHeadShot();
  void OffHeadShot();
  // The end of the mission.
  void game_is_ended(bool status) override;
  void make_game_end_mode();
  engine::Routine calculate_scores();
  void reward_video_add_coins();
  void share_add_coins();
  void ContinuePressed();
  void OffAllEnemies();
  // Called by name from the store.
  void start_play();
  void refresh_values();
  void check_for_rockets();
  // Loadout.
  void UpdateLoadOutGui();
  // Rating and sharing.
  void oprn_rate_check();
  void yes_or_no(int temp);
  void check_is_heyzap_avail();
  void success_effect_completed();
  void rate_us_pressed();
  void share_game();
  void simple_share();
  void share_close_btn();
  void ok_pressed_share_added_coins();
  void ok_pressed_doubled();
  void open_more_games();
  void coins_add_pressed();
  void close_reward_panel();
  void GiftOkPressed(engine::ObjectRef PrObj);
  // Interstitials through the ad layer's manager on ads_obj.
  void show_ad_with_date_checker(int type);
  void show_ad_without_date_checker(int type);

  static void reflect(engine::Reflect<InGameGUI>& r);

  // The scoreboard's split of the team-mates' kills (entries 1-3) and of the player side's
  // deaths (entries 4-7), as the team result shows them.
  struct TeamSplit {
    int a = 0, b = 0, c = 0;
  };
  static TeamSplit split_team_kills(int rest);
  struct DeathSplit {
    int d4 = 0, d5 = 0, d6 = 0, d7 = 0;
  };
  static DeathSplit split_deaths(int k);

 private:
  // The named message "Click" to the main camera (the interface's click sound).
  void click(bool receiver_required = false);
  void set_auto_shoot_allowed(bool allowed);
  void show_auto_shoot_picture(bool on);
  // The store panel on a page (1 medic kits, 2 air strikes), returning to ingame_penel.
  void open_store_page(int page);
  // Sends `method` to the objects carrying a behaviour of that class (classes the HUD
  // knows only by name); false, with a debug line, when the scene has none.
  bool call_scene_behaviour(std::string_view class_name, std::string_view method);
  // A link of the scene's link table (`links`), when the scene has one.
  std::optional<std::string> link_table_value(std::string_view field);
  void open_link(std::string_view field);
  GameManager* manager() const;

  int kills_noticed_ = 0;
  // Steps of the tally that more than one outcome shares.
  void fill_scoreboard(bool victory);
  void show_result_panel();
};
