// Paths that reach each of several same-named siblings, and paths printed so that they
// read back to the same object.
#include "tests/engine/console/console_fixture.h"

namespace {

using console_test::ConsoleFixture;
using console_test::Probe;

class SiblingPathTest : public ConsoleFixture {
 protected:
  // A wave of three soldiers of one name (the last inactive), each with a head, beside
  // an officer; the squad's rifle team is named with a space.
  engine::GameObject& wave = world.create_object("Wave");
  std::vector<engine::GameObject*> soldiers;

  SiblingPathTest() {
    for (int i = 0; i < 3; ++i) {
      soldiers.push_back(&make("Soldier", &wave, 10 + i));
      make("Head", soldiers.back(), 20 + i);
      if (i == 1) make("Officer", &wave, 99);
    }
    soldiers[2]->set_active(false);
    make("Rifle Team", &wave, 30);
    make("Rifle Team", &wave, 31);
    world.step();
  }
  int id_at(const std::string& path) { return std::stoi(run("get " + path + " Probe.id")); }
};

TEST_F(SiblingPathTest, AnIndexPicksTheNthOfTheName) {
  struct Case {
    const char* path;
    int id;
  } cases[] = {
      {"/Wave/Soldier", 10},          {"/Wave/Soldier[0]", 10},       {"/Wave/Soldier[1]", 11},
      {"/Wave/Soldier[2]", 12},       {"/Wave/Soldier[02]", 12},      {"/Wave/Soldier[1]/Head", 21},
      {"/Wave/Soldier[2]/Head", 22},  {"/Wave/Officer[0]", 99},       {"\"/Wave/Rifle Team[1]\"", 31},
      {"/Wave[0]/Soldier[1]", 11},
  };
  for (const Case& c : cases) EXPECT_EQ(id_at(c.path), c.id) << c.path;
  EXPECT_EQ(run("active /Wave/Soldier[2]"), "0\n");  // inactive objects are reached too
  EXPECT_EQ(run("exists /Wave/Soldier[2]/Head"), "1\n");
  EXPECT_EQ(run("exists /Wave/Soldier[3]"), "0\n");
}

TEST_F(SiblingPathTest, AMissingIndexSaysHowManyThereAre) {
  EXPECT_EQ(fail("get /Wave/Soldier[3] Probe.id"),
            "error: no object at /Wave/Soldier[3] (3 objects are named Soldier there, counted from 0)\n");
  EXPECT_EQ(fail("get /Wave/Officer[1] Probe.id"),
            "error: no object at /Wave/Officer[1] (1 object is named Officer there, counted from 0)\n");
  EXPECT_EQ(fail("get /Wave/Soldier[3]/Head Probe.id"),
            "error: no object at /Wave/Soldier[3]/Head (3 objects are named Soldier there, counted from 0)\n");
  EXPECT_EQ(fail("get /Wave/Medic[0] Probe.id"), "error: no object at /Wave/Medic[0]\n");
  // Not an index: looked up as a name, and not found.
  for (const char* path : {"/Wave/Soldier[-1]", "/Wave/Soldier[x]", "/Wave/Soldier[]", "/Wave/Soldier[1"})
    EXPECT_EQ(fail(std::string("get ") + path + " Probe.id"), std::string("error: no object at ") + path + "\n");
}

TEST_F(SiblingPathTest, PrintedPathsReadBackToTheSameObject) {
  // Every soldier is listed once, each by a path of its own.
  EXPECT_EQ(run("find-type Probe"),
            "/Wave/Officer\n/Wave/Rifle Team\n/Wave/Rifle Team[1]\n/Wave/Soldier\n/Wave/Soldier/Head\n"
            "/Wave/Soldier[1]\n/Wave/Soldier[1]/Head\n");
  EXPECT_EQ(
      run("children /Wave"),
      "/Wave/Soldier\n/Wave/Soldier[1]\n/Wave/Officer\n/Wave/Soldier[2]\n/Wave/Rifle Team\n/Wave/Rifle Team[1]\n");
  for (engine::GameObject* s : soldiers) {
    std::string error;
    EXPECT_EQ(engine::console::find_object(world, engine::object_path(s), error), s) << engine::object_path(s);
  }

  // A reference given by path is that object, and prints as the same path.
  run("set /Wave/Officer Probe.target @/Wave/Soldier[2]/Head");
  EXPECT_EQ(wave.children()[2]->get<Probe>()->target.get(), soldiers[2]->children()[0]);
  EXPECT_EQ(run("get /Wave/Officer Probe.target"), "/Wave/Soldier[2]/Head\n");
  EXPECT_EQ(fail("set /Wave/Officer Probe.target @/Wave/Soldier[5]"),
            "error: no object at /Wave/Soldier[5] (3 objects are named Soldier there, counted from 0)\n");
}

TEST_F(SiblingPathTest, RootsOfOneName) {
  // Two roots named Group, only the second holding Only: an unindexed root still finds
  // the one that has the rest of the path; printed, it carries its index.
  make("Group", nullptr, 1);
  engine::GameObject& second = make("Group", nullptr, 2);
  engine::GameObject& only = make("Only", &second, 3);
  EXPECT_EQ(id_at("/Group/Only"), 3);
  EXPECT_EQ(id_at("/Group"), 1);
  EXPECT_EQ(id_at("/Group[1]"), 2);
  EXPECT_EQ(engine::object_path(&only), "/Group[1]/Only");
  EXPECT_EQ(fail("get /Group[0]/Only Probe.id"), "error: no object at /Group[0]/Only\n");
}

TEST_F(SiblingPathTest, ANameThatLooksIndexedStaysReachable) {
  engine::GameObject& slot = make("Slot[1]", &wave, 40);
  EXPECT_EQ(engine::object_path(&slot), "/Wave/Slot[1][0]");
  EXPECT_EQ(id_at("/Wave/Slot[1][0]"), 40);
  EXPECT_EQ(id_at("/Wave/Slot[1]"), 40);  // no sibling named Slot: the whole segment is the name
}

}  // namespace
