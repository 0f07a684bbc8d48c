#pragma once
// The HUD's small radar: the soldiers around the player as dots on a disc, turned with the
// view so that up is where the player looks; enemies red, the player's side blue. Dots
// come from a pool built with the disc, so nothing is allocated per frame; soldiers beyond
// `range` or past the pool are not drawn.
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace fps {
class PlayerAvatar;
class SoldierRoster;
}  // namespace fps

class RadarScope : public engine::Behaviour {
 public:
  engine::Ref<fps::PlayerAvatar> avatar;
  engine::Ref<fps::SoldierRoster> roster;  // the scene's roster when left empty
  std::vector<engine::ObjectRef> dots;     // interface elements (RectTransform + Image), hidden when unused
  engine::ObjectRef sweep;                 // turns once every `sweep_period` seconds of game time
  float range = 60;                        // metres at the rim
  float radius = 60;                       // canvas units from the centre to the rim
  float sweep_period = 3;
  engine::Color enemy_color{0.95f, 0.3f, 0.22f, 1};
  engine::Color friend_color{0.4f, 0.65f, 1.0f, 1};

  int shown = 0;  // dots on the disc this frame

  void start() override;
  void update() override;

  // Where a soldier at `offset` from the player (world x and z) sits on the disc, for a
  // view facing `forward` (world x and z, any length): x right, y up, in metres.
  static engine::Vec2 to_disc(engine::Vec2 offset, engine::Vec2 forward);

  static void reflect(engine::Reflect<RadarScope>& r);

 private:
  float sweep_angle_ = 0;
};
