#pragma once
// The house banner: a strip showing one promoted game (icon and name), another every 6 s
// of game time (it stands still while the mission is frozen). It answers the ad layer's
// house-banner request and never promotes this game itself.
#include <cstdint>
#include <string>

#include "ads/house_content.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/random.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class Get_Data_From_Server;

class custom_banner_timer : public engine::Behaviour {
 public:
  static constexpr float kRotationSeconds = 6.0f;

  bool CanShowCustomBanner = true;
  engine::ObjectRef banner_obj;
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> game_name;
  int rand = 0;
  engine::Ref<Get_Data_From_Server> server_script;
  bool Called = false;
  ads::HouseGames games;  // game_images, game_names, games_links

  void awake() override;
  void on_enable() override;
  void start() override;
  void update() override;
  void on_disable() override;

  void on_btn_banner();
  void close_btn_banner();
  void disable_all();
  void open_link();
  // Every stop path: the rotation ends and the strip hides.
  void stop();

  static void reflect(engine::Reflect<custom_banner_timer>& r);

 private:
  void load_campaign();
  void rotate();
  void lay_server_slots();
  uint64_t token_ = 0;
  bool server_laid_ = false;
  std::string own_page_;  // this game's store page, never promoted  // the downloaded slots are in `games`
  float next_in_ = 0;
  engine::Random random_{0xba22e2};
};
