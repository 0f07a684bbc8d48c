// An object's transform through get and set, in world and local space.
#include "tests/engine/console/console_fixture.h"

namespace {

using console_test::ConsoleFixture;
using console_test::expect_near;
using engine::Vec3;

class TransformTest : public ConsoleFixture {
 protected:
  // A parent moved, turned a quarter to the right and doubled, and a bare child in front
  // of it: the child carries no behaviour, its transform is still reachable.
  engine::GameObject& parent = make("Squad");
  engine::GameObject& child = world.create_object("Leader", &parent);

  TransformTest() {
    run("set /Squad Transform.position (1, 2, 3)");
    run("set /Squad Transform.euler_angles (0, 90, 0)");
    run("set /Squad Transform.local_scale (2, 2, 2)");
    run("set /Squad/Leader Transform.local_position (0, 0, 1)");
  }
};

TEST_F(TransformTest, PositionsInWorldAndLocalSpace) {
  expect_near(child.transform().position(), Vec3(3, 2, 3));  // forward turned to the right, doubled
  expect_near(vec_of(run("get /Squad/Leader Transform.position")), Vec3(3, 2, 3));
  EXPECT_EQ(run("get /Squad/Leader Transform.local_position"), "(0, 0, 1)\n");

  // A world position is stored as the local one that puts the object there.
  run("set /Squad/Leader Transform.position (1, 2, 5)");
  expect_near(child.transform().local_position(), Vec3(-1, 0, 0));
  expect_near(vec_of(run("get /Squad/Leader Transform.local_position")), Vec3(-1, 0, 0));
  expect_near(vec_of(run("get /Squad/Leader Transform.position")), Vec3(1, 2, 5));
}

TEST_F(TransformTest, RotationsAreEulerDegreesReadBackInRange) {
  EXPECT_EQ(run("get /Squad Transform.euler_angles"), "(0, 90, 0)\n");
  run("set /Squad/Leader Transform.local_euler_angles (10, 20, 30)");
  EXPECT_EQ(run("get /Squad/Leader Transform.local_euler_angles"), "(10, 20, 30)\n");

  run("set /Squad/Leader Transform.local_euler_angles (0, 20, 0)");
  EXPECT_EQ(run("get /Squad/Leader Transform.euler_angles"), "(0, 110, 0)\n");

  // Negative and wrapped angles come back in [0, 360).
  run("set /Squad/Leader Transform.local_euler_angles (-90, 0, 0)");
  EXPECT_EQ(run("get /Squad/Leader Transform.local_euler_angles"), "(270, 0, 0)\n");
  run("set /Squad/Leader Transform.local_euler_angles (0, 720, 0)");
  EXPECT_EQ(run("get /Squad/Leader Transform.local_euler_angles"), "(0, 0, 0)\n");

  // A world rotation is stored relative to the parent's.
  run("set /Squad/Leader Transform.euler_angles (0, 0, 0)");
  EXPECT_EQ(run("get /Squad/Leader Transform.local_euler_angles"), "(0, 270, 0)\n");
  expect_near(child.transform().forward(), Vec3(0, 0, 1));
}

TEST_F(TransformTest, ScaleIsSetLocallyAndReadInTheWorld) {
  run("set /Squad/Leader Transform.local_scale (1.5, 1, 0.5)");
  EXPECT_EQ(run("get /Squad/Leader Transform.local_scale"), "(1.5, 1, 0.5)\n");
  expect_near(vec_of(run("get /Squad/Leader Transform.lossy_scale")), Vec3(3, 2, 1));
  EXPECT_EQ(child.transform().local_scale(), Vec3(1.5f, 1, 0.5f));
}

TEST_F(TransformTest, BadTransformRequestsAreRefusedAndChangeNothing) {
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"set /Squad/Leader Transform.lossy_scale (1, 1, 1)",
       "error: Transform.lossy_scale can only be read (set Transform.local_scale instead)\n"},
      {"set /Squad/Leader Transform.position 3", "error: Transform.position is vector; cannot set it to int 3\n"},
      {"set /Squad/Leader Transform.position (1, 0, 0, 1)",
       "error: Transform.position is vector; cannot set it to colour (1, 0, 0, 1)\n"},
      {"set /Squad/Leader Transform.position (1, 2)",
       "error: malformed vector '(1, 2)' (expected (x, y, z), or (r, g, b, a) for a colour)\n"},
      {"get /Squad/Leader Transform.rotation",
       "error: Transform has no field 'rotation' (position, local_position, euler_angles, local_euler_angles, "
       "local_scale, lossy_scale)\n"},
      {"call /Squad/Leader Transform.position",
       "error: Transform has no methods; get and set its fields: position, local_position, euler_angles, "
       "local_euler_angles, local_scale, lossy_scale\n"},
      {"get /Squad/Nobody Transform.position", "error: no object at /Squad/Nobody\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(fail(c.line), c.message) << c.line;
  EXPECT_EQ(child.transform().local_position(), Vec3(0, 0, 1));
  EXPECT_EQ(child.transform().local_scale(), Vec3(1));
}

}  // namespace
