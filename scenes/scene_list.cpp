/*
 * Tells the engine what exists: first the behaviour classes, through register_class, then the
 * scenes, as pairs of a name and a function that builds the scene. No scene is built here; the
 * registry is only handed the functions. The two halves are separate, so a new behaviour needs its
 * include and a register_class line, while a new scene needs its builder's include and a
 * registry.add line.
 */
#include "scenes/scene_list.h"

#include "ads/ad_label.h"
#include "ads/ad_manager.h"
#include "ads/ads_count_analytics.h"
#include "ads/can_enable.h"
#include "ads/get_data_from_server.h"
#include "ads/infinite_object.h"
#include "ads/level_complete_analytics.h"
#include "ads/level_fail_analytics.h"
#include "ads/level_start_analytics.h"
#include "ads/links.h"
#include "ads/rate_us_check.h"
#include "ads/rate_us_panel.h"
#include "ads/banner_handler_script.h"
#include "ads/custom_banner_timer.h"
#include "ads/custom_interstitial.h"
#include "ads/i_button_listner_script.h"
#include "ads/native_icon_ad.h"
#include "ads/open_adv_games.h"
#include "ads/reward_coins.h"
#include "ads/timer_counter.h"
#include "ads/reward_video_interface.h"
#include "ads/read_date.h"
#include "ads/read_date_starter.h"
#include "ads/server_calling.h"
#include "ads/share.h"
#include "ads/tessel_ads.h"
#include "ads/top_new_games.h"
#include "ai/ai.h"
#include "engine/reflect.h"
#include "engine/scene.h"
#include "hud/clip_size_controller.h"
#include "hud/clip_size_manager.h"
#include "hud/end_of_mission_view.h"
#include "hud/fired_bullet_anim.h"
#include "hud/footer_sound.h"
#include "hud/in_game_gui.h"
#include "hud/interactive_sound_player.h"
#include "hud/loadout_countdown.h"
#include "hud/lodout_handler.h"
#include "hud/mission_kills_text.h"
#include "hud/player_status_feed.h"
#include "hud/pop_in.h"
#include "hud/radar_handler.h"
#include "hud/radar_scope.h"
#include "hud/show_values.h"
#include "mission/air_strike_movement.h"
#include "mission/air_strike_route.h"
#include "mission/enemy_wave_system.h"
#include "mission/game_data.h"
#include "mission/game_manager.h"
#include "mission/game_manager1.h"
#include "mission/game_starter.h"
#include "mission/missile_movement.h"
#include "mission/store_item_controller.h"
#include "frontend/imgui_store.h"
#include "frontend/purchase_meta.h"
#include "frontend/store_selection.h"
#include "frontend/audio_pause.h"
#include "frontend/bar_fill.h"
#include "frontend/guns.h"
#include "frontend/inventory.h"
#include "frontend/test_weapon_selection.h"
#include "frontend/weapon_selection.h"
#include "frontend/weapons_upgrade.h"
#include "frontend/backdrop_camera.h"
#include "frontend/fake_loading.h"
#include "frontend/ingame_music.h"
#include "frontend/language_handler.h"
#include "frontend/level_next_controller.h"
#include "frontend/level_pulse.h"
#include "frontend/level_scroll_arrival.h"
#include "frontend/level_selection_locking.h"
#include "frontend/level_selection_scroll.h"
#include "frontend/level_unlocked_handler.h"
#include "frontend/loading_text.h"
#include "frontend/localized_text.h"
#include "frontend/main_menu_1.h"
#include "frontend/main_menu_panel_on_off.h"
#include "frontend/menu_navigator.h"
#include "frontend/menu_panel.h"
#include "frontend/mission_sel_locking.h"
#include "frontend/music_sound_on_off.h"
#include "frontend/page_turn.h"
#include "frontend/play_fx.h"
#include "frontend/preloadingscene.h"
#include "frontend/scroll_rect_snap.h"
#include "frontend/show_random_texts.h"
#include "frontend/sprite_switch.h"
#include "frontend/texture_no.h"
#include "frontend/volume_slider.h"
#include "scenes/boot.h"
#include "scenes/menu/main_menu_scene.h"
#include "scenes/mission1/mission_scene.h"
#include "scenes/range/assult_scene.h"
#include "scenes/range/range_scene.h"
#include "scenes/range/test_fire.h"
#include "scenes/ads_demo.h"
#include "scenes/ui_demo.h"
#include "view/health_bar_controller.h"
#include "view/environment_look.h"
#include "view/pain_fade.h"

namespace scenes {

// The class list does not depend on settings or on which scene is going to run. The classes are
// named without a namespace, so each name is looked up in scenes first and then outside it; a type
// declared in scenes under one of these names would hide the outer one.
void register_all(engine::SceneRegistry& registry) {
  // Known to the console from the start, shared static state included, before a scene
  // carrying them is loaded.
  engine::register_class<GameManager>();
  engine::register_class<GameManager1>();
  engine::register_class<EnemyWaveSystem>();
  engine::register_class<game_starter>();
  engine::register_class<game_data>();
  engine::register_class<AI>();
  engine::register_class<store_item_controller>();
  engine::register_class<air_strike_movement>();
  engine::register_class<MissileMovement>();
  engine::register_class<AirStrikeRoute>();
  engine::register_class<InGameGUI>();
  engine::register_class<interactive_sound_player>();
  engine::register_class<LodoutHandler>();
  engine::register_class<clip_size_manager>();
  engine::register_class<clip_size_controller>();
  engine::register_class<FiredBulletAnim>();
  engine::register_class<RadarHandler>();
  engine::register_class<RadarScope>();
  engine::register_class<FooterSound>();
  engine::register_class<show_values>();
  engine::register_class<store_selection>();
  engine::register_class<purchase_meta>();
  // No header above bears this exact name, nor those of music_value and sound_value further down,
  // so a search by file name does not find them.
  engine::register_class<store>();
  // Sits on the test-fire's loading card, where TestFire::back_to_menu sends the message
  // start_loading with the menu scene's name.
  engine::register_class<loading_text>();
  engine::register_class<preloadingscene>();
  engine::register_class<fake_loading>();
  engine::register_class<main_menu_1>();
  engine::register_class<languageHandler>();
  // Level and mode selection.
  engine::register_class<mission_sel_locking>();
  engine::register_class<level_next_controller>();
  engine::register_class<LevelUnlockedHandler>();
  engine::register_class<level_pulse>();
  engine::register_class<page_turn>();
  engine::register_class<level_selection_locking>();
  engine::register_class<LevelSelectionScroll>();
  // Differs from the line above only in letter case and an underscore. C++ treats them as two
  // names, so this is not a repeat that can be dropped.
  engine::register_class<levelSelection_Scroll>();
  engine::register_class<ScrollRectSnap_CS>();
  engine::register_class<ScrollRectSnap_vertical>();
  engine::register_class<main_menu_panel_on_off>();
  // The test-fire adds this one to the main camera if it has none yet, and back_to_menu sends
  // Click there.
  engine::register_class<play_fx>();
  engine::register_class<music_value>();
  engine::register_class<sound_value>();
  engine::register_class<music_sound_on_off>();
  engine::register_class<AudioPause>();
  engine::register_class<ingame_music>();
  engine::register_class<sprite_switch>();
  engine::register_class<show_random_texts>();
  engine::register_class<texture_no>();
  engine::register_class<LocalizedText>();
  engine::register_class<MenuNavigator>();
  engine::register_class<MenuPanel>();
  engine::register_class<BackdropCamera>();
  engine::register_class<PlayerStatusFeed>();
  engine::register_class<PopIn>();
  engine::register_class<LoadoutCountdown>();
  engine::register_class<EndOfMissionView>();
  engine::register_class<MissionKillsText>();
  engine::register_class<PainFade>();
  engine::register_class<EnvironmentLook>();
  engine::register_class<health_bar_controller>();
  // The classes of the service object and of the scenes' ad layer are registered whatever the ad
  // mode is. With ads off build_service_object returns before it adds this one, AdManager,
  // TesselAds or Ads_Count_Analytics to anything, yet their entries exist.
  engine::register_class<Get_Data_From_Server>();
  engine::register_class<AdManager>();
  engine::register_class<TesselAds>();
  engine::register_class<Ads_Count_Analytics>();
  engine::register_class<ServerCalling>();
  engine::register_class<Top_new_games>();
  engine::register_class<links>();
  // Added to the AdLayer object only when the ad mode is not Off, while links and Share go on it
  // in either case.
  engine::register_class<read_date>();
  engine::register_class<read_date_starter>();
  engine::register_class<AdLabel>();
  engine::register_class<can_enable>();
  engine::register_class<infinite_object>();
  engine::register_class<rate_us_check>();
  engine::register_class<rate_us_panel>();
  engine::register_class<Share>();
  engine::register_class<level_Start_analytics>();
  engine::register_class<level_complete_analytics>();
  engine::register_class<Level_Fail_Analytics>();
  engine::register_class<reward_video_interface>();
  engine::register_class<reward_coins>();
  engine::register_class<custom_banner_timer>();
  engine::register_class<BannerHandlerScript>();
  engine::register_class<Custom_Interstitial>();
  engine::register_class<timer_counter>();
  engine::register_class<native_icon_ad>();
  engine::register_class<i_button_listner_script>();
  engine::register_class<open_adv_games>();
  engine::register_class<weapon_selection>();
  engine::register_class<guns>();
  engine::register_class<weapons_upgrade>();
  engine::register_class<inventory>();
  engine::register_class<bar_fill>();
  engine::register_class<test_weapon_selection>();
  // Comes from this namespace. Its reflect function names the fields rack, loading_panel,
  // menu_scene and weapon_no and the method back_to_menu.
  engine::register_class<TestFire>();
  // From here on each string is the key a scene is loaded by, so it has to match the caller's text
  // letter by letter.
  registry.add("boot", build_boot);
  // TestFire::menu_scene holds this same text as its default; renaming the scene here means
  // changing it there too, or HOME would ask for a scene that is not registered.
  registry.add("main_menu", build_main_menu);
  // The lambda takes just the world and drops whatever build_ui_demo returns; the other builders
  // are handed over directly.
  registry.add("ui-demo", [](engine::World& w) { build_ui_demo(w); });
  registry.add("ads-demo", build_ads_demo);
  registry.add("range", build_range);
  // Calls build_range itself and adds the test-fire on top, so a change to the range shows in both
  // scenes.
  registry.add("assult_scene", build_assult_scene);
  // The key is the text 1, not a number.
  registry.add("1", build_mission);
}

}  // namespace scenes
