#pragma once
// Keeps the firing range stocked: a soldier shot down on one of the range's posts stands
// again a few seconds after its body was removed, and the readout shows the current
// weapon and its ammunition.
#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine::ui {
class Text;
}
namespace fps {
class WeaponRack;
}

namespace scenes {

class RangeMaster : public engine::Behaviour {
 public:
  struct Post {
    engine::Vec3 position{0.0f};
    float yaw = 0;
    bool companion = false;
    int anim_state = 0;  // the stance shown: 0 at ease, 3 aiming down the range
    engine::ObjectRef soldier;
    float empty_since = -1;
  };

  std::vector<Post> posts;
  std::function<engine::GameObject&(const Post&)> make_soldier;
  float restock_delay = 3;
  engine::Ref<fps::WeaponRack> rack;
  engine::Ref<engine::ui::Text> readout;

  void restock();
  void update() override;

  static void reflect(engine::Reflect<RangeMaster>& r);

 private:
  int shown_slot_ = -2, shown_clip_ = -1, shown_ammo_ = -1;
  bool shown_reloading_ = false;
};

}  // namespace scenes
