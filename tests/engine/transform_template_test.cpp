/*
 * Covers three things that scene building rests on: transform arithmetic through a parent, copies
 * made from a template, and field access by name. A template's builder creates the objects, then
 * its value list is written through the reflected fields, and awake follows. The turret class
 * supplies fields of several kinds for both the template and the reflection tests. Refused
 * operations are observed through a log capture, which must be open before the call.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/world.h"
#include "tests/engine/recorder.h"

using namespace engine;
using test::Journal;
using test::Recorder;

namespace {

// The names given in reflect() are the keys used elsewhere: "Turret.ammo" in a template joins the
// class name and the field name. A field left out there could not be set by name.
class Turret : public Behaviour {
 public:
  int ammo = 10;
  float range = 5.0f;
  Ref<Turret> buddy;
  std::vector<ObjectRef> targets;
  static void reflect(Reflect<Turret>& r) {
    r.name("Turret");
    r.field("ammo", &Turret::ammo).field("range", &Turret::range).field("buddy", &Turret::buddy);
    r.field("targets", &Turret::targets);
  }
};

// Compares by component with a tolerance, because rotations go through floating-point trigonometry
// and rarely land on exact values.
void expect_near(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

}  // namespace

TEST(Transform, LookAtPointsForwardAtTheTargetAndLocalWorldConversionsAgree) {
  World world;
  auto& eye = world.create_object("Eye");
  eye.transform().set_position({0, 0, 0});
  eye.transform().look_at(Vec3(10, 0, 10));
  expect_near(eye.transform().forward(), math::normalized(Vec3(1, 0, 1)));
  expect_near(eye.transform().up(), Vec3(0, 1, 0));

  auto& parent = world.create_object("P");
  parent.transform().set_position({1, 2, 3});
  parent.transform().set_euler_angles({0, 90, 0});
  parent.transform().set_local_scale({2, 2, 2});
  auto& child = world.create_object("C", &parent);
  child.transform().set_local_position({0, 0, 1});
  // The child's (0, 0, 1) is scaled by 2 to (0, 0, 2), turned 90 degrees about y to (2, 0, 0),
  // then moved by (1, 2, 3) to give (3, 2, 3).
  expect_near(child.transform().position(), Vec3(3, 2, 3));
  expect_near(parent.transform().inverse_transform_point(child.transform().position()), Vec3(0, 0, 1));
  expect_near(child.transform().lossy_scale(), Vec3(2, 2, 2));
  child.transform().set_position({0, 0, 0});
  expect_near(child.transform().position(), Vec3(0, 0, 0));
  // A parent turning afterwards carries the child around it.
  parent.transform().set_euler_angles({0, 0, 0});
  // Placing the child at the world origin stored the local position (1.5, -1, -0.5). With the turn
  // removed, that scales to (3, -2, -1), and adding (1, 2, 3) gives (4, 0, 2).
  expect_near(child.transform().position(), Vec3(4, 0, 2));
}

TEST(Transform, ReparentingUnderItsOwnDescendantIsRefused) {
  World world;
  auto& a = world.create_object("A");
  auto& b = world.create_object("B", &a);
  Log::Capture log;
  a.set_parent(&b);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_TRUE(log.contains("its own descendant"));
}

TEST(Template, CopiesGetTheirFieldValuesBeforeAwakeAndUnknownFieldsAreReported) {
  Journal j;  // outlives the world, whose objects write to it when destroyed
  World world;
  auto& anchor = world.create_object("Anchor");
  auto& other = world.create_object("Other");
  auto& buddy = other.add<Turret>();
  ObjectTemplate recipe;
  recipe.name = "Turret";
  recipe.build = [&](World& w) -> GameObject& {
    auto& root = w.create_object("Turret");
    root.add<Turret>();
    auto& barrel = w.create_object("Barrel", &root);
    barrel.add<Turret>();
    barrel.add<Recorder>(j, "barrel");
    return root;
  };
  // Each entry holds an object path below the root, a "Class.field" name and a value. The last one
  // names a field that Turret does not declare, and must be reported without spoiling the others.
  recipe.values = {{"", "Turret.ammo", Value(3)},
                   {"Barrel", "Turret.range", Value(12.5f)},
                   {"", "Turret.buddy", Value(ObjectRef(other))},
                   {"", "Turret.targets", Value(Value::Array{Value(ObjectRef(anchor)), Value()})},
                   {"Barrel", "Turret.missing", Value(1)}};
  Log::Capture log;
  GameObject& copy = world.instantiate(recipe, Vec3(5, 0, 0), math::euler(0, 180, 0), &anchor);
  EXPECT_TRUE(log.contains("cannot set Turret.missing"));
  EXPECT_EQ(copy.parent(), &anchor);
  expect_near(copy.transform().position(), Vec3(5, 0, 0));
  EXPECT_EQ(copy.get<Turret>()->ammo, 3);
  EXPECT_EQ(copy.find("Barrel")->get<Turret>()->range, 12.5f);
  EXPECT_EQ(copy.get<Turret>()->buddy.get(), &buddy);
  ASSERT_EQ(copy.get<Turret>()->targets.size(), 2u);
  EXPECT_EQ(copy.get<Turret>()->targets[0].get(), &anchor);
  // The null array element keeps its slot as an empty reference, so the size stays 2 and the
  // indices match the template.
  EXPECT_FALSE(copy.get<Turret>()->targets[1]);
  // The barrel carries the copy's one recorder, so a single awake and enable show that it was
  // activated once.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"barrel.awake", "barrel.enable"}));
  // Two copies are independent objects.
  GameObject& second = world.instantiate(recipe);
  EXPECT_NE(&second, &copy);
  // Two copies with a root and a barrel turret each make 4, and the one on "Other" makes 5.
  EXPECT_EQ(world.find_all<Turret>().size(), 5u);
}

TEST(Reflection, FieldsReadAndWriteThroughValuesAndStaticFieldsByName) {
  World world;
  auto& t = world.create_object("T").add<Turret>();
  const FieldInfo* ammo = t.class_info().find_field("ammo");
  ASSERT_NE(ammo, nullptr);
  EXPECT_EQ(ammo->type, ValueType::Int);
  EXPECT_TRUE(ammo->set(t, Value(4)));
  // A value of the wrong type is refused and the field keeps its 4, as the next line confirms.
  EXPECT_FALSE(ammo->set(t, Value(std::string("four"))));
  EXPECT_EQ(ammo->get(t), Value(4));
  const FieldInfo* range = t.class_info().find_field("range");
  EXPECT_TRUE(range->set(t, Value(2))) << "an int widens to a float field";
  EXPECT_EQ(t.range, 2.0f);
  EXPECT_EQ(t.class_info().find_field("targets")->element_type, ValueType::Object);

  // Static because the process-wide registry is handed its address; an ordinary local would leave
  // a dangling pointer there after the test.
  static int level = 1;
  StaticFields::instance().add("Test.level", &level);
  const auto* e = StaticFields::instance().find("Test.level");
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->set(Value(7)));
  EXPECT_EQ(level, 7);
  EXPECT_EQ(ClassRegistry::instance().find("Turret"), &t.class_info());
}
