#pragma once
// A rewarded-video button: its flags pick the reward (doubled mission coins, coins on a
// panel, a level, progress toward a weapon, a medic kit, an air strike, a free spin; the
// revive and ammo kinds exist but grant nothing). It shows itself only while a video is
// ready, registers as the reward's receiver only once its show started, and is paid at
// most once, only by a completed rewarded show.
#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine::ui {
class Text;
}
class AdManager;

class reward_video_interface : public engine::Behaviour {
 public:
  bool is_double_coins = false;
  bool is_any_panel_to_enable = false;
  bool random_coins_or_not = false;
  int how_much_coins_to_give = 10;
  int random_range_start = 0;
  int random_range_end = 10;
  engine::Ref<engine::ui::Text> coins_text;
  engine::ObjectRef panel_to_enable_for_reward;
  bool IsUnlockLevels = false;
  engine::ObjectRef LevelSelection;
  bool IsUnlockCarsOrWeapons = false;
  int num = 0;
  int HowManyAds = 1;
  engine::Ref<engine::ui::Text> NumberText;
  bool IsGetAmmoButton = false;
  engine::ObjectRef PanelToOffAfterAd_GetAmmo;
  bool revive_functionality = false;
  bool IsRevivePanel = false;
  bool ifMedicKit = false;
  bool IfAirstrike = false;
  bool FreeSpin = false;
  engine::ObjectRef RewardSpin;
  engine::ObjectRef Ads_Obj;
  // Shown instead of hiding the button while no video is ready ("NO VIDEO RIGHT NOW").
  engine::ObjectRef NoVideoHint;
  // The levels there are; 0 reads the count from the level table in assets/.
  int LevelCount = 0;

  void awake() override;
  void on_enable() override;
  void start() override;
  void update() override;
  void on_disable() override;
  void on_destroy() override;

  void double_coins_pressed();
  void VideoAdCompleted();
  void OnMe();
  void OffMe();
  void panel_close_button();
  void Weaponpanel_close_button();
  void OffPanelIfAdGetAmmoNotAvailable();
  // The activation routine, run again by the repeating re-check.
  void check_video();

  bool showing() const { return shown_; }
  bool rechecking() const { return recheck_; }

  static void reflect(engine::Reflect<reward_video_interface>& r);

 private:
  AdManager* manager();
  bool ready();
  void start_recheck();
  void release_receiver();
  void set_children(bool active);
  int level_count();
  static bool weapon_exists(int n);

  bool shown_ = true;
  bool recheck_ = false;
  float recheck_left_ = 0;
};
