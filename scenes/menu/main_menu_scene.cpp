/*
 * Builds the menu's whole object tree in one call: the controllers on "MainMenu", the backdrop and
 * its camera, the music, the canvas with panels and ads, and the loading canvas. The controllers
 * reach what they drive through fields filled in along the way, so the order of the steps matters.
 * The camera must exist before the interface sounds go on it, the panels before the ads and the
 * entrance motion, and localization comes last. When the map can't be read, the menu still comes
 * up over a plain colour.
 */
#include "scenes/menu/main_menu_scene.h"

#include <cmath>
#include <exception>
#include <memory>

#include "ads/links.h"
#include "ads/share.h"
#include "engine/assets.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "frontend/backdrop_camera.h"
#include "frontend/ingame_music.h"
#include "frontend/interface_clips.h"
#include "frontend/loading_text.h"
#include "frontend/localized_text.h"
#include "frontend/store_selection.h"
#include "frontend/main_menu_1.h"
#include "frontend/main_menu_panel_on_off.h"
#include "frontend/menu_navigator.h"
#include "frontend/music_sound_on_off.h"
#include "frontend/play_fx.h"
#include "frontend/show_random_texts.h"
#include "scenes/menu/main_menu_panels.h"
#include "scenes/menu/menu_ads.h"
#include "scenes/menu/menu_kit.h"
#include "scenes/menu/menu_tips.h"
#include "scenes/mission1/map_builder.h"
#include "scenes/mission1/hud_motion.h"
#include "scenes/mission1/map_data.h"
#include "scenes/props.h"
#include "scenes/ui_kit.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::World;

// Higher orders draw on top. The house ads use 20, so a new canvas meant to lie under the loading
// screen has to stay below 100.
constexpr int kMenuCanvasOrder = 10;
constexpr int kLoadingOrder = 100;
// An index into the map's environments, clamped in build_backdrop.
constexpr size_t kBackdropEnvironment = 0;

// The panels enter as the mission's do: cards slide in over fading backdrops.
void give_menu_motion(GameObject& canvas) {
  // Panels are found by name, and a missing screen or card is skipped silently, so renaming one in
  // its builder drops its entrance without any error.
  for (const char* name : {"SettingsPanel", "LanguagesPanel", "RateUsPanel", "WantToRate", "RewardPanel"})
    if (GameObject* screen = canvas.find_child(name))
      if (GameObject* card = screen->find("Card")) mission1::add_panel_entrance(*screen, *card);
  if (GameObject* modes = canvas.find_child("MapSelection")) {
    if (GameObject* card = modes->find("CampaignCard")) mission1::add_panel_entrance(*modes, *card);
    if (GameObject* card = modes->find("TeamCard")) mission1::add_pop(*card, 0.6f, 3.0f);
  }
  if (GameObject* levels = canvas.find_child("LevelSelectionPanel")) {
    if (GameObject* tiles = levels->find("MissionTiles/Tiles")) mission1::add_panel_entrance(*levels, *tiles);
    // The path runs through LevelUnlockedPanel, which is why the next line uses that child without
    // a test of its own.
    if (GameObject* card = levels->find("LevelUnlockedPanel/Card"))
      mission1::add_panel_entrance(*levels->find_child("LevelUnlockedPanel"), *card);
  }
  if (GameObject* main = canvas.find_child("MainMenuPanel"))
    if (GameObject* column = main->find("Column")) mission1::add_panel_entrance(*main, *column);
}

// The map is read once per run, as the mission does.
const mission1::MapData* backdrop_map() {
  // Stays null after a failed load, so the next build of the menu tries the file again. After a
  // success the same map is handed out until the program ends.
  static std::unique_ptr<const mission1::MapData> map;
  if (!map) {
    // A missing or malformed file must not stop the menu from opening, so the error is logged and
    // the caller gets null.
    try {
      map = std::make_unique<mission1::MapData>(mission1::load_map(engine::asset_path("maps/mission1.json")));
    } catch (const std::exception& e) {
      engine::log_error("main menu: no backdrop: ", e.what());
      return nullptr;
    }
  }
  return map.get();
}

// The environment, lit as in a mission, and the camera circling it.
GameObject& build_backdrop(World& world, main_menu_panel_on_off& holder) {
  GameObject& root = world.create_object("Backdrop");
  // Made before the map is looked at, because the caller puts the interface sounds on this object
  // whether or not there is a backdrop.
  GameObject& camera_object = world.create_object("MainCamera");
  camera_object.set_tag("MainCamera");
  auto& camera = camera_object.add<engine::render::Camera>();
  camera.field_of_view = 50;
  camera_object.add<engine::audio::AudioListener>();
  auto& orbit = camera_object.add<BackdropCamera>();
  holder.Env_camera = camera_object;

  const mission1::MapData* map = backdrop_map();
  // On this early return holder.Env is not set and the orbit keeps its default values; only the
  // clear colour is chosen.
  if (!map || map->environments.empty()) {
    camera.clear_color = engine::Color(0.05f, 0.07f, 0.1f, 1);
    return camera_object;
  }
  outdoor_lighting(world, &root, map->extent);
  // Clearing to the fog's colour lets distant ground fade into the background without a visible
  // edge. It is read after the lighting has been set up.
  camera.clear_color = world.service<engine::render::RenderSettings>().fog_color;
  mission1::BuiltMap built = mission1::build_map(world, root, *map);
  // The same index is used on the built list and on the map's own environments, so both must be in
  // the same order. The clamp matters once the constant is raised: index 5 with three environments
  // gives 2.
  const size_t env = std::min(kBackdropEnvironment, built.list.size() - 1);
  built.list[env].root->set_active(true);
  holder.Env = *built.list[env].root;
  const mission1::MapEnvironment& data = map->environments[env];
  orbit.centre = data.overview_look_at;
  // The map's overview point becomes the orbit's start. An offset of (30, 25, 40) gives radius 50,
  // height 25 and an angle of about 36.9 degrees, measured from +z towards +x. The minimums keep a
  // close overview from putting the camera inside the scenery: (3, 2, 4) has length 5 and is
  // raised to radius 20 and height 8.
  const engine::Vec3 offset = data.overview_at - data.overview_look_at;
  orbit.radius = std::max(20.0f, std::sqrt(offset.x * offset.x + offset.z * offset.z));
  orbit.height = std::max(8.0f, offset.y);
  orbit.angle = std::atan2(offset.x, offset.z) * 57.2957795f;
  return camera_object;
}

// The source gets no clip here and doesn't play on awake; ingame_music holds the two loops. A
// spatial blend of 0 keeps the volume steady while the listener circles with the camera.
void build_music(World& world) {
  GameObject& o = world.create_object("Music");
  auto& source = o.add<engine::audio::AudioSource>();
  source.set_loop(true);
  source.set_play_on_awake(false);
  source.set_spatial_blend(0);
  auto& music = o.add<ingame_music>();
  music.clip1 = frontend::music_loop("menu");
  music.clip2 = frontend::music_loop("mission");
  o.add<music_sound_on_off>().isMusic = true;
}

}  // namespace

void build_main_menu(World& world) {
  (void)world.service<engine::ui::EventSystem>();
  World::Batch batch(world);
  menu::Kit k(world);

  GameObject& menu_object = world.create_object("MainMenu");
  auto& holder = menu_object.add<main_menu_panel_on_off>();
  auto& menu = menu_object.add<main_menu_1>();

  GameObject& camera = build_backdrop(world, holder);
  camera.add<play_fx>().use_interface_clips();
  build_music(world);

  GameObject& canvas = world.create_object("MenuCanvas", &menu_object);
  canvas.add<engine::ui::Canvas>().sort_order = kMenuCanvasOrder;
  holder.main_menu_canvas = canvas;
  // Fills the panel fields of menu. The ads read those fields and search the canvas for banner
  // handlers, and the motion looks panels up by name, so both must follow.
  menu::build_main_menu_panels(world, canvas, menu);
  menu::place_menu_ads(world, canvas, menu);
  give_menu_motion(canvas);

  // Created after the panels, so it comes later among the canvas's children. It takes no raycasts,
  // or it would swallow taps meant for the button it surrounds.
  GameObject& ring = k.node(canvas, "FocusRing", {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto& ring_image = ui::panel_image(ring, ui::Art::get().pill, ui::kAccent, 16);
  ring_image.raycast_target = false;
  ring_image.color = engine::Color(1, 1, 1, 0.35f);
  ring.set_active(false);
  canvas.add<MenuNavigator>().focus_ring = ring;

  // The loading screen draws over everything, under the menu's object so hiding a panel
  // never takes it away.
  GameObject& loading_canvas = world.create_object("LoadingCanvas", &menu_object);
  loading_canvas.add<engine::ui::Canvas>().sort_order = kLoadingOrder;
  menu::LoadingCard card = k.loading_card(loading_canvas);
  card.root->add<loading_text>().loading_bar = *card.bar;
  card.tip->game_object().add<show_random_texts>().texts = menu::loading_tips();
  // Must be set before the store copies it below. The copy is skipped when there is no store panel
  // or it has no store_selection.
  menu.loading_panel = *card.root;
  if (GameObject* store_panel = menu.store_panel.get())
    if (auto* store = store_panel->get<store_selection>()) store->loading_panel = menu.loading_panel;

  // The store links and sharing. The ad network is started by the boot scene once the
  // consent answer is known (this scene is built in the background while it may still be
  // open); a level start is reported by the mission, not here.
  GameObject& ad_layer = world.create_object("AdLayer");
  ad_layer.add<links>();
  ad_layer.add<Share>();

  // Covers both canvases, since they are children of this object. Music, Backdrop and AdLayer are
  // separate roots and are not visited.
  LocalizedText::localize_tree(menu_object);
}

}  // namespace scenes
