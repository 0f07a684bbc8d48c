#pragma once
// The house icon ad: one promoted game's icon and name, another every 2 s of game time.
// Offline it takes itself off the screen.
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

class native_icon_ad : public engine::Behaviour {
 public:
  static constexpr float kRotationSeconds = 2.0f;

  bool server_games_off = false;
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> game_name;
  int rand = 0;
  engine::Ref<Get_Data_From_Server> server_script;
  ads::HouseGames games;

  void on_enable() override;
  void start() override;
  void update() override;
  void on_disable() override;
  void open_link();
  void open_sponsored_link();
  bool rotating() const { return rotating_; }

  static void reflect(engine::Reflect<native_icon_ad>& r);

 private:
  void rotate();
  bool rotating_ = false;
  std::string own_page_;
  float next_in_ = 0;
  engine::Random random_{0x1c0};
};
