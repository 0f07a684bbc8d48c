#pragma once
// A headless world at 60 frames a second for interface motion, with helpers to make an
// element (an interface one with a RectTransform, or a plain object) and to run frames.
#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/reflect.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "mission/game_manager1.h"
#include "mission/mission_hud.h"

namespace test {

// The house ads' shared flag, registered under its name the way the ad layer will.
inline bool house_interstitial = false;

class MotionTest : public ::testing::Test {
 protected:
  MotionTest() : world(std::make_unique<engine::FixedStepClock>(1.0 / 60.0)) {
    engine::Log::set_stderr(false);
    GameManager1::isSoundMute = false;
    MissionHud::IsGiftShown = false;
    house_interstitial = false;
  }
  ~MotionTest() override {
    house_interstitial = false;
    MissionHud::IsGiftShown = false;
    GameManager1::isSoundMute = false;
  }
  static void register_house_interstitial() {
    engine::StaticFields::instance().add("Custom_Interstitial.custom_ins_started", &house_interstitial);
  }

  // An element placed at `at`: on a RectTransform (anchored position) or a plain transform.
  engine::GameObject& element(const char* name, engine::Vec3 at, bool rect = true, engine::GameObject* parent = nullptr) {
    engine::GameObject& o = world.create_object(name, parent);
    if (rect)
      o.add<engine::ui::RectTransform>().anchored_position = {at.x, at.y};
    else
      o.transform().set_local_position(at);
    return o;
  }
  static engine::Vec3 position_of(const engine::GameObject& o) {
    if (const auto* r = o.get<engine::ui::RectTransform>()) return {r->anchored_position.x, r->anchored_position.y, 0};
    return o.transform().local_position();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step();
  }
  // Frames until `done` holds, at most `limit`; the number run, or limit + 1 when it never held.
  template <class F>
  int frames_until(F done, int limit) {
    for (int i = 1; i <= limit; ++i) {
      world.step();
      if (done()) return i;
    }
    return limit + 1;
  }

  engine::World world;
};

}  // namespace test
