// The firing range answers held controls from its first frames, before any click or tap
// has gone to the view: the on-screen FIRE and SCOPE held by a finger or the mouse, the
// right mouse button and the fire key. A held trigger empties the rifle and held sights
// come up, exactly as in a mission.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "fps/player/input_map.h"
#include "fps/player/player_avatar.h"
#include "fps/weapons/gun_unit.h"
#include "fps/weapons/weapon_rack.h"
#include "scenes/scene_list.h"

namespace {

using engine::Vec2;
using engine::input::Input;
using engine::input::InputEventType;

class RangeControls : public ::testing::Test {
 public:
  void SetUp() override {
    world_.reset();  // one world at a time
    world_ = std::make_unique<engine::World>();
    scenes::register_all(world_->scenes());
    ASSERT_TRUE(world_->load_scene("range"));
    // Past the rifle's ready time after the scene's start-up, with no input at all.
    frames(60);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world_->step();
  }
  Input& input() { return world_->service<Input>(); }
  Vec2 centre_of(const std::string& control) {
    engine::GameObject* o = world_->find_path("/PlayerCanvas/TouchControls/" + control);
    EXPECT_NE(o, nullptr) << control;
    return o ? o->get<engine::ui::RectTransform>()->screen_rect().center() : Vec2(0.0f);
  }
  fps::WeaponRack& rack() { return *world_->find_path("/Player/FpsPlayer/Weapons")->get<fps::WeaponRack>(); }
  fps::InputMap& map() { return *world_->find_path("/Player/FpsPlayer")->get<fps::InputMap>(); }
  fps::PlayerAvatar& avatar() { return *world_->find_path("/Player/FpsPlayer")->get<fps::PlayerAvatar>(); }

  std::unique_ptr<engine::World> world_;
};

TEST_F(RangeControls, HeldFireEmptiesTheRifleBeforeAnyClick) {
  const struct {
    const char* what;
    std::function<void(RangeControls&, bool)> hold;
  } cases[] = {
      {"a finger on FIRE",
       [](RangeControls& t, bool down) {
         t.input().inject_touch(down ? InputEventType::TouchDown : InputEventType::TouchUp, 1, t.centre_of("FireButton"));
       }},
      {"the mouse on FIRE",
       [](RangeControls& t, bool down) {
         const Vec2 at = t.centre_of("FireButton");
         if (down) t.input().inject_mouse_move(at);
         t.input().inject_mouse_button(0, down, at);
       }},
      {"the fire key", [](RangeControls& t, bool down) { t.input().inject_key("left ctrl", down); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    rack().select_weapon(1);  // the assault rifle, ready after its draw
    frames(45);
    fps::GunUnit* rifle = rack().current();
    ASSERT_NE(rifle, nullptr);
    ASSERT_TRUE(rifle->automatic);
    const int before = rifle->bullets_left;
    c.hold(*this, true);
    frames(30);
    EXPECT_TRUE(map().fire_held);
    EXPECT_LE(rifle->bullets_left, before - 3) << "half a second of a held trigger";
    c.hold(*this, false);
    frames(2);
    EXPECT_FALSE(map().fire_held);
  }
}

TEST_F(RangeControls, HeldScopeRaisesTheSightsBeforeAnyClick) {
  const struct {
    const char* what;
    std::function<void(RangeControls&, bool)> hold;
  } cases[] = {
      {"a finger on SCOPE",
       [](RangeControls& t, bool down) {
         t.input().inject_touch(down ? InputEventType::TouchDown : InputEventType::TouchUp, 2, t.centre_of("ZoomButton"));
       }},
      {"the right mouse button",
       [](RangeControls& t, bool down) { t.input().inject_mouse_button(1, down, Vec2(640, 400)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    c.hold(*this, true);
    frames(20);
    EXPECT_TRUE(map().zoom_held);
    EXPECT_TRUE(avatar().zoomed);
    c.hold(*this, false);
    frames(2);
    EXPECT_FALSE(avatar().zoomed);
  }
}

}  // namespace
