/*
 * One component serves many kinds of reward button, and its flags choose the kind. check_video()
 * decides whether the offer stands and calls OnMe() or OffMe(); OffMe() also starts a re-check
 * that update() repeats each second until OnMe() ends it. A press passes this object to the
 * AdManager, and VideoAdCompleted() pays the reward, mostly into the profile store. Press and
 * payout each test the flags in a fixed order, so with several set the first match wins.
 */
#include "ads/reward_video_interface.h"

#include <algorithm>
#include <string>

#include "ads/ad_manager.h"
#include "engine/assets.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/net/reachability.h"
#include "engine/prefs/profile_store.h"
#include "engine/random.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "fps/weapons/weapon_catalog.h"
#include "frontend/profile_keys.h"
#include "hud/in_game_gui.h"
#include "hud/show_values.h"
#include "mission/level_table.h"
#include "services/ad_network.h"

using engine::prefs::ProfileStore;

namespace {
constexpr float kRecheckSeconds = 1.0f;

// Panels may be left unassigned: an empty reference is skipped, so callers need no test of their
// own.
void toggle(const engine::ObjectRef& ref, bool active) {
  if (engine::GameObject* o = ref.get()) o->set_active(active);
}

// Gives each weapon its own counter, for example "3VideoAds" for weapon 3. The key is stored in
// the profile, so another format would lose the progress made so far.
std::string counter_key(int num) { return std::to_string(num) + "VideoAds"; }
}  // namespace

AdManager* reward_video_interface::manager() {
  engine::GameObject* o = Ads_Obj.get();
  // The object found by tag is kept in Ads_Obj; the search is repeated only while that reference
  // is empty.
  if (!o) {
    o = world().find_with_tag("ads_obj");
    Ads_Obj = o;
  }
  return o ? o->get<AdManager>() : nullptr;
}

bool reward_video_interface::ready() {
  AdManager* m = manager();
  if (!m) return false;
  // Not while another ad covers the screen: its show would be refused.
  if (auto* n = world().find_service<services::AdNetwork>(); n && n->showing()) return false;
  // The two kinds of video are loaded separately, so one being ready says nothing about the other.
  return IsGetAmmoButton ? m->IsRewardedVideiLoaded_Victory() : m->IsRewardedVideiLoaded_NotEnoughCoins();
}

// num is set from outside, so it is checked before use: with 8 weapons in the order, 0 to 7 exist.
bool reward_video_interface::weapon_exists(int n) {
  return n >= 0 && n < static_cast<int>(fps::default_weapon_catalog().weapon_order.size());
}

// A positive LevelCount is used as it stands, otherwise the level file is read and the result
// kept. If reading fails, the count stays at 0 or below, which makes the "unlocked >=
// level_count()" tests true and so withholds the level reward; the next call tries the file again.
int reward_video_interface::level_count() {
  if (LevelCount > 0) return LevelCount;
  try {
    LevelCount = parse_level_source(engine::read_text_file(engine::asset_path("levels.json")), "levels.json")
                     .rule.level_count();
  } catch (const std::exception& e) {
    engine::log_warning("reward_video_interface: no level count (", e.what(), "); the level reward is off");
  }
  return LevelCount;
}

void reward_video_interface::set_children(bool active) {
  // The hint is left out because OnMe() and OffMe() switch it separately from the other children.
  for (engine::GameObject* c : game_object().children())
    if (!(NoVideoHint == engine::ObjectRef(c))) c->set_active(active);
}

void reward_video_interface::OnMe() {
  shown_ = true;
  // Stops the re-check, so update() is idle until OffMe() starts it again.
  recheck_ = false;
  if (auto* image = game_object().get<engine::ui::Image>()) image->set_enabled(true);
  if (auto* button = game_object().get<engine::ui::Button>()) button->interactable = true;
  set_children(true);
  toggle(NoVideoHint, false);
}

void reward_video_interface::OffMe() {
  shown_ = false;
  if (auto* button = game_object().get<engine::ui::Button>()) button->interactable = false;
  if (NoVideoHint.get()) {
    // The offer stays in view, greyed, with the reason under it.
    toggle(NoVideoHint, true);
  } else {
    // Only the picture and the children are hidden. The object itself must stay active, since an
    // inactive one gets no update() and could not notice a video that arrives later.
    if (auto* image = game_object().get<engine::ui::Image>()) image->set_enabled(false);
    set_children(false);
  }
  start_recheck();
}

void reward_video_interface::start_recheck() {
  // A running countdown is left alone, so repeated OffMe() calls cannot keep pushing the next
  // check back.
  if (recheck_) return;
  recheck_ = true;
  recheck_left_ = kRecheckSeconds;
}

void reward_video_interface::check_video() {
  ProfileStore* store = ProfileStore::current();
  if (IsUnlockCarsOrWeapons && store) {
    const std::string key = counter_key(num);
    // Creates the counter at 0 on first sight; the label then reads, say, "0/5" when HowManyAds is
    // 5.
    if (!store->has_key(key)) store->set_int(key, 0);
    if (auto* t = NumberText.get())
      t->set_text(std::to_string(store->get_int(key, 0)) + "/" + std::to_string(HowManyAds));
  }
  // Rewards that cannot be paid are not offered.
  if ((IsUnlockCarsOrWeapons && !weapon_exists(num)) ||
      (IsUnlockLevels && store && store->get_int(keys::levels_unlocked, 1) >= level_count())) {
    // With 20 levels, a stored 20 ends here while 19 goes on to the video test. OffMe() keeps the
    // re-check going, so the case is judged again a second later.
    OffMe();
    return;
  }
  const bool ok = ready();
  if (IsGetAmmoButton) {
    if (ok) {
      OnMe();
    } else {
      toggle(PanelToOffAfterAd_GetAmmo, false);
      OffMe();
    }
    return;
  }
  // A revive panel with none of these other flags vanishes when no video is ready. Being inactive
  // it is not re-checked; on_enable() judges it afresh when it is next shown.
  if (IsRevivePanel && !IsUnlockLevels && !IsUnlockCarsOrWeapons && !revive_functionality && !ifMedicKit &&
      !IfAirstrike) {
    if (ok) OnMe();
    else game_object().set_active(false);
    return;
  }
  if (ok) OnMe();
  else OffMe();
}

void reward_video_interface::awake() { Ads_Obj = world().find_with_tag("ads_obj"); }

void reward_video_interface::on_enable() { check_video(); }

void reward_video_interface::start() {
  // Without the service object (ads off) the button is off already and nothing is asked.
  if (manager() && !world().service<engine::net::ReachabilityMonitor>().reachable()) check_video();
}

// The re-check runs on real time: the success and fail panels are shown over a frozen mission.
void reward_video_interface::update() {
  if (!recheck_) return;
  recheck_left_ -= world().time().unscaled_delta_time;
  if (recheck_left_ > 0) return;
  // Adding the interval, not assigning it, keeps the rhythm: a timer at -0.1 continues from 0.9.
  recheck_left_ += kRecheckSeconds;
  // After a long stall the sum is still negative, for example -3.0 becomes -2.0; starting over at
  // 1.0 gives one check instead of a burst of them.
  if (recheck_left_ <= 0) recheck_left_ = kRecheckSeconds;
  check_video();
}

void reward_video_interface::release_receiver() {
  // Reads the kept reference directly, not through manager(), so that no tag search runs while
  // objects are being disabled or destroyed.
  engine::GameObject* o = Ads_Obj.get();
  AdManager* m = o ? o->get<AdManager>() : nullptr;
  // Cleared only if this object is still the receiver; another button that has taken the place
  // since then keeps it.
  if (m && m->DoubleCoinsButtonObj == engine::ObjectRef(game_object())) m->DoubleCoinsButtonObj.reset();
}

void reward_video_interface::on_disable() { release_receiver(); }
void reward_video_interface::on_destroy() { release_receiver(); }

void reward_video_interface::double_coins_pressed() {
  if (is_double_coins || is_any_panel_to_enable) {
    // Blocks a second press at once; the re-check may bring the button back when ready() holds
    // again.
    OffMe();
  } else if (IsUnlockLevels || IsUnlockCarsOrWeapons || revive_functionality) {
    // stays as it is while the video plays
  } else if (IsGetAmmoButton) {
    toggle(PanelToOffAfterAd_GetAmmo, false);
  } else if (ifMedicKit || IfAirstrike) {
    OffMe();
  } else if (IsRevivePanel) {
    game_object().set_active(false);
  } else if (FreeSpin) {
    OffMe();
  } else {
    // No reward kind is set, so no video is requested.
    return;
  }
  // Must stay last: deactivating the object above runs on_disable(), and release_receiver() would
  // drop this object if it were already registered as the receiver.
  if (AdManager* m = manager()) m->ShowRewardVideoFor(game_object());
}

void reward_video_interface::VideoAdCompleted() {
  ProfileStore* store = ProfileStore::current();
  if (is_double_coins) {
    if (auto* gui = world().find_first<InGameGUI>()) gui->reward_video_add_coins();
    game_object().set_active(false);
    OffMe();
  } else if (is_any_panel_to_enable) {
    toggle(panel_to_enable_for_reward, true);
    // Drawn once and kept in r, so the amount on the panel and the amount paid agree.
    const int r = random_coins_or_not ? engine::Random::cosmetic().range(random_range_start, random_range_end)
                                      : how_much_coins_to_give;
    if (auto* t = coins_text.get()) t->set_text(std::to_string(r));
    if (store) store->set_int(keys::total_coins, store->get_int(keys::total_coins, 0) + r);
    // Called after the new total is stored, so that the displays are refreshed from it.
    show_values::show_all(world());
  } else if (IsUnlockLevels) {
    const int unlocked = store ? store->get_int(keys::levels_unlocked, 1) : 0;
    // Tested again at payout, since the profile may have changed since the offer was made. Without
    // it the stored number could pass the last level.
    if (!store || unlocked >= level_count()) return;
    store->set_int(keys::levels_unlocked, unlocked + 1);
    toggle(panel_to_enable_for_reward, true);
    toggle(LevelSelection, false);
  } else if (IsUnlockCarsOrWeapons) {
    if (!store || !weapon_exists(num)) return;
    const std::string key = counter_key(num);
    const int watched = store->get_int(key, 0) + 1;
    store->set_int(key, watched);
    if (auto* t = NumberText.get()) t->set_text(std::to_string(watched) + "/" + std::to_string(HowManyAds));
    // With HowManyAds at 5, the fourth video only raises the counter and the fifth unlocks. The
    // second condition keeps further videos from showing the panel and changing the weapon
    // selection again.
    if (watched >= HowManyAds && store->get_int(keys::weapons_unlocked(num), 0) != 1) {
      toggle(panel_to_enable_for_reward, true);
      // Unlocking also selects the weapon: the three selection keys receive num along with the
      // unlocked flag.
      store->set_int(keys::Second_current_weapon, num);
      store->set_int(keys::weapons_unlocked(num), 1);
      store->set_int(keys::weapon_sel_1, num);
      store->set_int(keys::MyWeapon, num);
    }
    // Off for now; the re-check turns the offer on again once another video is ready.
    OffMe();
  } else if (IsGetAmmoButton) {
    // no ammunition refill exists yet
  } else if (revive_functionality) {
    OffMe();
    if (world().find_first<InGameGUI>()) engine::log_info("GIVE LIFR");
  } else if (ifMedicKit || IfAirstrike) {
    OffMe();
    // The medic kit wins if both flags are set. A missing counter reads as 0, so the first reward
    // stores 1.
    const char* key = ifMedicKit ? keys::medic_pack_count : keys::air_strike_count;
    if (store) store->set_int(key, store->get_int(key, 0) + 1);
    show_values::show_all(world());
  } else if (IsRevivePanel) {
    // no revive exists yet
  } else if (FreeSpin) {
    game_object().set_active(false);
    toggle(RewardSpin, true);
  }
}

// This and the next handler do the same but are registered under separate names in reflect(), so
// both are kept.
void reward_video_interface::panel_close_button() { toggle(panel_to_enable_for_reward, false); }
void reward_video_interface::Weaponpanel_close_button() { toggle(panel_to_enable_for_reward, false); }
void reward_video_interface::OffPanelIfAdGetAmmoNotAvailable() { toggle(PanelToOffAfterAd_GetAmmo, false); }

void reward_video_interface::reflect(engine::Reflect<reward_video_interface>& r) {
  r.name("reward_video_interface");
  r.field("is_double_coins", &reward_video_interface::is_double_coins);
  r.field("is_any_panel_to_enable", &reward_video_interface::is_any_panel_to_enable);
  r.field("random_coins_or_not", &reward_video_interface::random_coins_or_not);
  r.field("how_much_coins_to_give", &reward_video_interface::how_much_coins_to_give);
  r.field("random_range_start", &reward_video_interface::random_range_start);
  r.field("random_range_end", &reward_video_interface::random_range_end);
  r.field("panel_to_enable_for_reward", &reward_video_interface::panel_to_enable_for_reward);
  r.field("IsUnlockLevels", &reward_video_interface::IsUnlockLevels);
  r.field("LevelSelection", &reward_video_interface::LevelSelection);
  r.field("IsUnlockCarsOrWeapons", &reward_video_interface::IsUnlockCarsOrWeapons);
  r.field("num", &reward_video_interface::num);
  r.field("HowManyAds", &reward_video_interface::HowManyAds);
  r.field("IsGetAmmoButton", &reward_video_interface::IsGetAmmoButton);
  r.field("PanelToOffAfterAd_GetAmmo", &reward_video_interface::PanelToOffAfterAd_GetAmmo);
  r.field("revive_functionality", &reward_video_interface::revive_functionality);
  r.field("IsRevivePanel", &reward_video_interface::IsRevivePanel);
  r.field("ifMedicKit", &reward_video_interface::ifMedicKit);
  r.field("IfAirstrike", &reward_video_interface::IfAirstrike);
  r.field("FreeSpin", &reward_video_interface::FreeSpin);
  r.field("RewardSpin", &reward_video_interface::RewardSpin);
  r.field("Ads_Obj", &reward_video_interface::Ads_Obj);
  r.field("NoVideoHint", &reward_video_interface::NoVideoHint);
  r.field("LevelCount", &reward_video_interface::LevelCount);
  // Methods are registered by name, so a changed string must also be changed wherever that name is
  // used.
  r.method("double_coins_pressed", &reward_video_interface::double_coins_pressed);
  r.method("VideoAdCompleted", &reward_video_interface::VideoAdCompleted);
  r.method("OnMe", &reward_video_interface::OnMe);
  r.method("OffMe", &reward_video_interface::OffMe);
  r.method("panel_close_button", &reward_video_interface::panel_close_button);
  r.method("Weaponpanel_close_button", &reward_video_interface::Weaponpanel_close_button);
  r.method("OffPanelIfAdGetAmmoNotAvailable", &reward_video_interface::OffPanelIfAdGetAmmoNotAvailable);
  r.method("check_video", &reward_video_interface::check_video);
}
