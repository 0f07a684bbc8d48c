#pragma once
// Where a hit came from: an arc on a ring around the screen's centre, turned toward the
// shooter (up = ahead, right = to the right, down = behind) and fading over `duration`
// seconds of game time. The arc follows the view while it fades, so turning toward it
// brings it to the top. A few arcs from a pool show hits from several sides at once; a
// new hit takes the one closest to its end.
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

class DamageDirection : public engine::Behaviour {
 public:
  engine::ObjectRef view;              // the player's camera: whose heading "ahead" is
  std::vector<engine::ObjectRef> arcs; // interface elements turned about z, each with an Image
  float duration = 1.4f;
  engine::Color color{0.9f, 0.08f, 0.05f, 0.9f};

  // The hook of the player's avatar: a hit from `from` (world space).
  void show_hit(engine::Vec3 from);
  // Degrees clockwise from ahead, on the ground plane, of `from` as seen from a view at
  // `eye` facing `forward`; 180 straight behind.
  static float bearing(engine::Vec3 eye, engine::Vec3 forward, engine::Vec3 from);

  int shown() const;
  void update() override;
  void on_disable() override;
  static void reflect(engine::Reflect<DamageDirection>& r);

 private:
  struct Hit {
    engine::Vec3 from{0.0f};
    float left = 0;  // seconds
  };
  void place(size_t i);
  std::vector<Hit> hits_;
};
