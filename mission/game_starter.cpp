/*
 * Prepares a mission while the scene stands still and sets it going when the player starts. On
 * activation it picks an environment, copies that environment's point lists, places the player and
 * companions, calls the spawner and sets the time scale to 0; start_the_game sets it back to 1 and
 * switches the interface to the mode. Later deaths arrive through RespawPlayer, which GameManager
 * runs after its replay, and through CompanionDiedTdm. Both raise the same shared death count, and
 * in team deathmatch reaching EnemiesTdm loses the mission.
 */
#include "mission/game_starter.h"

#include "ads/ad_requests.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/random.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "fps/player/look_input.h"
#include "fps/player/player_avatar.h"
#include "fps/soldiers/soldier_health.h"
#include "fps/weapons/weapon_rack.h"
#include "frontend/profile_keys.h"
#include "mission/enemy_wave_system.h"
#include "mission/game_manager.h"
#include "mission/mission_hooks.h"
#include "mission/mission_hud.h"
#include "mission/random_point.h"
#include "view/camera_control.h"

using engine::GameObject;
using engine::ObjectRef;

namespace {

constexpr const char* kAdsTag = "ads_obj";
constexpr int kCompanions = 3;
constexpr float kRespawnDelay = 2.0f;
constexpr float kCanvasDelay = 3.0f;
const engine::Vec3 kBodyOffset{0.0f, 1.355f, 0.0f};

void set_all_active(const std::vector<ObjectRef>& objects, bool active) {
  for (const ObjectRef& o : objects) set_active(o, active);
}

// Keeps only the turn about the up axis; pitch and roll of the point are dropped.
float heading_of(const GameObject& point) { return engine::math::euler_angles(point.transform().rotation()).y; }

}  // namespace

// Prefers the manager that shares the HUD's object and searches the world only when there is no
// HUD or no manager on it. The result can still be null, so callers check it.
GameManager* game_starter::manager() const {
  if (MissionHud* h = ingameguiScript.get())
    if (GameManager* m = h->game_object().get<GameManager>()) return m;
  return world().find_first<GameManager>(true);
}

// Looks on FpsPlayer first and falls back to the manager's MyPlayer, so a body without the
// component does not by itself stop a respawn.
fps::PlayerAvatar* game_starter::avatar() const {
  if (GameObject* body = FpsPlayer.get())
    if (fps::PlayerAvatar* a = body->get<fps::PlayerAvatar>()) return a;
  GameManager* m = manager();
  return m ? m->MyPlayer.get() : nullptr;
}

void game_starter::awake() {
  // Has to come before the banner and interstitial calls below, which read ads_obj. When no tagged
  // object is found, a reference set beforehand is kept.
  if (GameObject* ads = world().find_with_tag(kAdsTag)) ads_obj = ads;
  if (MissionHud* h = ingameguiScript.get()) set_active(h->GamePlayCanvas, false);
  Show_Banner(BANNERTYPE::LevelLoadBanner);
  // Level 1 gets the banner alone; the interstitial is requested from level 2 on.
  if (GameManager::level_no > 1) show_ad_without_date_checker(INTERSTITIALTYPE::LevelStartInterstitial);
  if (GameObject* panel = start_panel.get(); panel && !panel->active_in_hierarchy()) panel->set_active(true);
}

// Without turn only the position changes, and the player goes on facing the way he did; the
// respawn uses it like that. With turn, body and view are set to the same yaw, and the view's
// second angle goes to 0.
void game_starter::place_player(GameObject& point, bool turn) {
  GameObject* player = Player.get();
  if (!player) {
    engine::log_error("game_starter: no Player to place");
    return;
  }
  const engine::Vec3 position = point.transform().position();
  if (!turn) {
    player->transform().set_position(position);
    return;
  }
  // The heading only: a tilted point must not tilt the walker.
  const float yaw = heading_of(point);
  player->transform().set_position_and_rotation(position, engine::math::angle_axis(yaw, engine::math::kUp));
  // The look holds world angles, so the view has to be told where it now faces.
  if (fps::LookInput* look = player->get_in_children<fps::LookInput>(true)) look->reset(yaw, 0.0f);
}

GameObject* game_starter::spawn_companion(GameObject& point) {
  if (!PlayersTdm) {
    engine::log_error("game_starter: no PlayersTdm template; no companion");
    return nullptr;
  }
  const engine::Quat heading = engine::math::angle_axis(heading_of(point), engine::math::kUp);
  GameObject& companion = world().instantiate(PlayersTdm, point.transform().position(), heading);
  // A companion without SoldierHealth still appears, but its death is not connected to this
  // starter.
  if (fps::SoldierHealth* health = companion.get<fps::SoldierHealth>()) connect_companion_hooks(*health, *this);
  return &companion;
}

void game_starter::on_enable() {
  // WeaponSitched only asks whether TutFirstLevel exists, so this write is enough to let it pass
  // from here on.
  if (auto* store = engine::prefs::ProfileStore::current()) {
    store->set_int(keys::TutFirstLevel, 1);
    store->set_int(keys::TutSecondLevel, 1);
  }

  auto& random = engine::Random::global();
  if (Environments.empty()) {
    engine::log_error("game_starter: the map has no environment");
  } else {
    // The upper bound must be exclusive for this to be a valid index: three environments give 0, 1
    // or 2.
    const int a = random.range(0, static_cast<int>(Environments.size()));
    chosen_environment = a;
    set_active(Environments[static_cast<size_t>(a)], true);
    // Environments and point lists are paired by index, so both have to be kept in the same order.
    // If the chosen index has no entry, the lists keep what they held and only an error is logged.
    if (a < static_cast<int>(EnvironmentsSPawningpoints.size())) {
      const Env& env = EnvironmentsSPawningpoints[static_cast<size_t>(a)];
      SpawningPoints = env.SpawiningPoints;
      SniperSpawningPoints = env.SniperSpawningPoints;
      SpawningPointsPlayersTdm = env.SpawiningPointsPlayerTdm;
      SpawningPointsEnemyTdm = env.SpawningPointsEnemyTdm;
      SpawningPointsSniperEnemyTdm = env.SpawningPointsSniperEnemyTdm;
      ExploisionBarrelSpawningPoints = env.ExploisionBarrelSpawningPoints;
      SnipersAllowed = env.ifScniperAllowed;
    } else {
      engine::log_error("game_starter: environment ", a, " has no point lists");
    }
  }

  // Everything below, the spawner included, works from the lists copied above, so the copying has
  // to stay first.
  EnemyWaveSystem* spawner = WaveSystem.get();
  if (GameManager::ModeNum != 0) {
    // Point 0 belongs to the player and points 1 to 3 to the companions. A list of two points
    // therefore gives one companion and two logged errors.
    if (GameObject* start = SpawningPointsPlayersTdm.empty() ? nullptr : SpawningPointsPlayersTdm[0].get())
      place_player(*start, true);
    else
      engine::log_error("game_starter: no player point for team deathmatch");
    for (int i = 1; i <= kCompanions; ++i) {
      GameObject* point = i < static_cast<int>(SpawningPointsPlayersTdm.size())
                              ? SpawningPointsPlayersTdm[static_cast<size_t>(i)].get()
                              : nullptr;
      if (point)
        spawn_companion(*point);
      else
        engine::log_error("game_starter: no player point ", i, " for a companion");
    }
    // Switched on only after being placed, so the player does not become active at his old
    // position.
    set_active(Player, true);
    if (spawner) spawner->SpawnEnemyNewTdm();
  } else {
    GameObject* start = random_point(SpawningPoints);
    if (start)
      place_player(*start, true);
    else
      engine::log_error("game_starter: no spawn point for the player");
    set_active(Player, true);
    // The spawner is given the very point the player was placed at, not a second random pick.
    if (spawner) spawner->CheckDistanceAndSpawnEnemyNew(start);
  }

  // Holds the scene until start_the_game; the player and first enemies have been dealt with by
  // then.
  world().set_time_scale(0.0f);
}

// The body stays off behind the start panel; start_the_game switches it on.
void game_starter::start() { set_active(FpsPlayer, false); }

void game_starter::start_the_game() {
  // A second call must do nothing: it would set the time scale back to 1 and give the spawner its
  // start orders again.
  if (once_called) return;
  // The start panel's banner handler stops its periodic check (a panel without one ignores it).
  if (GameObject* panel = start_panel.get())
    panel->send_message("stop_banner_check", {}, engine::SendMode::DontRequireReceiver);
  Hide_Banner();
  if (MissionHud* h = ingameguiScript.get()) set_active(h->GamePlayCanvas, true);
  once_called = true;

  world().set_time_scale(1.0f);
  set_active(start_panel, false);
  set_active(FpsPlayer, true);

  EnemyWaveSystem* spawner = WaveSystem.get();
  // Comes after FpsPlayer is switched on, so the player is active before the enemies are told they
  // may attack.
  if (spawner) spawner->MakeEneiesAllowAttack();
  // The tests elsewhere in this class are for a mode other than 0. They agree with this one for
  // modes 0 and 1; a third mode would need both kinds looked at.
  if (GameManager::ModeNum == 1) {
    if (spawner) spawner->StartAllEnemiesHuntPlayer();
    set_active(HudNavigationCanvas, false);
    set_active(LoadOutPanel, true);
    set_all_active(OnTdmMode, true);
    set_all_active(OffOnTdmMode, false);
  } else {
    set_active(HudNavigationCanvas, true);
    set_active(LoadOutPanel, false);
    set_all_active(OnTdmMode, false);
    set_all_active(OffOnTdmMode, true);
  }
}

// Counts the death, waits 2 seconds, then moves and restarts the player. GameManager has already
// dealt with lives in campaign; in team deathmatch the limit is checked here, before the wait.
engine::Routine game_starter::RespawPlayer() {
  // The sequence runs on GameManager; this starter may be gone by the time it resumes.
  const engine::Ref<game_starter> self(this);
  GameManager::player_killed += 1;
  const bool team = GameManager::ModeNum != 0;
  if (team) {
    if (EnemyWaveSystem* spawner = WaveSystem.get()) spawner->play_once(spawner->DeadSound);
    MissionHud* h = ingameguiScript.get();
    // With a limit of 40, the 39th death still leads to a respawn, while the 40th ends the mission
    // and leaves the routine at once.
    if (GameManager::player_killed >= GameManager::EnemiesTdm) {
      if (EnemyWaveSystem* spawner = WaveSystem.get()) spawner->StopAllEnemies();
      if (h) h->game_is_ended(false);
      co_return;
    }
    if (h) h->UpdateDeathCounts();
  }

  co_await engine::wait_seconds(kRespawnDelay);
  // Everything below reads members, so this check has to come straight after the wait.
  if (!self) co_return;

  GameObject* point = random_point(team ? SpawningPointsPlayersTdm : SpawningPoints);
  if (point)
    place_player(*point, false);
  else
    engine::log_warning("game_starter: no respawn point; the player respawns where he fell");
  // Local to the parent, so the body returns to its standing offset wherever the player was put.
  if (GameObject* body = FpsPlayer.get()) body->transform().set_local_position(kBodyOffset);

  fps::PlayerAvatar* player = avatar();
  if (player) {
    player->restart();
    CameraControl* control = nullptr;
    if (GameObject* camera = player->camera_object.get()) control = camera->get<CameraControl>();
    // The look input named by the camera's control comes first; the avatar's own is used only when
    // there is none.
    fps::LookInput* look = control && control->look_input ? control->look_input.get() : player->look_input.get();
    if (look) look->set_enabled(true);
    if (fps::WeaponRack* rack = player->weapon_rack.get()) rack->start_up();
  } else {
    engine::log_error("game_starter: no PlayerAvatar to restart");
  }

  GameManager* m = manager();
  if (!team) {
    // Undoes the StopAllEnemies that GameManager calls before a campaign replay. In team
    // deathmatch that call is not made before a replay, so the other branch has nothing to resume.
    if (EnemyWaveSystem* spawner = WaveSystem.get()) spawner->MakeEneiesAllowAttack();
    if (m) set_active(m->PlayerCanvas, true);
  } else {
    if (player) set_active(player->crosshair, false);
    // The canvas returns 3 seconds after the respawn, about 5 after the routine began. The
    // crosshair is hidden until then, and OnCanvas brings both back.
    invoke("OnCanvas", kCanvasDelay);
    set_active(LoadOutPanel, true);
  }
}

// Companions and player share one count: with a limit of 40, 30 companion deaths and 10 of the
// player's lose the mission. Below the limit a replacement appears at once, without the wait the
// player has.
void game_starter::CompanionDiedTdm() {
  GameManager::player_killed += 1;
  MissionHud* h = ingameguiScript.get();
  if (h) h->UpdateDeathCounts();
  EnemyWaveSystem* spawner = WaveSystem.get();
  if (spawner) spawner->play_once(spawner->DeadSound);

  if (GameManager::player_killed >= GameManager::EnemiesTdm) {
    engine::log_info("  ----------------   LevelFailed   --------------------");
    if (spawner) spawner->StopAllEnemies();
    if (h) h->game_is_ended(false);
    return;
  }
  if (SpawningPointsPlayersTdm.empty()) {
    engine::log_warning("game_starter: no player point; the companion is not replaced");
    return;
  }
  // Picks from the whole list, so a replacement may also appear at point 0, where the player
  // began.
  if (GameObject* point = random_point(SpawningPointsPlayersTdm)) spawn_companion(*point);
}

// Looks up manager and avatar afresh, since it runs some seconds after it was scheduled.
void game_starter::OnCanvas() {
  if (GameManager* m = manager()) set_active(m->PlayerCanvas, true);
  if (fps::PlayerAvatar* player = avatar()) set_active(player->crosshair, true);
}

// Ends the tutorial's hold on the controls. Without a store or the key nothing changes, so hidden
// buttons stay hidden.
void game_starter::WeaponSitched() {
  const auto* store = engine::prefs::ProfileStore::current();
  if (!store || !store->has_key(keys::TutFirstLevel)) return;
  for (const ObjectRef* control :
       {&JoyStick, &WeaponSwitchButton, &PauseButton, &ZoomButton, &JumpButton, &CrouchButton})
    set_active(*control, true);
  set_active(TutorialMian, false);
}

// Like the other ad calls here, does nothing and logs nothing when the object or its AdRequests
// component is missing.
void game_starter::Show_Banner(BANNERTYPE type) {
  GameObject* ads = ads_obj.get();
  if (AdRequests* requests = ads ? ads->get<AdRequests>() : nullptr) requests->ShowBanner(type);
}

void game_starter::Hide_Banner() {
  GameObject* ads = ads_obj.get();
  if (AdRequests* requests = ads ? ads->get<AdRequests>() : nullptr) requests->HideBanner();
}

// Differs from show_ad_with_date_checker only in the flag handed to ShowInterstitial.
void game_starter::show_ad_without_date_checker(INTERSTITIALTYPE type) {
  GameObject* ads = ads_obj.get();
  if (AdRequests* requests = ads ? ads->get<AdRequests>() : nullptr) requests->ShowInterstitial(type, false);
}

void game_starter::show_ad_with_date_checker(INTERSTITIALTYPE type) {
  GameObject* ads = ads_obj.get();
  if (AdRequests* requests = ads ? ads->get<AdRequests>() : nullptr) requests->ShowInterstitial(type, true);
}

void game_starter::reflect(engine::Reflect<game_starter>& r) {
  r.name("game_starter");
  r.field("Environments", &game_starter::Environments);
  r.field("EnvironmentsSPawningpoints", &game_starter::EnvironmentsSPawningpoints);
  r.field("SpawningPoints", &game_starter::SpawningPoints);
  r.field("SniperSpawningPoints", &game_starter::SniperSpawningPoints);
  r.field("SpawningPointsPlayersTdm", &game_starter::SpawningPointsPlayersTdm);
  r.field("SpawningPointsEnemyTdm", &game_starter::SpawningPointsEnemyTdm);
  r.field("SpawningPointsSniperEnemyTdm", &game_starter::SpawningPointsSniperEnemyTdm);
  r.field("ExploisionBarrelSpawningPoints", &game_starter::ExploisionBarrelSpawningPoints);
  r.field("SnipersAllowed", &game_starter::SnipersAllowed);
  r.field("WaveSystem", &game_starter::WaveSystem);
  r.field("ingameguiScript", &game_starter::ingameguiScript);
  r.field("ads_obj", &game_starter::ads_obj);
  r.field("start_panel", &game_starter::start_panel);
  r.field("once_called", &game_starter::once_called);
  r.field("Player", &game_starter::Player);
  r.field("FpsPlayer", &game_starter::FpsPlayer);
  r.field("LoadOutPanel", &game_starter::LoadOutPanel);
  r.field("HudNavigationCanvas", &game_starter::HudNavigationCanvas);
  r.field("OnTdmMode", &game_starter::OnTdmMode);
  r.field("OffOnTdmMode", &game_starter::OffOnTdmMode);
  r.field("ZoomTut", &game_starter::ZoomTut);
  r.field("JoyStick", &game_starter::JoyStick);
  r.field("WeaponSwitchButton", &game_starter::WeaponSwitchButton);
  r.field("PauseButton", &game_starter::PauseButton);
  r.field("ZoomButton", &game_starter::ZoomButton);
  r.field("JumpButton", &game_starter::JumpButton);
  r.field("CrouchButton", &game_starter::CrouchButton);
  r.field("TutorialMian", &game_starter::TutorialMian);
  r.field("chosen_environment", &game_starter::chosen_environment);

  r.method("start_the_game", &game_starter::start_the_game);
  r.method("RespawPlayer", &game_starter::RespawPlayer);
  r.method("CompanionDiedTdm", &game_starter::CompanionDiedTdm);
  // RespawPlayer schedules this method by its name, so the two strings have to stay equal.
  r.method("OnCanvas", &game_starter::OnCanvas);
  r.method("WeaponSitched", &game_starter::WeaponSitched);
  r.method("Show_Banner", &game_starter::Show_Banner);
  r.method("Hide_Banner", &game_starter::Hide_Banner);
  r.method("show_ad_without_date_checker", &game_starter::show_ad_without_date_checker);
  r.method("show_ad_with_date_checker", &game_starter::show_ad_with_date_checker);
}
