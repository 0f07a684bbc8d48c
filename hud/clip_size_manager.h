#pragma once
// A row of bullet icons showing a clip size, with a fired-bullet animation when the
// number drops.
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"

class clip_size_manager : public engine::Behaviour {
 public:
  std::vector<engine::ObjectRef> bullets;  // entry 0 is never changed
  engine::ObjectRef fired_bullet_anim;
  int last_time_bullets = 0;  // the count of the previous call: only a drop from it throws the case

  void start() override;  // shows game_data's clip size, without a throw
  void set_bullet_active(int numbers);

  static void reflect(engine::Reflect<clip_size_manager>& r);
};
