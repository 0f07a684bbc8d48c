// The rig's frame allocates nothing once it runs: walking, looking, leaning, aiming.
#include <gtest/gtest.h>

#include "fps/player/input_map.h"
#include "fps/player/player_avatar.h"
#include "fps/player/player_mover.h"
#include "tests/fps/player/player_fixture.h"
#include "tests/support/allocation_counter.h"

namespace {

using engine::input::InputEventType;

// Both tests warm the rig up first and count only afterwards, so growth of buffers in the first
// frames is allowed and growth later is not.
class RigSteadyState : public fps_test::PlayerTest {};

TEST_F(RigSteadyState, DeviceDrivenFramesAllocateNothing) {
  fps::PlayerRig rig = rig_on_floor();
  // These inputs are never released, so they stay in force through the counted frames.
  input.inject_key("w", true);
  input.inject_key("q", true);
  input.inject_key("left shift", true);
  input.inject_mouse_button(1, true, {640, 400});
  input.inject_touch(InputEventType::TouchDown, 1, {900, 300});
  frames(120);  // warm up: buffers grow to their working size
  // A rig standing idle could pass with zero allocations, so the busy state is confirmed first.
  ASSERT_TRUE(rig.mover->moving);
  ASSERT_TRUE(rig.avatar->zoomed);
  ASSERT_EQ(rig.input_map->look_finger(), 1);

  const long allocations = test::count_allocations(120, [&](int i) {
    // The finger slides from 900 to 1017 in steps of 3 and jumps back every 40 frames. Injecting
    // the events falls inside the count as well.
    const float x = 900.0f + static_cast<float>(i % 40) * 3.0f;
    input.inject_touch(InputEventType::TouchMove, 1, {x, 300});
    input.inject_mouse_move({640.0f + static_cast<float>(i % 20), 400});
    world.step();
  });
  EXPECT_EQ(allocations, 0);
  EXPECT_TRUE(rig.mover->grounded);
  EXPECT_GT(rig.mover->lean_amount, 0.9f);
}

TEST_F(RigSteadyState, ScriptedFramesAllocateNothing) {
  fps::PlayerRig rig = rig_on_floor();
  fps::InputMap& controls = *rig.input_map;
  controls.scripted = true;
  controls.move_y = 1;
  controls.move_x = 0.5f;
  controls.lean_right_held = true;
  frames(120);

  const long allocations = test::count_allocations(120, [&](int i) {
    // The view keeps turning by 1.5 a frame, while the up and down parts cancel out over each pair
    // of frames.
    controls.look_delta = {1.5f, (i % 2) ? 0.5f : -0.5f};
    world.step();
  });
  EXPECT_EQ(allocations, 0);
}

}  // namespace
