#pragma once
// A small scene for console tests: a few objects, one inactive, and a behaviour with a
// field and a method of every console type.
#include <string>
#include <vector>

#include "engine/world.h"

namespace testbed {

class Gadget : public engine::Behaviour {
 public:
  int count = 0;
  float speed = 1.5f;
  bool armed = false;
  std::string label = "crate";
  engine::Vec3 offset{0, 1, 0};
  engine::Color tint{1, 0, 0, 1};
  engine::ObjectRef target;
  engine::Ref<Gadget> partner;
  std::vector<int> levels{1, 2, 3};
  std::vector<std::string> heard;

  static int total;
  static float gravity;

  void Reset() { count = 0; }
  void Add(int n) { count += n; }
  float Scale(float f) { return speed * f; }
  void Arm(bool on) { armed = on; }
  void Rename(const std::string& s) { label = s; }
  void Aim(engine::ObjectRef o) { target = o; }
  int Count() const { return count; }
  void Place(int n, float f) {
    count = n;
    speed = f;
  }
  void Hit(int damage) { heard.push_back("hit " + std::to_string(damage)); total += damage; }

  static void reflect(engine::Reflect<Gadget>& r);
};

void build_console_test_scene(engine::World& world);
void register_testbed_scenes(engine::SceneRegistry& registry);

}  // namespace testbed
