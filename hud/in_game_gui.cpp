/*
 * Runs the mission HUD: button presses and game events switch panels, update labels and pass work
 * to other objects, directly or by named message. awake and start restore the saved auto-shoot
 * choice and look up the radar, store controller and ad object by tag. Pause, resume and the exit
 * buttons keep the time scale, the panels and, while the mission goes on, Mode in step. The first
 * game_is_ended call latches the outcome and starts the score tally, which calls back into the ad,
 * rating and enemy shutdown code here. Saved choices live in the current profile, and reflect
 * registers the string names that by-name calls use.
 */
#include "hud/in_game_gui.h"

#include <algorithm>
#include <string>

#include "ads/ad_requests.h"
#include "ai/ai.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/platform/platform.h"
#include "engine/prefs/profile_store.h"
#include "engine/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "fps/soldiers/soldier_gun.h"
#include "frontend/profile_keys.h"
#include "hud/radar_handler.h"
#include "hud/show_values.h"
#include "mission/enemy_wave_system.h"
#include "mission/game_manager.h"
#include "mission/game_manager1.h"
#include "mission/game_starter.h"
#include "mission/store_item_controller.h"
#include "view/make_cross_hair_red.h"

using engine::GameObject;
using engine::ObjectRef;
using engine::prefs::ProfileStore;

namespace {

constexpr const char* kMainCameraTag = "MainCamera";
constexpr const char* kHudCanvasTag = "HudCanvas";
constexpr const char* kStoreControllerTag = "store_item_controller";
constexpr const char* kAdsTag = "ads_obj";
constexpr const char* kEnemyTag = "Flesh";
constexpr const char* kMainMenuScene = "main_menu";
constexpr float kHeadShotSeconds = 3.0f;
constexpr float kEndModeDelay = 1.0f;
constexpr int kPauseInterstitial = static_cast<int>(INTERSTITIALTYPE::PauseInterstitial);

// Without a current profile the write is dropped without a message, so button handlers can call
// this unconditionally.
void store_int(const char* key, int value) {
  if (ProfileStore* store = ProfileStore::current()) store->set_int(key, value);
}

// The fallback covers both a missing key and a missing profile; callers cannot tell the two apart.
int read_int(const char* key, int fallback) {
  const ProfileStore* store = ProfileStore::current();
  return store ? store->get_int(key, fallback) : fallback;
}

}  // namespace

// The GameManager is looked up on the HUD's own object at each call. The result can be null, and
// the tally checks it before use.
GameManager* InGameGUI::manager() const { return game_object().get<GameManager>(); }

// The camera is found by tag on each click instead of being cached, so a replaced camera is picked
// up. With receiver_required false, a camera that has no handler for "Click" is acceptable.
void InGameGUI::click(bool receiver_required) {
  GameObject* camera = world().find_with_tag(kMainCameraTag);
  if (!camera) {
    engine::log_debug("InGameGUI: no main camera for the click sound");
    return;
  }
  camera->send_message("Click", {},
                       receiver_required ? engine::SendMode::RequireReceiver : engine::SendMode::DontRequireReceiver);
}

// Changes the live permission on the crosshair script, not the saved choice and not Active. That
// separation lets pause and the end of the mission suspend auto-shoot without forgetting what the
// player picked.
void InGameGUI::set_auto_shoot_allowed(bool allowed) {
  if (MakeCrossHairRed* crosshair = AutoSHootScript.get()) crosshair->IsAutoShootAllowed = allowed;
}

// Affects the picture alone; callers pass the same value they put in Active, so that button and
// switch agree.
void InGameGUI::show_auto_shoot_picture(bool on) {
  if (engine::ui::Image* image = AutoShootImage.get()) image->sprite = on ? OnAutoShootSprite : OffAutoShootSprite;
}

// Lifecycle.

void InGameGUI::awake() {
  UpdateDeathCounts();
  GetAutoShootFromPref();
  // Health and Mode go back to their opening values here, whatever the scene loaded into these
  // reflected fields.
  player_health = 100;
  Mode = 0;
  auto& platform = world().service<engine::platform::Platform>();
  platform.set_sleep_timeout(engine::platform::kNeverSleep);
  platform.set_orientation(engine::platform::ScreenOrientation::LandscapeLeft);
  // The radar object is taken from the RadarHandler on the HUD canvas. If either is missing, Radar
  // keeps the reference it already had, and that one is activated below.
  if (GameObject* canvas = world().find_with_tag(kHudCanvasTag))
    if (const RadarHandler* holder = canvas->get<RadarHandler>()) Radar = holder->Radar;
  set_active(Radar, true);
}

void InGameGUI::start() {
  // Copies the static level number into the HUD. The tally and next_button_pressed work from this
  // copy, while check_is_heyzap_avail reads the static directly.
  level_no = GameManager::level_no;
  if (GameObject* holder = world().find_with_tag(kStoreControllerTag))
    if (store_item_controller* controller = holder->get<store_item_controller>()) store_controller = controller;
  if (GameObject* ads = world().find_with_tag(kAdsTag)) ads_obj = ads;
  // Writes the key only when it is absent, so an existing value survives each new mission.
  if (ProfileStore* store = ProfileStore::current(); store && !store->has_key(keys::video_watched))
    store->set_int(keys::video_watched, 0);
  shield_value = 0;
  player_health = 100;
  world().service<engine::platform::Platform>().set_orientation(engine::platform::ScreenOrientation::LandscapeLeft);
  UpdateDeathCounts();
}

// Auto-shoot.

void InGameGUI::GetAutoShootFromPref() {
  // The first run with a profile has no AutoShoot key: the switch is turned on and 1 is saved.
  // Later runs read the key, where 0 means off and any other value on. With no profile the switch
  // is on and nothing is saved.
  ProfileStore* store = ProfileStore::current();
  bool on = true;
  if (store) {
    if (!store->has_key(keys::AutoShoot))
      store->set_int(keys::AutoShoot, 1);
    else
      on = store->get_int(keys::AutoShoot) != 0;
  }
  set_auto_shoot_allowed(on);
  Active = on;
  show_auto_shoot_picture(on);
}

void InGameGUI::AutoShootButtonPressed() {
  // Active still holds the old state in both branches: when it is true the press turns auto-shoot
  // off and saves 0, otherwise it turns it on and saves 1. The flip has to come after this test
  // and before the picture is chosen.
  if (Active) {
    set_auto_shoot_allowed(false);
    store_int(keys::AutoShoot, 0);
  } else {
    store_int(keys::AutoShoot, 1);
    set_auto_shoot_allowed(true);
  }
  Active = !Active;
  show_auto_shoot_picture(Active);
  click();
}

// Pause panel and leaving the mission.

void InGameGUI::paused_btn_pressed() {
  // Suspends firing without touching Active, which resume_pressed needs to put the player's choice
  // back.
  set_auto_shoot_allowed(false);
  show_ad_with_date_checker(kPauseInterstitial);
  set_active(GamePlayCanvas, false);
  set_active(GamePLayUiCanvas, false);
  // Paired with StartAllEnemies in resume_pressed; a change to one side needs its counterpart on
  // the other.
  if (EnemyWaveSystem* spawner = WaveSystem.get()) spawner->StopAllEnemies();
  set_active(pause_panel, true);
  // Time scale 0 halts scaled game time. Every way out of the pause panel in this class therefore
  // sets it back to 1 before doing anything else.
  world().set_time_scale(0.0f);
  Mode = 1;
  click();
}

void InGameGUI::resume_pressed() {
  world().set_time_scale(1.0f);
  Mode = 0;
  set_active(pause_panel, false);
  if (EnemyWaveSystem* spawner = WaveSystem.get()) spawner->StartAllEnemies();
  // Restores the player's own setting instead of plain true: someone who had auto-shoot off before
  // pausing still has it off afterwards.
  set_auto_shoot_allowed(Active);
  set_active(GamePlayCanvas, true);
  set_active(GamePLayUiCanvas, true);
  click();
}

void InGameGUI::restart_btn_pressed() {
  // The button may be pressed while the game is paused, and the time scale is a property of the
  // world, so it is reset before loading begins.
  world().set_time_scale(1.0f);
  set_active(loading_obj, true);
  // Restart and home differ in the message: this one carries no scene name, while home_btn_pressed
  // sends "start_loading" with the main menu scene.
  if (GameObject* loading = loading_obj.get()) loading->send_message("start_loading_loaded");
  click();
  store_int(keys::Playing_first_time, 0);
}

void InGameGUI::home_btn_pressed() {
  // Same reset as for restart: leaving from the pause panel would otherwise carry a time scale of
  // 0 into the loading step.
  world().set_time_scale(1.0f);
  set_active(loading_obj, true);
  if (GameObject* loading = loading_obj.get()) loading->send_message("start_loading", kMainMenuScene);
  click();
  store_int(keys::Playing_first_time, 0);
}

// The level number is raised without a bound: the level tables clamp it (docs/mission.md).
void InGameGUI::next_button_pressed() {
  world().set_time_scale(1.0f);
  level_no = level_no + 1;
  // The static has to be written as well as the HUD's copy, because start() of the next HUD reads
  // its level from GameManager. With level 4 just played, both become 5.
  GameManager::level_no = level_no;
  set_active(loading_obj, true);
  // A static flag set before the main menu is loaded, so it outlives this scene and can be read by
  // the next one.
  GameManager1::make_weapon_selection = true;
  if (GameObject* loading = loading_obj.get()) loading->send_message("start_loading", kMainMenuScene);
  click();
}

void InGameGUI::buy_button_pressed() {
  // The store is told which panel to return to before the fail panel is hidden. It gets
  // level_fail_panel here, whereas open_store_page hands it ingame_penel.
  set_active(store_panel, true);
  if (GameObject* store = store_panel.get())
    store->send_message("set_prev_panel", level_fail_panel, engine::SendMode::DontRequireReceiver);
  set_active(level_fail_panel, false);
  // This handler sends "play_click_sound" instead of going through click(), which sends "Click";
  // the two names need separate handlers on the camera's side.
  if (GameObject* camera = world().find_with_tag(kMainCameraTag))
    camera->send_message("play_click_sound", {}, engine::SendMode::DontRequireReceiver);
}

// Consumables.

void InGameGUI::open_store_page(int page) {
  if (GameObject* store = store_panel.get()) {
    // The consumables store keeps its page in `active_panel_no`.
    bool set = false;
    // The store class is matched by its registered name and the page is written through
    // reflection, so the HUD needs no header for it. Renaming store_selection or active_panel_no
    // in their registrations would make this loop find nothing, which leaves the page unchanged
    // and logs a line.
    for (const auto& b : store->behaviours()) {
      const engine::ClassInfo& info = b->class_info();
      const engine::FieldInfo* field = info.name() == "store_selection" ? info.find_field("active_panel_no") : nullptr;
      if (field && field->set(*b, page)) set = true;
    }
    if (!set) engine::log_debug("InGameGUI: the store panel has no page to set");
  }
  // The panel is activated after the page is written, so the chosen page is already in place when
  // the panel becomes active. It is shown even if no page could be set.
  set_active(store_panel, true);
  if (GameObject* store = store_panel.get())
    store->send_message("set_prev_panel", ingame_penel, engine::SendMode::DontRequireReceiver);
}

void InGameGUI::air_strike_pressed() {
  // With no strikes left the button becomes a shortcut to store page 2. The count comes from
  // set_items_gui_values and is not lowered here; the controller does the actual work.
  if (total_air_strikes <= 0) {
    open_store_page(2);
    return;
  }
  // A press while AirStrikePressed is set is ignored, so repeated taps do not ask the controller
  // for several strikes. The flag is set before the controller is called, so it already reads true
  // inside bombard_enemies.
  if (AirStrikePressed) return;
  AirStrikePressed = true;
  if (store_item_controller* controller = store_controller.get())
    controller->bombard_enemies();
  else
    engine::log_debug("InGameGUI: no store_item_controller for the air strike");
}

void InGameGUI::medi_kit_pressed() {
  // Unlike the air strike there is no latch here: each press with packs in stock reaches the
  // controller. With none left, the store opens on page 1.
  if (total_medic_packs > 0) {
    if (store_item_controller* controller = store_controller.get())
      controller->use_medic_kit();
    else
      engine::log_debug("InGameGUI: no store_item_controller for the medic kit");
    return;
  }
  open_store_page(1);
}

void InGameGUI::set_items_gui_values(int air_strike_value, int medic_pack_value, int shield_count_value) {
  // These totals are what the consumable buttons test, so they must be refreshed after each
  // purchase or use. The shield count is stored but gets no label here.
  total_air_strikes = air_strike_value;
  total_medic_packs = medic_pack_value;
  total_shields = shield_count_value;
  if (engine::ui::Text* label = air_strike_count.get()) label->set_text(std::to_string(air_strike_value));
  if (engine::ui::Text* label = medi_kit_count.get()) label->set_text(std::to_string(medic_pack_value));
}

// Takes the accumulated damage, not a single hit, and derives both values afresh. Damage 30 gives
// health 70 and shield 0; damage -25 means a surplus, giving health 100 and shield 25; damage 130
// would give -30 and is held at 0 by the last test.
void InGameGUI::health_changes(int overall_damage) {
  shield_value = 0;
  player_health = 100 - overall_damage;
  if (overall_damage < 0) {
    shield_value = -overall_damage;
    player_health = 100;
  }
  if (overall_damage > 100) player_health = 0;
}

// Counters and popups.

void InGameGUI::update_soldier_killed() {
  const std::string kills = std::to_string(GameManager::soldier_killed);
  if (engine::ui::Text* t = enemies_killed_count.get()) t->set_text(kills);
  // The end panel copies the text of the in-game label, so the two show the same string; without
  // that label it falls back to the number just formatted.
  if (engine::ui::Text* t = game_end_enimies_killed_count.get())
    t->set_text(enemies_killed_count ? enemies_killed_count->text() : kills);
}

void InGameGUI::UpdateDeathCounts() {
  if (engine::ui::Text* t = PlayerDeathsCount.get()) t->set_text(std::to_string(GameManager::soldier_killed));
  if (engine::ui::Text* t = EnemyDeathCount.get()) t->set_text(std::to_string(GameManager::player_killed));
  // The notice replays when the count has grown since the last call, not on each refresh. A jump
  // from 3 to 5 between two calls replays it once.
  if (GameManager::soldier_killed > kills_noticed_) {
    if (GameObject* notice = KillNotice.get()) {
      notice->set_active(false);  // shown again, so its entrance replays
      notice->set_active(true);
    }
  }
  // Assigned even when the count has not grown. If the count is set back to 0 the mark follows it
  // down, and the next kill is noticed again.
  kills_noticed_ = GameManager::soldier_killed;
}

void InGameGUI::PlayHeadShot() {
  if (engine::ui::Image* image = HeadShotImage.get()) {
    // The image component and its object are switched separately: the component must be enabled to
    // draw, and taking the object through inactive to active restarts the popup when it is already
    // showing.
    GameObject& popup = image->game_object();
    popup.set_active(false);
    image->set_enabled(true);
    popup.set_active(true);
  }
  // The callback is found by name, so this string must match the one registered in reflect.
  invoke("OffHeadShot", kHeadShotSeconds);
}

void InGameGUI::OffHeadShot() {
  if (engine::ui::Image* image = HeadShotImage.get()) image->game_object().set_active(false);
}

// The end of the mission.

void InGameGUI::game_is_ended(bool status) {
  // Comes before the guard and so is written on repeated calls too, which does no harm because the
  // value is the same.
  store_int(keys::Playing_first_time, 0);
  // The first outcome wins. A later call, for example a defeat reported just after a victory,
  // changes neither the status nor the payout, and the tally runs once.
  if (is_game_ended) return;
  // The status must be stored before the routine starts, since calculate_scores chooses between
  // its winning and losing paths by reading game_status.
  game_status = status;
  is_game_ended = true;
  start_routine(calculate_scores(), "calculate_scores");
  // Mode stays at its previous value for another second after the end, until this delayed call
  // sets it to 2.
  invoke("make_game_end_mode", kEndModeDelay);
}

void InGameGUI::make_game_end_mode() { Mode = 2; }

void InGameGUI::ContinuePressed() {
  // Second step of the team result: fill_scoreboard opens CharShowPanel with
  // VictoryPanelAfterCharShow hidden, and this button swaps them.
  set_active(CharShowPanel, false);
  set_active(VictoryPanelAfterCharShow, true);
  click();
}

void InGameGUI::OffAllEnemies() {
  // Enemies are hidden, not destroyed. The AI and gun are disabled as well, so activating an
  // object again does not by itself bring back a fighting enemy. Tagged objects without an AI or a
  // gun are just hidden.
  for (GameObject* enemy : world().find_all_with_tag(kEnemyTag)) {
    enemy->set_active(false);
    if (AI* brain = enemy->get<AI>()) {
      brain->IsAllowToAttack = false;
      brain->set_enabled(false);
    }
    if (fps::SoldierGun* gun = enemy->get<fps::SoldierGun>()) gun->set_enabled(false);
  }
}

// Called by name from the store.

void InGameGUI::start_play() {
  // Reloads the scene that is currently active, with time running again in case the game was
  // stopped.
  world().set_time_scale(1.0f);
  world().load_scene(world().active_scene_index());
}

void InGameGUI::refresh_values() {
  // The recalculation belongs to the controller; the HUD passes the request on and logs when there
  // is none.
  if (store_item_controller* controller = store_controller.get())
    controller->calculate_variable_values();
  else
    engine::log_debug("InGameGUI: no store_item_controller to refresh");
}

void InGameGUI::check_for_rockets() {
  // Lowers the saved missile count to what is left and does not raise it: saved 5 with 3 remaining
  // stores 3, saved 2 with 3 remaining stays 2. A missing key counts as 0.
  store_int(keys::saved_missiles, std::min(read_int(keys::saved_missiles, 0), rocket_remaining));
}

// Loadout.

void InGameGUI::UpdateLoadOutGui() {
  // Everything is hidden first, so exactly one listed button is left showing when the stored index
  // is valid, whichever was showing before.
  for (const ObjectRef& button : WeaponButtons) set_active(button, false);
  const int selected = read_int(keys::SelectedLoadOut, 0);
  // A stored loadout the scene has no button for shows none rather than reaching past the list.
  if (selected >= 0 && selected < static_cast<int>(WeaponButtons.size()))
    set_active(WeaponButtons[static_cast<size_t>(selected)], true);
  else
    engine::log_debug("InGameGUI: no weapon button for loadout ", selected);
}

// Rating and sharing.

void InGameGUI::oprn_rate_check() {
  // Never asked reads as "not asked yet".
  const int answer = read_int(keys::yes_no_rate_us, -1);
  // Three stored answers matter: -1 opens the question, 1 goes on to the level check, and 0 opens
  // nothing, so a player who gave that answer is not asked again.
  if (answer == -1)
    set_active(want_to_rate, true);
  else if (answer == 1)
    check_is_heyzap_avail();
}

void InGameGUI::yes_or_no(int temp) {
  // The argument is the answer that gets saved: 0 hands over to the rate_us_check behaviour, 1
  // goes on to the rating panel check. Any other value leaves the panel open and saves nothing,
  // but still clicks.
  if (temp == 0) {
    set_active(want_to_rate, false);
    store_int(keys::yes_no_rate_us, 0);
    call_scene_behaviour("rate_us_check", "Do_Rate_Us_Things");
  } else if (temp == 1) {
    set_active(want_to_rate, false);
    store_int(keys::yes_no_rate_us, 1);
    check_is_heyzap_avail();
  }
  click();
}

void InGameGUI::check_is_heyzap_avail() {
  const int level = GameManager::level_no;
  // The panel appears on level 1 and on multiples of three, as long as the rate button was never
  // pressed. Level 6 passes; level 7 does not, and then both the rating and the sharing panel are
  // closed.
  if (read_int(keys::rate_us_pressed, 0) == 0 && (level == 1 || level % 3 == 0)) {
    set_active(rate_us_panel, true);
  } else {
    set_active(rate_us_panel, false);
    set_active(share_us_panel, false);
  }
}

void InGameGUI::success_effect_completed() {
  // Same threshold as in show_result_panel: the rating question is not raised on levels 1 to 3.
  if (level_no > 3) oprn_rate_check();
}

void InGameGUI::rate_us_pressed() {
  open_link("rate_us_link");
  // Recorded once the button is pressed, whatever became of the link; from then on
  // check_is_heyzap_avail keeps the rating panel closed.
  store_int(keys::rate_us_pressed, 1);
  click();
}

void InGameGUI::share_game() {
  // The sharing itself is left to the scene's "Share" behaviour, reached by name. share_add_coins
  // credits the bonus and refreshes the total before the confirmation panel is shown.
  store_int(keys::share_us_propmt, 1);
  call_scene_behaviour("Share", "share_game");
  share_add_coins();
  set_active(share_us_panel, false);
  set_active(share_added_coins, true);
  click();
}

void InGameGUI::simple_share() {
  // The same share request as share_game, but without the bonus, the saved prompt key or any
  // change of panels.
  call_scene_behaviour("Share", "share_game");
  click();
}

void InGameGUI::share_close_btn() {
  set_active(share_us_panel, false);
  click();
}

void InGameGUI::ok_pressed_share_added_coins() {
  set_active(share_us_panel, false);
  set_active(share_added_coins, false);
  click();
}

void InGameGUI::ok_pressed_doubled() {
  set_active(doubled_panel, false);
  click();
}

void InGameGUI::open_more_games() { open_link("more_games_link"); }

void InGameGUI::coins_add_pressed() { set_active(not_enough_panel, true); }

void InGameGUI::close_reward_panel() {
  set_active(reward_panel, false);
  // The not-enough-coins panel is closed just when it is itself active, since the reward may have
  // been reached without passing through it.
  if (GameObject* panel = not_enough_panel.get(); panel && panel->active_self()) panel->set_active(false);
  set_active(store_panel, true);
  // The one place that demands a receiver: here a camera without a "Click" handler counts as an
  // error for send_message.
  click(true);
  show_values::show_all(world());
}

void InGameGUI::GiftOkPressed(ObjectRef PrObj) {
  set_active(PrObj, false);
  click();
}

// Interstitials.

void InGameGUI::show_ad_with_date_checker(int type) {
  // ads_obj was found by tag in start(), so before that, or in a scene without the tagged object,
  // the request is skipped. The two variants differ in the final flag passed to ShowInterstitial.
  GameObject* ads = ads_obj.get();
  if (AdRequests* manager = ads ? ads->get<AdRequests>() : nullptr)
    manager->ShowInterstitial(static_cast<INTERSTITIALTYPE>(type), true);
}

void InGameGUI::show_ad_without_date_checker(int type) {
  GameObject* ads = ads_obj.get();
  if (AdRequests* manager = ads ? ads->get<AdRequests>() : nullptr)
    manager->ShowInterstitial(static_cast<INTERSTITIALTYPE>(type), false);
}

// Behaviours the HUD knows only by their class name.

bool InGameGUI::call_scene_behaviour(std::string_view class_name, std::string_view method) {
  // An unregistered class name and a class with no instance in the scene both end up as an empty
  // list and are handled alike.
  const engine::ClassInfo* info = engine::ClassRegistry::instance().find(class_name);
  const std::vector<engine::Behaviour*> found =
      info ? world().find_all_of_class(*info) : std::vector<engine::Behaviour*>{};
  if (found.empty()) {
    engine::log_debug("InGameGUI: no ", class_name, " in the scene; ", method, " skipped");
    return false;
  }
  // If several objects carry the class, the first one found gets the message. True means that a
  // target existed, not that it handled the method.
  found.front()->game_object().send_message(method);
  return true;
}

std::optional<std::string> InGameGUI::link_table_value(std::string_view field) {
  const engine::ClassInfo* info = engine::ClassRegistry::instance().find("links");
  const std::vector<engine::Behaviour*> found =
      info ? world().find_all_of_class(*info, true) : std::vector<engine::Behaviour*>{};
  // Also covers the unregistered class: info is null just when the list is empty, so past this
  // return both info and found.front() can be used.
  if (found.empty()) {
    engine::log_debug("InGameGUI: no link table in the scene; ", field, " not opened");
    return std::nullopt;
  }
  // The links are the table's shared state; an instance field of that name serves as well.
  // The value is held while its text is read: the field hands out a copy.
  if (const engine::FieldInfo* f = info->find_field(field)) {
    const engine::Value value = f->get(*found.front());
    if (const std::string* s = value.as_string()) return *s;
  }
  // Statics are registered under "Class.field", so the field more_games_link is looked up as
  // "links.more_games_link". This is tried after the instance field, which takes precedence if it
  // holds a string.
  const std::string full_name = "links." + std::string(field);
  if (const auto* entry = engine::StaticFields::instance().find(full_name)) {
    const engine::Value value = entry->get();
    if (const std::string* s = value.as_string()) return *s;
  }
  engine::log_debug("InGameGUI: the link table has no ", field);
  return std::nullopt;
}

// The platform opens only addresses it accepts (web pages and store links) and logs a refusal.
void InGameGUI::open_link(std::string_view field) {
  const std::optional<std::string> link = link_table_value(field);
  // link_table_value has already logged the reason, so an absent link just ends the action.
  if (!link) return;
  world().service<engine::platform::Platform>().open_url(*link);
}

void InGameGUI::reflect(engine::Reflect<InGameGUI>& r) {
  r.name("InGameGUI");
  // The base class adds its fields first, so the list below holds what InGameGUI itself declares.
  MissionHud::reflect_fields(r);
  r.field("soldier_killed", &InGameGUI::soldier_killed);
  r.field("head_shot_count", &InGameGUI::head_shot_count);
  r.field("infantry_units_killed", &InGameGUI::infantry_units_killed);
  r.field("heli_destroyed", &InGameGUI::heli_destroyed);
  r.field("total_coins", &InGameGUI::total_coins);
  r.field("player_health", &InGameGUI::player_health);
  r.field("level_no", &InGameGUI::level_no);
  r.field("shield_value", &InGameGUI::shield_value);
  r.field("Mode", &InGameGUI::Mode);
  r.field("rocket_remaining", &InGameGUI::rocket_remaining);
  r.field("store_controller", &InGameGUI::store_controller);
  r.field("ads_obj", &InGameGUI::ads_obj);
  r.field("AutoSHootScript", &InGameGUI::AutoSHootScript);
  r.field("WaveSystem", &InGameGUI::WaveSystem);
  r.field("loading_obj", &InGameGUI::loading_obj);
  r.field("store_panel", &InGameGUI::store_panel);
  r.field("ingame_penel", &InGameGUI::ingame_penel);
  r.field("pause_panel", &InGameGUI::pause_panel);
  r.field("level_success_panel", &InGameGUI::level_success_panel);
  r.field("level_fail_panel", &InGameGUI::level_fail_panel);
  r.field("rate_us_panel", &InGameGUI::rate_us_panel);
  r.field("scrath_panel", &InGameGUI::scrath_panel);
  r.field("want_to_rate", &InGameGUI::want_to_rate);
  r.field("share_us_panel", &InGameGUI::share_us_panel);
  r.field("share_added_coins", &InGameGUI::share_added_coins);
  r.field("doubled_panel", &InGameGUI::doubled_panel);
  r.field("reward_panel", &InGameGUI::reward_panel);
  r.field("not_enough_panel", &InGameGUI::not_enough_panel);
  r.field("Radar", &InGameGUI::Radar);
  r.field("GamePLayUiCanvas", &InGameGUI::GamePLayUiCanvas);
  r.field("Weapons", &InGameGUI::Weapons);
  r.field("TdmSuccessPanel", &InGameGUI::TdmSuccessPanel);
  r.field("CharShowPanel", &InGameGUI::CharShowPanel);
  r.field("VictoryPanelAfterCharShow", &InGameGUI::VictoryPanelAfterCharShow);
  r.field("VictoryText", &InGameGUI::VictoryText);
  r.field("VictoryText2", &InGameGUI::VictoryText2);
  r.field("DefeatText", &InGameGUI::DefeatText);
  r.field("DefeatText2", &InGameGUI::DefeatText2);
  r.field("WeaponButtons", &InGameGUI::WeaponButtons);
  r.field("PlayerDeathsCount", &InGameGUI::PlayerDeathsCount);
  r.field("EnemyDeathCount", &InGameGUI::EnemyDeathCount);
  r.field("enemies_killed_count", &InGameGUI::enemies_killed_count);
  r.field("double_coins_text", &InGameGUI::double_coins_text);
  r.field("game_end_total_coins", &InGameGUI::game_end_total_coins);
  r.field("game_end_enimies_killed_count", &InGameGUI::game_end_enimies_killed_count);
  r.field("PlayerDeaths", &InGameGUI::PlayerDeaths);
  r.field("EnemyDeaths", &InGameGUI::EnemyDeaths);
  r.field("TextsForFillingUp", &InGameGUI::TextsForFillingUp);
  r.field("CharShowTexts", &InGameGUI::CharShowTexts);
  r.field("HeadShotImage", &InGameGUI::HeadShotImage);
  r.field("KillNotice", &InGameGUI::KillNotice);
  r.field("AutoShootImage", &InGameGUI::AutoShootImage);
  r.field("VocalAudioSource", &InGameGUI::VocalAudioSource);
  r.field("VictoryClip", &InGameGUI::VictoryClip);
  r.field("GoodJobClio", &InGameGUI::GoodJobClio);
  r.field("Active", &InGameGUI::Active);

  // These strings are the by-name interface: invoke uses "OffHeadShot" and "make_game_end_mode",
  // and the store calls some of the others. Renaming a method in C++ is harmless as long as its
  // string stays the same.
  r.method("GetAutoShootFromPref", &InGameGUI::GetAutoShootFromPref);
  r.method("AutoShootButtonPressed", &InGameGUI::AutoShootButtonPressed);
  r.method("paused_btn_pressed", &InGameGUI::paused_btn_pressed);
  r.method("resume_pressed", &InGameGUI::resume_pressed);
  r.method("restart_btn_pressed", &InGameGUI::restart_btn_pressed);
  r.method("home_btn_pressed", &InGameGUI::home_btn_pressed);
  r.method("next_button_pressed", &InGameGUI::next_button_pressed);
  r.method("buy_button_pressed", &InGameGUI::buy_button_pressed);
  r.method("air_strike_pressed", &InGameGUI::air_strike_pressed);
  r.method("medi_kit_pressed", &InGameGUI::medi_kit_pressed);
  r.method("health_changes", &InGameGUI::health_changes);
  r.method("update_soldier_killed", &InGameGUI::update_soldier_killed);
  r.method("UpdateDeathCounts", &InGameGUI::UpdateDeathCounts);
  r.method("PlayHeadShot", &InGameGUI::PlayHeadShot);
  r.method("OffHeadShot", &InGameGUI::OffHeadShot);
  r.method("game_is_ended", &InGameGUI::game_is_ended);
  r.method("make_game_end_mode", &InGameGUI::make_game_end_mode);
  r.method("calculate_scores", &InGameGUI::calculate_scores);
  r.method("reward_video_add_coins", &InGameGUI::reward_video_add_coins);
  r.method("share_add_coins", &InGameGUI::share_add_coins);
  r.method("ContinuePressed", &InGameGUI::ContinuePressed);
  r.method("OffAllEnemies", &InGameGUI::OffAllEnemies);
  r.method("start_play", &InGameGUI::start_play);
  r.method("refresh_values", &InGameGUI::refresh_values);
  r.method("check_for_rockets", &InGameGUI::check_for_rockets);
  r.method("UpdateLoadOutGui", &InGameGUI::UpdateLoadOutGui);
  r.method("oprn_rate_check", &InGameGUI::oprn_rate_check);
  r.method("yes_or_no", &InGameGUI::yes_or_no);
  r.method("check_is_heyzap_avail", &InGameGUI::check_is_heyzap_avail);
  r.method("success_effect_completed", &InGameGUI::success_effect_completed);
  r.method("rate_us_pressed", &InGameGUI::rate_us_pressed);
  r.method("share_game", &InGameGUI::share_game);
  r.method("simple_share", &InGameGUI::simple_share);
  r.method("share_close_btn", &InGameGUI::share_close_btn);
  r.method("ok_pressed_share_added_coins", &InGameGUI::ok_pressed_share_added_coins);
  r.method("ok_pressed_doubled", &InGameGUI::ok_pressed_doubled);
  r.method("open_more_games", &InGameGUI::open_more_games);
  r.method("coins_add_pressed", &InGameGUI::coins_add_pressed);
  r.method("close_reward_panel", &InGameGUI::close_reward_panel);
  r.method("GiftOkPressed", &InGameGUI::GiftOkPressed);
  r.method("show_ad_with_date_checker", &InGameGUI::show_ad_with_date_checker);
  r.method("show_ad_without_date_checker", &InGameGUI::show_ad_without_date_checker);
  // The static belongs to MissionHud but is registered under the InGameGUI prefix, so lookups by
  // full name must use that prefix.
  engine::StaticFields::instance().add("InGameGUI.IsGiftShown", &MissionHud::IsGiftShown);
}
