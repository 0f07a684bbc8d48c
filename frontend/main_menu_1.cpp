/*
 * Runs the main menu: button messages arrive by name, swap panels through `show`, and store the
 * player's choices in the profile. Each way into a mission first writes what it needs to
 * GameManager's statics, then calls `start_mission`, which shows the loading card and sends it the
 * scene. Level and mission buttons are checked against the unlocked count, read afresh from the
 * profile on each press. `start` must run first: it finds the ad object, loads the settings and
 * language and picks the opening panel.
 */
#include "frontend/main_menu_1.h"

#include <algorithm>

#include "ads/ad_requests.h"
#include "ads/links.h"
#include "ads/share.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/platform/platform.h"
#include "engine/prefs/profile_store.h"
#include "engine/reflect.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "frontend/level_ladder.h"
#include "frontend/level_unlocked_handler.h"
#include "frontend/localization.h"
#include "frontend/localized_text.h"
#include "frontend/profile_keys.h"
#include "hud/show_values.h"
#include "mission/game_manager.h"
#include "mission/game_manager1.h"

using engine::GameObject;
using engine::ObjectRef;
using engine::prefs::ProfileStore;

// Counts from 0. Being static, the chosen mission outlives this menu object and is still set when
// the menu scene is loaded again.
int main_menu_1::mission_no = 0;

namespace {

constexpr const char* kAdsTag = "ads_obj";
constexpr const char* kMainCameraTag = "MainCamera";
constexpr const char* kStoreTag = "store";
constexpr int kFrameRate = 60;

// An empty or dead reference is skipped, so a scene may leave a panel unset.
void show(const ObjectRef& o, bool on) {
  if (GameObject* g = o.get()) g->set_active(on);
}
// Reads the panel's own active flag, not whether its parents are active too.
bool shown(const ObjectRef& o) {
  const GameObject* g = o.get();
  return g && g->active_self();
}

}  // namespace

// Refreshes the `levels_unlocked` field as well as returning it. A new profile gets 1 written; a
// stored 0 is returned as 1 but left in the store. Without a store the field keeps its value.
// There is no upper limit here: level_btn_pressed applies the ladder's own.
int main_menu_1::stored_levels_unlocked() {
  ProfileStore* store = ProfileStore::current();
  if (!store) return levels_unlocked;
  if (!store->has_key(keys::levels_unlocked)) store->set_int(keys::levels_unlocked, 1);
  levels_unlocked = std::max(1, store->get_int(keys::levels_unlocked, 1));
  return levels_unlocked;
}

void main_menu_1::start() {
  if (GameObject* ads = world().find_with_tag(kAdsTag)) ads_obj = *ads;
  ProfileStore* store = ProfileStore::current();
  isMusicMute = store && store->get_string(keys::Music) == keys::muted;
  isSoundMute = store && store->get_string(keys::Sound) == keys::muted;
  // Called for its effect on the field, which show_level prints further down.
  stored_levels_unlocked();

  // A one-time request: it is cleared at once, so the next visit to the menu opens normally. This
  // branch comes before the language check, so a returning player lands on the mission tiles.
  if (GameManager1::make_weapon_selection) {
    // Back from a won mission through its next-level button.
    GameManager1::make_weapon_selection = false;
    show(main_menu_panel, false);
    show(languages_panel, false);
    show_mission_tiles();
    show(level_selection_panel, true);
  } else if (store && store->has_key(keys::language_selected)) {
    show(languages_panel, false);
    show(main_menu_panel, true);
  } else {
    // English is stored before the player chooses, so closing the panel without a choice still
    // counts and the panel does not open by itself next time. use_stored_language below then reads
    // this value.
    if (store) store->set_int(keys::language_selected, 1);
    // Closing the panel leads to the main menu, as there is no earlier panel to return to.
    language_return_ = main_menu_panel;
    show(languages_panel, true);
    show(main_menu_panel, false);
  }
  // The language must be set before the three calls below, which draw translated texts and mark
  // the current language.
  frontend::Localization::instance().use_stored_language();
  LocalizedText::refresh_all(world());
  show_level();
  show_language();

  auto& platform = world().service<engine::platform::Platform>();
  platform.set_sleep_timeout(engine::platform::kNeverSleep);
  // A phone held either way round in landscape; the layout is landscape only.
  engine::platform::AutoRotate landscape;
  landscape.portrait = landscape.portrait_upside_down = false;
  platform.set_autorotate(landscape);
  platform.set_orientation(engine::platform::ScreenOrientation::AutoRotation);
  platform.set_target_frame_rate(kFrameRate);
  show_values::show_all(world());
}

// The label joins a translated word and a number, as in "LEVEL 12", so LocalizedText cannot keep
// it up to date; call this after each change of language. It prints the field as last read and
// does not go to the store.
void main_menu_1::show_level() {
  if (engine::ui::Text* t = level_text.get())
    t->set_text(frontend::Localization::instance().tr("LEVEL") + " " + std::to_string(levels_unlocked));
}

void main_menu_1::show_language() {
  const auto& all = frontend::Localization::languages();
  const int current = frontend::Localization::instance().current();
  // Mark i belongs to entry i of languages(). The loop stops at the shorter list, so extra marks
  // are left as they are.
  for (size_t i = 0; i < language_marks.size() && i < all.size(); ++i)
    show(language_marks[i], all[i].index == current);
}

void main_menu_1::click(const char* message) {
  // The sound request goes to the object tagged as main camera; with no such object, or no
  // receiver on it, nothing happens.
  if (GameObject* camera = world().find_with_tag(kMainCameraTag))
    camera->send_message(message, {}, engine::SendMode::DontRequireReceiver);
}

void main_menu_1::start_mission() {
  // The card is shown before it gets the message. If it cannot find the scene, it hides itself
  // again.
  show(loading_panel, true);
  if (GameObject* loading = loading_panel.get()) loading->send_message("start_loading", mission_scene);
}

// Every campaign entry starts the campaign: a team-deathmatch mission before must not
// leave its mode behind.
void main_menu_1::play_btn_presssed() {
  show(main_menu_panel, false);
  // `LevelReward` is a separate reference from `level_reward`, the card that show_mission_tiles
  // and close_level_reward handle.
  show(LevelReward, false);
  GameManager::ModeNum = 0;
  // Play always goes to the highest unlocked level, whatever level was chosen before.
  level_no = stored_levels_unlocked();
  GameManager::level_no = level_no;
  start_mission();
  click();
}

void main_menu_1::CompaignButtonPressed() {
  show(main_menu_panel, false);
  // The tiles are put back before the panel appears, so a level grid left open on an earlier visit
  // does not show again.
  show_mission_tiles();
  show(level_selection_panel, true);
  click();
}

void main_menu_1::ModeSelected(int ModeNum) {
  GameManager::ModeNum = ModeNum;
  show(level_selection_panel, false);
  show(MapSelection, false);
  // Only mode 0, the campaign, picks a level here; in other modes GameManager::level_no keeps its
  // last value.
  if (ModeNum == 0) {
    level_no = stored_levels_unlocked();
    GameManager::level_no = level_no;
  }
  start_mission();
  click();
}

// The mode choice shares level_selection_panel, so this makes the same swap as
// back_of_level_selection_pressed.
void main_menu_1::BackOfModeSelection() {
  show(level_selection_panel, false);
  show(main_menu_panel, true);
  click();
}

void main_menu_1::open_map_selection() {
  show(main_menu_panel, false);
  show(MapSelection, true);
  click();
}

void main_menu_1::MapSelected(int i) {
  GameManager::MapSelected = i;
  // Only the map panel goes: the loading card lives under the menu's own object.
  show(MapSelection, false);
  // A chosen map is played at the highest unlocked level, as with the play button.
  level_no = stored_levels_unlocked();
  GameManager::level_no = level_no;
  start_mission();
  click();
}

void main_menu_1::back_of_Map_selection_pressed() {
  show(MapSelection, false);
  show(main_menu_panel, true);
  click();
}

void main_menu_1::level_btn_pressed(int level_no_pressed) {
  // Levels count from 1 across all missions. With 12 unlocked, 12 starts and 13 only gives the
  // locked sound. clamp_unlocked limits the stored count to the ladder before the comparison.
  if (level_no_pressed < 1 || level_no_pressed > frontend::ladder::clamp_unlocked(stored_levels_unlocked())) {
    engine::log_info("main menu: level ", level_no_pressed, " is not unlocked (", levels_unlocked, " are)");
    click("LockButton");
    return;
  }
  // Level buttons belong to the campaign, so a mode left by an earlier mission is reset.
  GameManager::ModeNum = 0;
  level_no = level_no_pressed;
  GameManager::level_no = level_no;
  show(level_selection_panel, false);
  start_mission();
  click();
}

// A level button starts its level of the chosen mission; a button of a level above the
// unlocked one (it should be hidden) starts nothing.
void main_menu_1::LevelButtonPressed(GameObject* PrButton) {
  const auto* handler = PrButton ? PrButton->get<LevelUnlockedHandler>() : nullptr;
  // A missing button, a button without a handler and a number outside the mission are all treated
  // as locked.
  if (!handler || handler->MyLevel < 1 || handler->MyLevel > frontend::ladder::kLevelsInMission) {
    click("LockButton");
    return;
  }
  // Turns a number within the mission into one for the whole ladder: button 5 is level 5 in
  // mission 0 and kLevelsInMission + 5 in mission 1. The mission is clamped because mission_no is
  // also registered as a static field and can be set without MissionSelected's checks.
  // level_btn_pressed then checks the unlock.
  level_btn_pressed(frontend::ladder::clamp_mission(mission_no) * frontend::ladder::kLevelsInMission +
                    handler->MyLevel);
}

// The level panel has three views: tiles, grid and reward. The other two are hidden here so that
// they do not overlap the tiles.
void main_menu_1::show_mission_tiles() {
  show(level_grid, false);
  show(level_reward, false);
  show(mission_tiles, true);
}

void main_menu_1::MissionSelected(int mission) {
  // Missions count from 0, so kMissions itself is already out of range. The range is tested first,
  // and then the highest mission that the unlocked levels open.
  if (mission < 0 || mission >= frontend::ladder::kMissions ||
      mission > frontend::ladder::highest_open_mission(stored_levels_unlocked())) {
    click("LockButton");
    return;
  }
  // Set before the grid is shown, so anything reading mission_no as the grid activates gets the
  // new mission.
  mission_no = mission;
  show(mission_tiles, false);
  show(level_grid, true);
  click();
}

void main_menu_1::back_of_level_grid() {
  show_mission_tiles();
  click();
}

void main_menu_1::close_level_reward() {
  // Returns to the grid, not the tiles, so the player stays in the same mission.
  show(level_reward, false);
  show(level_grid, true);
  show_values::show_all(world());
  click();
}

void main_menu_1::back_of_level_selection_pressed() {
  show(level_selection_panel, false);
  show(main_menu_panel, true);
  click();
}

// Gives the locked sound and changes no state.
void main_menu_1::LockButtonPressed() { click("LockButton"); }

void main_menu_1::weapon_open() {
  show(main_menu_panel, false);
  show(Weapon_Selection, true);
  // Sent after the panel is shown, to tell it that it was opened from the main menu; a panel
  // without this handler is accepted.
  if (GameObject* w = Weapon_Selection.get())
    w->send_message("set_coming_from_main", true, engine::SendMode::DontRequireReceiver);
  click();
}

void main_menu_1::back_of_weapon_selection() {
  show(Weapon_Selection, false);
  // Both weapon panels are closed, since back may be pressed with either one open.
  show(Weapon_Upgrade_panel, false);
  show(main_menu_panel, true);
  click();
}

void main_menu_1::store_open(int i) {
  show(store_panel, true);
  if (GameObject* store = store_panel.get())
    store->send_message("set_active_panel_no", i, engine::SendMode::DontRequireReceiver);
  GameObject* store_object = world().find_with_tag(kStoreTag);
  // Each panel that is open is reported to the store object and then hidden; closed ones are
  // skipped, so they are not named as the place to return to. This method keeps no record of its
  // own. A new panel that can open the store has to be added to this list.
  for (const ObjectRef* panel :
       {&main_menu_panel, &setting_menu_panel, &level_selection_panel, &Weapon_Selection, &Weapon_Upgrade_panel}) {
    if (!shown(*panel)) continue;
    if (store_object) store_object->send_message("set_prev_panel", *panel, engine::SendMode::DontRequireReceiver);
    show(*panel, false);
  }
  click();
}

void main_menu_1::setting_btn_pressed() {
  show(main_menu_panel, false);
  show(setting_menu_panel, true);
  // The ad type travels as an int because the ad methods are also reachable by name with an int;
  // show_interstitial casts it back.
  show_ad_with_date_checker(static_cast<int>(INTERSTITIALTYPE::SettingsInterstitial));
  click();
}

void main_menu_1::back_of_setting_pressed() {
  show(setting_menu_panel, false);
  show(main_menu_panel, true);
  click();
}

void main_menu_1::music_clicked(GameObject* button_clicked) {
  click();
  isMusicMute = !isMusicMute;
  // The state is kept in three places that must change together: this field, the profile and
  // GameManager1's static. `start` compares the stored string with keys::muted, so the word
  // written here has to match that constant.
  if (ProfileStore* store = ProfileStore::current()) store->set_string(keys::Music, isMusicMute ? "yes" : "no");
  GameManager1::isMusicMute = isMusicMute;
  if (button_clicked) button_clicked->send_message("sprite_swap", {}, engine::SendMode::DontRequireReceiver);
}

void main_menu_1::sound_clicked(GameObject* sound_btnClicked) {
  if (isSoundMute) click();
  isSoundMute = !isSoundMute;
  if (ProfileStore* store = ProfileStore::current()) store->set_string(keys::Sound, isSoundMute ? "yes" : "no");
  GameManager1::isSoundMute = isSoundMute;
  // The message differs from the music button's `sprite_swap`, so the two buttons need different
  // handlers.
  if (sound_btnClicked) sound_btnClicked->send_message("sprite_swap2", {}, engine::SendMode::DontRequireReceiver);
  click();
}

void main_menu_1::language_change() {
  // Must be read before the panels are hidden, as `shown` looks at the active flag. Opened from
  // settings, the language panel returns to settings; otherwise it returns to the main menu.
  language_return_ = shown(setting_menu_panel) ? setting_menu_panel : main_menu_panel;
  show(main_menu_panel, false);
  show(setting_menu_panel, false);
  show(languages_panel, true);
  click();
}

void main_menu_1::language_selection_panel(int lang_id) {
  // An unknown id is refused before anything is stored, and the panel stays open.
  if (!frontend::Localization::language(lang_id)) {
    engine::log_warning("main menu: no language ", lang_id);
    return;
  }
  if (ProfileStore* store = ProfileStore::current()) store->set_int(keys::language_selected, lang_id);
  // If the catalogue cannot be read, English is used and marked, but the chosen id stays in the
  // profile and is tried again at the next start.
  frontend::Localization::instance().set_language(lang_id);
  LocalizedText::refresh_all(world());
  show_level();
  show_language();
  language_has_been_changed();
}

void main_menu_1::language_has_been_changed() {
  show(languages_panel, false);
  // Falls back to the main menu when no return panel has been recorded.
  show(language_return_ ? language_return_ : main_menu_panel, true);
  click();
}

// Closes the panel without touching the language.
void main_menu_1::Cross_language_Panel() { language_has_been_changed(); }

void main_menu_1::close_reward_panel() {
  show(reward_panel, false);
  show(main_menu_panel, true);
  show_values::show_all(world());
  click();
}

// Starts the way out but does not quit. The rating panel comes up, and the game ends later through
// quit_pressed or a "no" in yes_or_no. in_exit_flow_ carries this intent across the panels.
void main_menu_1::exit() {
  show(main_menu_panel, false);
  in_exit_flow_ = true;
  click();
  show_ad_with_date_checker(static_cast<int>(INTERSTITIALTYPE::ExitInterstitial));
  show(rate_us_panel, true);
}

// Opens the same panel as `exit` but does not set in_exit_flow_, so a later "no" to rating leads
// back to the menu.
void main_menu_1::show_pop_up() { show(rate_us_panel, true); }

void main_menu_1::close_rate_us_panel() {
  show(rate_us_panel, false);
  show(want_to_rate, false);
  // The player has turned back; left set, the flag would make a later "no" close the game.
  in_exit_flow_ = false;
  show(main_menu_panel, true);
  click();
}

// Leaving: a player never asked about rating is asked once; otherwise the game ends.
void main_menu_1::quit_pressed() {
  const ProfileStore* store = ProfileStore::current();
  // -1 means no answer is stored. After a 0 or a 1 the game quits at once, and without a store it
  // quits without asking.
  if (store && store->get_int(keys::yes_no_rate_us, -1) == -1) {
    show(rate_us_panel, false);
    show(want_to_rate, true);
    click();
    return;
  }
  share_close_main_menu_pressed();
}

void main_menu_1::yes_or_no(int temp) {
  click();
  ProfileStore* store = ProfileStore::current();
  // "Yes" stores 1 and reopens the rating panel; pressing quit there then finds an answer and ends
  // the game. Values other than 0 and 1 only play the click.
  if (temp == 1) {
    show(want_to_rate, false);
    if (store) store->set_int(keys::yes_no_rate_us, 1);
    show(rate_us_panel, true);
  } else if (temp == 0) {
    show(want_to_rate, false);
    if (store) store->set_int(keys::yes_no_rate_us, 0);
    // Declining quits only on the way out; asked anywhere else the menu comes back.
    if (in_exit_flow_)
      world().service<engine::platform::Platform>().request_quit();
    else
      show(main_menu_panel, true);
  }
}

void main_menu_1::rate_us_btn_pressed() {
  world().service<engine::platform::Platform>().open_url(links::rate_us_link);
  // Records the press itself, whether or not the page opened.
  if (ProfileStore* store = ProfileStore::current()) store->set_int(keys::rate_us_pressed, 1);
}

void main_menu_1::share_game() {
  click();
  // Without a Share behaviour in the world, only the click is heard.
  if (Share* share = world().find_first<Share>()) share->share_game();
}

void main_menu_1::share_close_main_menu_pressed() { world().service<engine::platform::Platform>().request_quit(); }

void main_menu_1::privacy_btn() {
  click();
  world().service<engine::platform::Platform>().open_url(links::privacy_link);
}

void main_menu_1::more_game_pressed() { world().service<engine::platform::Platform>().open_url(links::more_games_link); }
void main_menu_1::open_more_games1() { world().service<engine::platform::Platform>().open_url(links::more_games_link1); }
void main_menu_1::Vibrate() { world().service<engine::platform::Platform>().vibrate(); }

// Both ad methods end here and differ only in the flag. Without the ad object found in `start`, or
// without AdRequests on it, no ad is requested and the menu carries on.
void main_menu_1::show_interstitial(int type, bool date_checker) {
  GameObject* ads = ads_obj.get();
  if (!ads) return;
  if (auto* requests = ads->get<AdRequests>())
    requests->ShowInterstitial(static_cast<INTERSTITIALTYPE>(type), date_checker);
}

void main_menu_1::show_ad_with_date_checker(int type) { show_interstitial(type, true); }
void main_menu_1::show_ad_without_date_checker(int type) { show_interstitial(type, false); }

// Named messages are matched by these strings, so unusual spellings such as "play_btn_presssed"
// and "CompaignButtonPressed" must stay in step with whatever sends them.
void main_menu_1::reflect(engine::Reflect<main_menu_1>& r) {
  r.name("main_menu_1");
  r.field("LevelReward", &main_menu_1::LevelReward);
  r.field("isMusicMute", &main_menu_1::isMusicMute);
  r.field("isSoundMute", &main_menu_1::isSoundMute);
  r.field("main_menu_panel", &main_menu_1::main_menu_panel);
  r.field("setting_menu_panel", &main_menu_1::setting_menu_panel);
  r.field("level_selection_panel", &main_menu_1::level_selection_panel);
  r.field("Weapon_Selection", &main_menu_1::Weapon_Selection);
  r.field("Weapon_Upgrade_panel", &main_menu_1::Weapon_Upgrade_panel);
  r.field("languages_panel", &main_menu_1::languages_panel);
  r.field("store_panel", &main_menu_1::store_panel);
  r.field("rate_us_panel", &main_menu_1::rate_us_panel);
  r.field("share_panel", &main_menu_1::share_panel);
  r.field("want_to_rate", &main_menu_1::want_to_rate);
  r.field("reward_panel", &main_menu_1::reward_panel);
  r.field("MapSelection", &main_menu_1::MapSelection);
  r.field("loading_panel", &main_menu_1::loading_panel);
  r.field("ads_obj", &main_menu_1::ads_obj);
  r.field("level_no", &main_menu_1::level_no);
  r.field("levels_unlocked", &main_menu_1::levels_unlocked);
  r.field("mission_scene", &main_menu_1::mission_scene);
  r.field("level_text", &main_menu_1::level_text);
  r.field("language_marks", &main_menu_1::language_marks);
  r.field("mission_tiles", &main_menu_1::mission_tiles);
  r.field("level_grid", &main_menu_1::level_grid);
  r.field("level_reward", &main_menu_1::level_reward);
  r.method("play_btn_presssed", &main_menu_1::play_btn_presssed);
  r.method("CompaignButtonPressed", &main_menu_1::CompaignButtonPressed);
  r.method("ModeSelected", &main_menu_1::ModeSelected);
  r.method("BackOfModeSelection", &main_menu_1::BackOfModeSelection);
  r.method("open_map_selection", &main_menu_1::open_map_selection);
  r.method("MapSelected", &main_menu_1::MapSelected);
  r.method("back_of_Map_selection_pressed", &main_menu_1::back_of_Map_selection_pressed);
  r.method("level_btn_pressed", &main_menu_1::level_btn_pressed);
  r.method("back_of_level_selection_pressed", &main_menu_1::back_of_level_selection_pressed);
  r.method("LevelButtonPressed", &main_menu_1::LevelButtonPressed);
  r.method("MissionSelected", &main_menu_1::MissionSelected);
  r.method("back_of_level_grid", &main_menu_1::back_of_level_grid);
  r.method("close_level_reward", &main_menu_1::close_level_reward);
  r.method("LockButtonPressed", &main_menu_1::LockButtonPressed);
  r.method("weapon_open", &main_menu_1::weapon_open);
  r.method("back_of_weapon_selection", &main_menu_1::back_of_weapon_selection);
  r.method("store_open", &main_menu_1::store_open);
  r.method("setting_btn_pressed", &main_menu_1::setting_btn_pressed);
  r.method("back_of_setting_pressed", &main_menu_1::back_of_setting_pressed);
  r.method("music_clicked", &main_menu_1::music_clicked);
  r.method("sound_clicked", &main_menu_1::sound_clicked);
  r.method("language_change", &main_menu_1::language_change);
  r.method("language_selection_panel", &main_menu_1::language_selection_panel);
  r.method("language_has_been_changed", &main_menu_1::language_has_been_changed);
  r.method("Cross_language_Panel", &main_menu_1::Cross_language_Panel);
  r.method("close_reward_panel", &main_menu_1::close_reward_panel);
  r.method("exit", &main_menu_1::exit);
  r.method("show_pop_up", &main_menu_1::show_pop_up);
  r.method("close_rate_us_panel", &main_menu_1::close_rate_us_panel);
  r.method("quit_pressed", &main_menu_1::quit_pressed);
  r.method("yes_or_no", &main_menu_1::yes_or_no);
  r.method("rate_us_btn_pressed", &main_menu_1::rate_us_btn_pressed);
  r.method("share_game", &main_menu_1::share_game);
  r.method("share_close_main_menu_pressed", &main_menu_1::share_close_main_menu_pressed);
  r.method("privacy_btn", &main_menu_1::privacy_btn);
  r.method("more_game_pressed", &main_menu_1::more_game_pressed);
  r.method("open_more_games1", &main_menu_1::open_more_games1);
  r.method("Vibrate", &main_menu_1::Vibrate);
  r.method("fb_btn", &main_menu_1::fb_btn);
  r.method("Show_Banner", &main_menu_1::Show_Banner);
  r.method("Hide_Banner", &main_menu_1::Hide_Banner);
  r.method("show_ad_with_date_checker", &main_menu_1::show_ad_with_date_checker);
  r.method("show_ad_without_date_checker", &main_menu_1::show_ad_without_date_checker);
  // Registered apart from the fields above because it belongs to the class, not to one menu
  // object.
  engine::StaticFields::instance().add("main_menu_1.mission_no", &main_menu_1::mission_no);
}
