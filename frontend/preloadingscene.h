#pragma once
// The boot scene: testing mode or not, the consent question (asked once, its answer
// stored as "PlayerConsent"), the first-run defaults, the ad layer's start and the main
// menu loaded in the background, let in once the timed bar of the loading panel is full.
#include <functional>
#include <memory>
#include <string>

#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine {
class GameObject;
class SceneLoad;
}

class preloadingscene : public engine::Behaviour {
 public:
  bool can_show_direct_rate_us = false;
  static bool ignore_country;
  bool can_ignour_country = false;
  bool doNotIncreaseCoins = false;
  bool doNotAlterDateChecker = false;
  engine::ObjectRef ads_obj;  // found by its tag "ads_obj" when not configured
  engine::ObjectRef loading_panel;
  engine::ObjectRef dialog;
  int default_coins = 10;
  std::string next_scene = "main_menu";
  std::shared_ptr<engine::SceneLoad> asyncOperation;
  // Starts the ad layer on the service object once the answer is known (the scene
  // connects the ad network's start, which reads the stored answer).
  std::function<void(engine::GameObject& service_object)> start_ad_layer;

  void awake() override;
  void start() override;

  void consent_taken();
  void yes_consent(int temp);
  void MakeTestingModeEnable();
  void start_loading();
  void now_start();

  // The stored answer: 1 consented, 0 declined, -1 not asked yet. The ad layer reads it
  // from the store when `start_ad_layer` runs, before the ad network starts.
  static int stored_consent();
  int consent_answer() const { return stored_consent(); }
  bool consent_known() const { return consent_known_; }

  static void reflect(engine::Reflect<preloadingscene>& r);

 private:
  void testing_mode();

  bool started_ = false;        // the boot sequence ran (testing mode is fixed from then on)
  bool consent_known_ = false;  // consent_taken ran: once per boot scene
  bool release_asked_ = false;  // the bar filled before the load began
};
