#pragma once
// The spent case that flies off the bullet row when a round is fired: each time its object
// is shown it moves by `travel`, turns by `spin` and fades out over `duration` seconds of
// game time, then hides itself and waits at its resting place for the next showing.
#include "engine/behaviour.h"
#include "engine/math.h"

class FiredBulletAnim : public engine::Behaviour {
 public:
  // Canvas units on an interface element (x right, y up); local units on other objects.
  engine::Vec3 travel{40.0f, 56.0f, 0.0f};
  float spin = 240.0f;  // degrees, counter-clockwise on screen
  float duration = 0.35f;

  // How far the current flight has gone, 0..1.
  float progress() const;

  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void update() override;

  static void reflect(engine::Reflect<FiredBulletAnim>& r);

 private:
  void place(float t);

  engine::Vec3 rest_position_{0.0f};
  engine::Quat rest_rotation_{1, 0, 0, 0};
  float rest_alpha_ = 1.0f;
  float elapsed_ = 0.0f;
};
