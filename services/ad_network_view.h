#pragma once
// What the ad network draws in a window: a full-screen card for a show (a generated
// picture, "TEST AD", the placement, a countdown and CLOSE) and a banner strip at the
// bottom centre, on a canvas above everything else that survives scene loads.
#include <functional>
#include <string>

#include "engine/handle.h"
#include "services/ad_network_config.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace services {

class AdNetworkView {
 public:
  // `on_close` runs when the player presses CLOSE.
  AdNetworkView(engine::World& world, std::function<void()> on_close);
  ~AdNetworkView();
  AdNetworkView(const AdNetworkView&) = delete;
  AdNetworkView& operator=(const AdNetworkView&) = delete;

  void show_card(const std::string& placement, PlacementKind kind);
  void update_countdown(float remaining, bool close_enabled);
  void hide_card();
  void show_banner(const std::string& placement, bool top);
  void hide_banner();

  engine::GameObject* root() const;

 private:
  void build();
  engine::World& world_;
  std::function<void()> on_close_;
  engine::ObjectRef root_, card_, picture_, placement_text_, countdown_text_, close_button_, banner_, banner_text_;
  int shown_seconds_ = -1;
  bool shown_enabled_ = false;
  bool rewarded_ = false;
};

}  // namespace services
