#pragma once
#include <string>

#include "engine/behaviour.h"

#include "frontend/first_run_defaults.h"

namespace engine {
class World;
}
namespace engine::prefs {
class ProfileStore;
}

namespace scenes {

// Starts every run: writes the profile's first-run defaults, puts the shared volumes in
// line with what it wrote, then hands over to the next scene.
class BootSequence : public engine::Behaviour {
 public:
  int coin_seed = 10;                    // "total_coins" on a fresh profile
  bool can_show_direct_rate_us = false;  // first value of "yes_no_rate_us"
  std::string next_scene = "1";
  std::string fallback_scene = "range";  // while next_scene is not registered

  void start() override;

  static void reflect(engine::Reflect<BootSequence>& r);
};

// What every start does first: the profile's first-run defaults, and the shared volumes
// in line with those it wrote (a fresh volume setting and the shared volume must agree
// before any scene plays a sound). The autoplay starts the same way.
void write_start_up_defaults(engine::prefs::ProfileStore& store, const keys::BootSeed& seed = {});

// The first scene of every run.
void build_boot(engine::World& world);

}  // namespace scenes
