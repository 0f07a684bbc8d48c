#pragma once
// The house interstitial: a full-screen picture of a promoted game over the screen, with a
// button to its store page, a close button and a countdown ring. Closing it gives the
// screen back its banner policy (in a mission, that of the first open panel).
#include <array>
#include <cstdint>
#include <string>

#include "ads/house_content.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/random.h"

namespace engine::ui {
class RawImage;
}
class Get_Data_From_Server;

class Custom_Interstitial : public engine::Behaviour {
 public:
  static bool custom_ins_started;

  engine::Ref<engine::ui::RawImage> inst_bg;
  ads::HousePictures pictures;  // inst_images and links, slots 1..5
  engine::ObjectRef TimerImageObj;
  engine::ObjectRef LevelStartPanel, PausePanel, VictoryPanel, FailPanel, SettingsPanel, RateUsPanel;
  bool IsInGame = false;
  std::string SelectedLink;
  engine::Ref<Get_Data_From_Server> server_obj;
  engine::ObjectRef ads_obj;

  void awake() override;
  void on_enable() override;
  void start() override;
  void on_disable() override;

  void Show_Custom_Interstitial();
  void open_game();
  void UI_Close_btn();
  void open_privacy();
  void close_btn();
  void ShowBannerRespectively();
  void Hide_Banner();
  void Show_Banner(int banner_type);

  static void reflect(engine::Reflect<Custom_Interstitial>& r);

 private:
  bool reachable();
  uint64_t token_ = 0;
  engine::Random random_{0x1a57};
};
