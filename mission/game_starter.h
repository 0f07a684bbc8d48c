#pragma once
// Opens a mission: picks one of the map's environments at random, places the player,
// asks the spawner for the first enemies and freezes the scene behind the start panel
// until the player presses start. Runs the respawn after each player death and, in team
// deathmatch, replaces companions that die and counts their deaths.
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/object_template.h"
#include "engine/routine.h"
#include "mission/level_records.h"

enum class BANNERTYPE;
enum class INTERSTITIALTYPE;
namespace fps {
class PlayerAvatar;
}
class EnemyWaveSystem;
class GameManager;
class MissionHud;

class game_starter : public engine::Behaviour {
 public:
  std::vector<engine::ObjectRef> Environments;
  std::vector<Env> EnvironmentsSPawningpoints;

  // The chosen environment's lists (copied at activation); the spawner reads them.
  std::vector<engine::ObjectRef> SpawningPoints;
  std::vector<engine::ObjectRef> SniperSpawningPoints;
  std::vector<engine::ObjectRef> SpawningPointsPlayersTdm;
  std::vector<engine::ObjectRef> SpawningPointsEnemyTdm;
  std::vector<engine::ObjectRef> SpawningPointsSniperEnemyTdm;
  std::vector<engine::ObjectRef> ExploisionBarrelSpawningPoints;
  bool SnipersAllowed = false;

  engine::Ref<EnemyWaveSystem> WaveSystem;
  engine::Ref<MissionHud> ingameguiScript;
  engine::ObjectRef ads_obj;
  engine::ObjectRef start_panel;
  bool once_called = false;
  engine::ObjectRef Player;
  engine::ObjectRef FpsPlayer;
  engine::ObjectTemplate PlayersTdm;  // team deathmatch companion
  engine::ObjectRef LoadOutPanel;
  engine::ObjectRef HudNavigationCanvas;
  std::vector<engine::ObjectRef> OnTdmMode;
  std::vector<engine::ObjectRef> OffOnTdmMode;
  engine::ObjectRef ZoomTut;
  engine::ObjectRef JoyStick, WeaponSwitchButton, PauseButton, ZoomButton, JumpButton, CrouchButton, TutorialMian;

  // Index of the environment chosen at activation (-1 before).
  int chosen_environment = -1;

  void start_the_game();
  engine::Routine RespawPlayer();
  void CompanionDiedTdm();
  void OnCanvas();
  void WeaponSitched();
  void Show_Banner(BANNERTYPE type);
  void Hide_Banner();
  void show_ad_without_date_checker(INTERSTITIALTYPE type);
  void show_ad_with_date_checker(INTERSTITIALTYPE type);

  void awake() override;
  void on_enable() override;
  void start() override;

  static void reflect(engine::Reflect<game_starter>& r);

 private:
  // A companion from the PlayersTdm template at the point's position and heading, its
  // death connected back here; null without a template.
  engine::GameObject* spawn_companion(engine::GameObject& point);
  // Puts Player at the point; with `turn`, also at its heading, and the view with it.
  void place_player(engine::GameObject& point, bool turn);
  // GameManager on the HUD's object (or the scene's first one).
  GameManager* manager() const;
  fps::PlayerAvatar* avatar() const;
};
