#include "scenes/mission1/mission_scene.h"

#include "ads/custom_banner_timer.h"
#include "ads/level_complete_analytics.h"
#include "ads/level_fail_analytics.h"
#include "scenes/house_ads.h"
#include "scenes/service_object.h"

#include <exception>
#include <memory>
#include <string>

#include "engine/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/ui/button.h"
#include "ads/custom_interstitial.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "frontend/ingame_music.h"
#include "frontend/interface_clips.h"
#include "frontend/localized_text.h"
#include "frontend/music_sound_on_off.h"
#include "frontend/play_fx.h"
#include "frontend/imgui_store.h"
#include "frontend/store_selection.h"
#include "hud/end_of_mission_view.h"
#include "hud/first_level_prompts.h"
#include "hud/navigation_markers.h"
#include "fps/player/player_avatar.h"
#include "fps/weapons/weapon_rack.h"
#include "fps/soldiers/soldier_roster.h"
#include "fps/weapons/impact_effects.h"
#include "fps/weapons/weapon_sounds.h"
#include "hud/announcer_clips.h"
#include "hud/hud_hooks.h"
#include "hud/in_game_gui.h"
#include "hud/interactive_sound_player.h"
#include "hud/lodout_handler.h"
#include "mission/camera_shake.h"
#include "mission/enemy_wave_system.h"
#include "mission/game_manager.h"
#include "mission/game_manager1.h"
#include "mission/game_starter.h"
#include "mission/level_table.h"
#include "mission/mission_hooks.h"
#include "scenes/mission1/air_strike_kit.h"
#include "scenes/mission1/end_banner.h"
#include "scenes/mission1/hud_gameplay.h"
#include "scenes/mission1/hud_motion.h"
#include "scenes/mission1/hud_panels.h"
#include "scenes/mission1/map_builder.h"
#include "scenes/mission1/mission_guides.h"
#include "scenes/mission1/patrol_routes.h"
#include "scenes/mission1/pause_settings.h"
#include "scenes/mission1/soldier_templates.h"
#include "scenes/mission1/start_panel.h"
#include "scenes/mission1/team_deathmatch_clips.h"
#include "scenes/player_view.h"
#include "scenes/props.h"
#include "scenes/ui_kit.h"
#include "view/damage_direction.h"
#include "view/make_cross_hair_red.h"
#include "view/pain_fade.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::World;
using engine::ui::TextAnchor;
using namespace mission1;

constexpr int kPlayerCanvasOrder = 0;
constexpr int kHudPanelsOrder = 15;  // pause and end panels, over the gameplay HUD and the loadout
constexpr int kStartPanelOrder = 20;
constexpr int kHouseAdsOrder = 25;  // the house banner and interstitial, over every panel

// The house banner's policy on each panel and the house interstitial over them all.
void place_house_ads(World& world, const StartPanel& start, const HudPanels& panels, InGameGUI& gui) {
  HouseAds house = build_house_ads(world, kHouseAdsOrder);
  auto shows = [&](GameObject* p, BANNEROPTION option) {
    if (p) add_banner_handler(*p, option, BANNERTYPE::DefaultBanner, *house.banner);
  };
  shows(start.root, BANNEROPTION::ShowBanner);
  shows(panels.pause_panel, BANNEROPTION::NoBanner);
  shows(panels.level_success_panel, BANNEROPTION::ShowBanner);
  shows(panels.level_fail_panel, BANNEROPTION::ShowBanner);
  shows(gui.rate_us_panel.get(), BANNEROPTION::ShowBanner);
  if (panels.store_panel)
    if (auto* store_banner = panels.store_panel->get<BannerHandlerScript>()) store_banner->banner_script = *house.banner;
  Custom_Interstitial& inst = *house.interstitial;
  inst.LevelStartPanel = start.root;
  inst.PausePanel = panels.pause_panel;
  inst.VictoryPanel = panels.level_success_panel;
  inst.FailPanel = panels.level_fail_panel;
  inst.RateUsPanel = gui.rate_us_panel;
}

struct MissionData {
  MapData map;
  LevelTable levels;
  SoldierConfigs soldiers;
};

engine::audio::AudioSource& voice_source(World& w, GameObject& parent, const char* name) {
  GameObject& o = w.create_object(name, &parent);
  auto& source = o.add<engine::audio::AudioSource>();
  source.set_spatial_blend(0);  // announcer and blasts are heard the same anywhere
  source.set_play_on_awake(false);
  return source;
}

// The announcer: its lines and jingles on one flat source, each line's words on the HUD.
interactive_sound_player& build_announcer(World& w, engine::ui::Text* subtitle) {
  GameObject& o = w.create_object("Announcer");
  auto& source = o.add<engine::audio::AudioSource>();
  source.set_spatial_blend(0);
  source.set_play_on_awake(false);
  auto& announcer = o.add<interactive_sound_player>();
  announcer.audio_player = source;
  if (subtitle) announcer.subtitle_text = *subtitle;
  load_announcer_clips(announcer);
  return announcer;
}

// A bad data file leaves nothing to play: the screen says which file and what is wrong
// instead of the program stopping.
void build_data_error(World& w, const std::string& message) {
  GameObject& root = w.create_object("DataError");
  root.add<engine::render::Camera>().clear_color = {0.06f, 0.07f, 0.09f, 1};
  root.add<engine::ui::Canvas>();
  GameObject& box = ui::node(w, "Box", root, {0.5f, 0.5f}, {0, 0}, {1000, 300});
  ui::panel_image(box, ui::Art::get().rounded, ui::kPanel, 16);
  ui::label(w, "Title", box, {0.5f, 1}, {0, -50}, {940, 50}, "The mission could not be loaded", 34,
            TextAnchor::MiddleCenter, ui::kAccent, true);
  ui::label(w, "Message", box, {0.5f, 0.5f}, {0, -30}, {940, 160}, message, 20, TextAnchor::MiddleCenter, ui::kText);
}

// The data files are read once per run: every mission (the next level, a restart) is
// built from the same map, ladder and soldiers. A file that failed is read again next time.
const MissionData& mission_data() {
  static std::unique_ptr<const MissionData> loaded;
  if (!loaded) {
    auto data = std::make_unique<MissionData>();
    data->map = load_map(engine::asset_path("maps/mission1.json"));
    data->levels = load_level_table(engine::asset_path("levels.json"));
    data->soldiers = load_soldier_configs(engine::asset_path("soldiers.json"));
    loaded = std::move(data);
  }
  return *loaded;
}

}  // namespace

std::string load_mission_data() {
  try {
    (void)mission_data();
    return {};
  } catch (const std::exception& e) {
    return e.what();
  }
}

void build_mission(World& world) {
  (void)world.service<engine::ui::EventSystem>();
  const MissionData* loaded = nullptr;
  try {
    loaded = &mission_data();
  } catch (const std::exception& e) {
    engine::log_error(e.what());
    World::Batch batch(world);
    build_data_error(world, e.what());
    return;
  }
  const MissionData& data = *loaded;
  const bool tdm = GameManager::ModeNum != 0;
  const int level = GameManager::level_no;

  // Opened directly, the mission makes the service object the boot scene would have made.
  if (GameObject* ads = build_service_object(world)) start_ads(world, *ads);

  World::Batch batch(world);
  GameObject& mission = world.create_object("Mission");
  GameObject& sun = outdoor_lighting(world, &mission, data.map.extent);
  BuiltMap map = build_map(world, mission, data.map, &sun);

  world.create_object(fps::kRosterObjectName).add<fps::SoldierRoster>();
  auto& effects = world.create_object("ImpactEffects").add<fps::ImpactEffects>();

  // The player: rig, camera, crosshair and touch controls on his canvas, the blood overlay
  // under them all. The starter moves the rig onto the start point.
  GameObject& canvas_object = world.create_object("PlayerCanvas");
  canvas_object.add<engine::ui::Canvas>().sort_order = kPlayerCanvasOrder;
  PainFade& pain = build_blood_overlay(world, canvas_object);
  PlayerView view = build_player_view(world, canvas_object, fps::PlayerRigOptions{});
  if (auto* cam = view.rig.main_camera->get<engine::render::Camera>())
    cam->clear_color = world.service<engine::render::RenderSettings>().fog_color;
  // After the camera controller, so it shakes the placed camera; the air strike starts it.
  view.rig.main_camera->add<CameraShake>().set_enabled(false);
  view.rig.main_camera->add<play_fx>().use_interface_clips();

  GameObject& manager_object = world.create_object("GameManager");
  auto& manager = manager_object.add<GameManager>();
  auto& gui = manager_object.add<InGameGUI>();
  manager_object.add<GameManager1>();
  // The immediate-mode store beside the HUD controller: closed until the console (or a
  // control) sets is_store_selected.
  manager_object.add<::store>().is_game_play = true;

  // The gameplay HUD on the player's canvas, the loadout panel, the pause and end panels
  // over them, and the loading card over everything.
  GameplayHudOptions hud_options;
  hud_options.level = level;
  hud_options.team_deathmatch = tdm;
  hud_options.kills_to_win = GameManager::EnemiesTdm;
  hud_options.avatar = view.rig.avatar;
  hud_options.rack = view.rig.rack;
  GameplayHud hud = build_gameplay_hud(world, canvas_object, gui, hud_options);
  NavigationMarkers& navigation = build_navigation_canvas(world, canvas_object, *view.rig.main_camera);
  TutorialPrompts prompts = build_tutorial_prompts(world, canvas_object);
  DamageDirection& damage_direction = build_damage_indicator(world, canvas_object, *view.rig.main_camera);
  LoadoutPanel loadout = build_loadout_panel(world, gui, view.rig.rack);
  GameObject& panels_canvas = world.create_object("HudPanels");
  panels_canvas.add<engine::ui::Canvas>().sort_order = kHudPanelsOrder;
  HudPanels panels = build_hud_panels(world, panels_canvas, gui, tdm);
  build_end_banner(world, panels_canvas, gui, *view.rig.main_camera, tdm);
  build_scene_ad_layer(world);
  // The level reports: a win and a failure each report when their panel first shows.
  for (GameObject* won : {panels.level_success_panel, panels.tdm_success_panel})
    if (won) won->add<level_complete_analytics>();
  if (panels.level_fail_panel) panels.level_fail_panel->add<Level_Fail_Analytics>();
  gui.loading_obj = build_loading_panel(world);
  if (panels.store) panels.store->loading_panel = gui.loading_obj;
  gui.AutoSHootScript = *view.crosshair;
  engine::audio::AudioSource& vocal = voice_source(world, manager_object, "VocalAudioSource");
  gui.VocalAudioSource = vocal;
  interactive_sound_player& announcer = build_announcer(world, hud.subtitle);
  build_pause_settings(world, gui, view.rig.look, view.rig.mover, &announcer);
  gui.VictoryClip = announcer.success_music;
  gui.GoodJobClio = announcer.success_music;

  GameObject& wave_object = world.create_object("WaveSystem");
  auto& spawner = wave_object.add<EnemyWaveSystem>();
  spawner.EnemyToSpawn = soldier_template(data.soldiers[SoldierRole::Assault]);
  spawner.SniperEnemy = soldier_template(data.soldiers[SoldierRole::Sniper]);
  spawner.EnemyToSpawnTdm = soldier_template(data.soldiers[SoldierRole::TdmEnemy]);
  spawner.MyLevels = data.levels.levels;
  spawner.MinDistEnemiesFromPlayer = data.levels.min_distance;
  spawner.MaxDistEnemiesFromPlayer = data.levels.max_distance;
  spawner.EnemiesInThisLevel = data.levels.enemies_in_level;
  spawner.GameManagerScript = manager;
  spawner.InGameGuiScript = gui;
  spawner.Player = view.rig.root;
  spawner.VocalAudio = voice_source(world, wave_object, "VocalAudio");
  if (tdm) load_team_deathmatch_clips(spawner);
  spawner.ExploisionSource = voice_source(world, wave_object, "ExploisionSource");
  spawner.ExploisionSound = fps::explosion_clip();
  spawner.WeaponEffectScript = effects;
  // Guards spawned near a route of the environment in play walk it.
  spawner.on_spawned = patrol_route_hook(all_routes(map));
  gui.WaveSystem = spawner;

  // The consumables: the stock, the air strike's jet and routes, the medic kit.
  AirStrikeSetup strike;
  strike.player = view.rig.body;
  strike.hud = &gui;
  strike.medic_message_panel = hud.medic_message_panel;
  AirStrikeParts strike_parts;
  build_air_strike(world, mission, data.map, map, strike, strike_parts);

  // The start panel: the texts of the level and mode now, the area once it is chosen.
  StartPanelContent content;
  content.mission_title = data.map.title;
  content.level = level;
  content.team_deathmatch = tdm;
  StartPanel panel =
      build_start_panel(world, content, kStartPanelOrder, world.service<engine::render::RenderSettings>().fog_color);
  panel.panel->kills_to_win = GameManager::EnemiesTdm;
  // The level the spawner will play (a number past the ladder plays its last level).
  if (const int shown = spawner.level_index(); shown >= 0) {
    const LEVELS& entry = data.levels.levels[static_cast<size_t>(shown)];
    panel.panel->waves = static_cast<int>(entry.NumOfWaves.size());
    for (const Waves& w : entry.NumOfWaves) {
      panel.panel->soldiers += w.NumOfEnemiesInWave;
      panel.panel->snipers += w.NumOfSniperEnemies;
    }
  }

  give_hud_motion(world, panels_canvas, panel.root, canvas_object, gui);
  place_house_ads(world, panel, panels, gui);

  // What the end panels are seen over once the player is put away.
  GameObject& end_view_object = world.create_object("EndOfMissionView");
  auto& end_camera = end_view_object.add<engine::render::Camera>();
  end_camera.clear_color = world.service<engine::render::RenderSettings>().fog_color;
  end_camera.field_of_view = 50;
  end_camera.depth = -2;
  end_camera.set_enabled(false);
  auto& end_view = end_view_object.add<EndOfMissionView>();
  end_view_object.add<play_fx>().use_interface_clips();  // the interface's sounds once it takes over
  end_view.gui = gui;
  end_view.main_camera = view.rig.main_camera;
  end_view.camera = end_camera;
  for (const MapEnvironment& env : data.map.environments) {
    end_view.overview_at.push_back(env.overview_at);
    end_view.overview_look_at.push_back(env.overview_look_at);
  }

  // Last, so that it activates after everything it places and asks for.
  GameObject& starter_object = world.create_object("GameStarter");
  auto& starter = starter_object.add<game_starter>();
  for (const BuiltEnvironment& env : map.list) {
    starter.Environments.push_back(engine::ObjectRef(env.root));
    starter.EnvironmentsSPawningpoints.push_back(env.points);
    panel.panel->environment_titles.push_back(env.title);
    panel.panel->environment_snipers.push_back(env.points.ifScniperAllowed);
  }
  for (const MapEnvironment& env : data.map.environments) {
    panel.panel->overview_at.push_back(env.overview_at);
    panel.panel->overview_look_at.push_back(env.overview_look_at);
  }
  starter.WaveSystem = spawner;
  starter.ingameguiScript = gui;
  starter.start_panel = panel.root;
  starter.Player = view.rig.root;
  starter.FpsPlayer = view.rig.body;
  starter.PlayersTdm = soldier_template(data.soldiers[SoldierRole::Companion]);
  starter.LoadOutPanel = loadout.root;
  starter.JoyStick = view.touch.joystick;
  starter.WeaponSwitchButton = view.touch.weapon_switch;
  starter.PauseButton = hud.pause_button->game_object();
  starter.ZoomButton = view.touch.zoom;
  starter.JumpButton = view.touch.jump;
  starter.CrouchButton = view.touch.crouch;
  starter.HudNavigationCanvas = navigation.game_object();
  starter.ZoomTut = prompts.zoom;
  starter.TutorialMian = prompts.main;
  spawner.KillWithKnifeTut = prompts.knife;
  auto& teaching = prompts.main->parent()->add<FirstLevelPrompts>();
  teaching.starter = starter;
  teaching.spawner = spawner;
  teaching.rack = *view.rig.rack;
  panel.panel->starter = starter;
  engine::Ref<game_starter> starter_ref(starter);
  panel.start_button->on_click().add_listener([starter_ref] {
    if (game_starter* s = starter_ref.get()) s->start_the_game();
  });

  end_view.starter = starter;
  spawner.StarterScript = starter;
  manager.WaveSystem = spawner;
  manager.PlayerCanvas = canvas_object;
  manager.MyPlayer = *view.rig.avatar;
  gui.StarterScript = starter;
  connect_player_hooks(*view.rig.avatar, *view.rig.mover, manager, spawner);
  connect_hud_hooks(*view.rig.avatar, &gui, &pain, loadout.handler);
  view.rig.avatar->on_hit_from = [indicator = engine::Ref<DamageDirection>(damage_direction)](engine::Vec3 from) {
    if (DamageDirection* d = indicator.get(); d && d->game_object().active_in_hierarchy()) d->show_hit(from);
  };

  GameObject& music = world.create_object("Music");
  auto& music_source = music.add<engine::audio::AudioSource>();
  music_source.set_loop(true);
  music_source.set_play_on_awake(false);
  music_source.set_spatial_blend(0);
  music.add<ingame_music>().clip1 = frontend::music_loop("mission");
  music.add<music_sound_on_off>().isMusic = true;

  // Every label in the player's language.
  for (GameObject* root : {&canvas_object, &panels_canvas, gui.loading_obj.get(), panel.root, loadout.root})
    if (root) LocalizedText::localize_tree(*root);
}

}  // namespace scenes
