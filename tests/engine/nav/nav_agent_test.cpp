#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/nav_agent.h"
#include "tests/engine/nav/nav_scene.h"

using engine::Vec3;
using engine::World;
using namespace engine::nav;

namespace {

class Agents : public ::testing::Test {
 protected:
  Agents() {
    world.scenes().add("arena", [](World& w) { test::walled_floor(w); });
    world.load_scene("arena");
  }
  NavAgent& agent(Vec3 pos, const char* name = "Soldier") {
    auto& o = world.create_object(name);
    o.transform().set_position(pos);
    return o.add<NavAgent>();
  }
  // Steps until the agent has stopped near its destination; returns the frames taken.
  int walk(NavAgent& a, int max_frames) {
    for (int i = 1; i <= max_frames; ++i) {
      world.step();
      Vec3 p = a.transform().position();
      // Mesh edges may cut a corner by up to the contour simplification error.
      float dx = std::max(std::abs(p.x) - 6.0f, 0.0f), dz = std::max(std::abs(p.z) - 0.5f, 0.0f);
      if (std::sqrt(dx * dx + dz * dz) < a.radius() - 0.33f) wall_touched = true;
      if (!a.has_path() && !a.path_pending() && glm::length(a.velocity()) < 0.05f) return i;
    }
    return -1;
  }
  World world;
  NavWorld& nav = world.service<NavWorld>();
  bool wall_touched = false;
};

TEST_F(Agents, WalksAroundTheWallToItsDestination) {
  NavAgent& a = agent({0, 0, -8});
  ASSERT_TRUE(a.is_on_nav_mesh());
  EXPECT_FALSE(a.set_destination({NAN, 0, 8}));
  ASSERT_TRUE(a.set_destination({0, 0, 8}));
  EXPECT_TRUE(a.path_pending() || a.has_path());
  world.step();
  EXPECT_TRUE(a.has_path());
  float first = a.remaining_distance();
  EXPECT_GT(first, 20.0f);  // the way round, not the 16 m straight line
  EXPECT_GT(glm::length(a.velocity()), 0.0f);

  int frames = walk(a, 60 * 20);
  ASSERT_GT(frames, 0) << "never arrived";
  EXPECT_FALSE(wall_touched);
  Vec3 p = a.transform().position();
  EXPECT_NEAR(p.x, 0.0f, 0.15f);
  EXPECT_NEAR(p.z, 8.0f, 0.15f);
  EXPECT_NEAR(p.y, 0.0f, 0.25f);  // kept on the mesh
  EXPECT_LT(a.remaining_distance(), 0.15f);
  // At 3.5 m/s the detour of about 20 m takes six seconds or a little more.
  EXPECT_GT(frames, 60 * 5);
  // It turned to face where it walked, and stands still now.
  EXPECT_GT(glm::dot(a.transform().forward(), Vec3(0, 0, 1)), -0.2f);
}

TEST_F(Agents, AgentOffTheMeshReportsItAndStaysPut) {
  NavAgent& a = agent({0, 0, 60});
  EXPECT_FALSE(a.is_on_nav_mesh());
  EXPECT_FALSE(a.set_destination({0, 0, 8}));
  for (int i = 0; i < 30; ++i) world.step();
  EXPECT_EQ(a.transform().position(), Vec3(0, 0, 60));
  EXPECT_FALSE(a.has_path());
  EXPECT_EQ(a.velocity(), Vec3(0.0f));

  // Above the wall, whose top is too narrow to stand on, and too high over the floor.
  NavAgent& above = agent({0, 4.5f, 0}, "AboveTheWall");
  EXPECT_FALSE(above.is_on_nav_mesh());
}

TEST_F(Agents, StoppingDistanceIsStoppedAndSpeed) {
  NavAgent& a = agent({-10, 0, -10});
  a.set_stopping_distance(2.0f);
  ASSERT_TRUE(a.set_destination({-10, 0, 5}));
  ASSERT_GT(walk(a, 60 * 10), 0);
  EXPECT_NEAR(a.transform().position().z, 3.0f, 0.4f);  // stopped about 2 m short

  NavAgent& b = agent({10, 0, -10}, "Stopped");
  ASSERT_TRUE(b.set_destination({10, 0, 10}));
  for (int i = 0; i < 30; ++i) world.step();
  float z = b.transform().position().z;
  EXPECT_GT(z, -10.0f);
  b.set_stopped(true);
  for (int i = 0; i < 60; ++i) world.step();
  float braked = b.transform().position().z;
  for (int i = 0; i < 30; ++i) world.step();
  EXPECT_NEAR(b.transform().position().z, braked, 1e-3f);  // halted
  EXPECT_TRUE(b.has_path());                                // and kept its path
  b.set_stopped(false);
  b.set_speed(7.0f);
  for (int i = 0; i < 60; ++i) world.step();
  EXPECT_GT(b.transform().position().z, braked + 3.0f);
}

TEST_F(Agents, DisableWarpAndOutsideMovesReplaceTheAgent) {
  NavAgent& a = agent({-10, 0.6f, -10});  // hovering a little: snapped down onto the floor
  ASSERT_TRUE(a.is_on_nav_mesh());
  EXPECT_NEAR(a.transform().position().y, 0.0f, 0.11f);

  a.set_enabled(false);
  EXPECT_FALSE(a.is_on_nav_mesh());
  a.transform().set_position({5, 0, 5});
  a.set_enabled(true);
  ASSERT_TRUE(a.is_on_nav_mesh());
  EXPECT_NEAR(a.transform().position().x, 5.0f, 0.05f);

  EXPECT_TRUE(a.warp({8, 0, -8}));
  EXPECT_NEAR(a.transform().position().z, -8.0f, 0.05f);
  EXPECT_FALSE(a.warp({0, 0, 80}));  // nowhere to go: it leaves the mesh
  EXPECT_FALSE(a.is_on_nav_mesh());

  NavAgent& b = agent({-5, 0, -5}, "Pushed");
  ASSERT_TRUE(b.set_destination({-5, 0, -12}));
  world.step();
  b.transform().set_position({10, 0, 10});  // a teleport by other code
  world.step();
  EXPECT_LT(glm::length(b.transform().position() - Vec3(10, 0, 10)), 0.3f);
  EXPECT_TRUE(b.has_path() || b.path_pending());  // still heading for its goal
}

TEST_F(Agents, PausedTimeHoldsAgents) {
  NavAgent& a = agent({-10, 0, -10});
  ASSERT_TRUE(a.set_destination({-10, 0, 10}));
  world.set_time_scale(0.0f);
  for (int i = 0; i < 30; ++i) world.step();
  EXPECT_EQ(a.transform().position().z, -10.0f);
}

TEST_F(Agents, AgentsInTheSceneArePlacedOnTheMeshBuiltAtActivation) {
  World w;
  NavAgent* placed = nullptr;
  w.scenes().add("s", [&](World& sw) {
    test::walled_floor(sw);
    auto& o = sw.create_object("Early");
    o.transform().set_position({3, 0, 3});
    placed = &o.add<NavAgent>();
  });
  ASSERT_TRUE(w.load_scene("s"));
  ASSERT_NE(placed, nullptr);
  EXPECT_TRUE(placed->is_on_nav_mesh());
  EXPECT_TRUE(w.service<NavWorld>().has_mesh());
}

// Loading a scene again with other geometry: the new scene's agents stand where the new
// mesh is, never where the old one was (here a pillar of the old scene stood at the
// agent's spot, and the old mesh's nearest point lies beside it).
TEST_F(Agents, AReloadedSceneDoesNotPlaceAgentsOnTheOldMesh) {
  World w;
  int load = 0;
  NavAgent* agent = nullptr;
  w.scenes().add("s", [&](World& sw) {
    test::solid_box(sw, "Floor", {0, -0.5f, 0}, {30, 1, 30});
    if (load++ == 0) test::solid_box(sw, "Pillar", {5, 1, 5}, {0.8f, 2, 0.8f});
    auto& o = sw.create_object("Soldier");
    o.transform().set_position({5, 0, 5});
    agent = &o.add<NavAgent>();
  });
  ASSERT_TRUE(w.load_scene("s"));
  ASSERT_TRUE(w.load_scene("s"));
  w.step();
  ASSERT_TRUE(agent->is_on_nav_mesh());
  EXPECT_LT(glm::length(agent->transform().position() - Vec3(5, 0, 5)), 0.15f);
}

TEST_F(Agents, ManyAgentsReachTheirGoalsWithoutStacking) {
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 8; ++i) {
    NavAgent& a = agent({-12.0f + 3.0f * i, 0, -10});
    ASSERT_TRUE(a.set_destination({-12.0f + 3.0f * (7 - i), 0, 10}));  // crossing paths
    agents.push_back(&a);
  }
  for (int f = 0; f < 60 * 25; ++f) world.step();
  for (int i = 0; i < 8; ++i) {
    Vec3 p = agents[i]->transform().position();
    EXPECT_LT(glm::length(p - Vec3(-12.0f + 3.0f * (7 - i), 0, 10)), 0.6f) << i;
    for (int j = 0; j < i; ++j)
      EXPECT_GT(glm::length(p - agents[j]->transform().position()), 0.8f);  // radii 0.5 each
  }
}

}  // namespace

TEST_F(Agents, AnAgentStandingStillLeavesItsTransformAlone) {
  NavAgent& a = agent({-10, 0, -10});
  engine::GameObject& child = world.create_object("Model", &a.game_object());
  ASSERT_TRUE(a.set_destination({-10, 0, -4}));
  ASSERT_GT(walk(a, 60 * 10), 0);
  for (int i = 0; i < 60; ++i) world.step();  // braked to a standstill
  const uint32_t version = child.transform().version();
  for (int i = 0; i < 30; ++i) world.step();
  EXPECT_EQ(child.transform().version(), version);  // nothing below it was marked for a refresh
}
