#pragma once
// A headless world with a console on a string stream, and a small behaviour with one
// field and one method of each kind the console tests touch.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/console/console.h"
#include "engine/console/object_path.h"
#include "engine/console/value_parser.h"
#include "engine/game_object.h"
#include "engine/reflect.h"
#include "engine/world.h"

namespace console_test {

class Probe : public engine::Behaviour {
 public:
  int id = 0;
  engine::Vec3 offset{0.0f};
  engine::Color tint = engine::Color::white();
  std::vector<engine::Color> palette;
  engine::ObjectRef target;
  engine::Color last_paint = engine::Color::clear();

  void Paint(engine::Color c) { last_paint = c; }
  static void reflect(engine::Reflect<Probe>& r) {
    r.name("Probe");
    r.field("id", &Probe::id)
        .field("offset", &Probe::offset)
        .field("tint", &Probe::tint)
        .field("palette", &Probe::palette)
        .field("target", &Probe::target);
    r.method("Paint", &Probe::Paint);
  }
};

class ConsoleFixture : public ::testing::Test {
 protected:
  engine::World world;
  std::ostringstream out;
  engine::console::Console console{world, out};

  ConsoleFixture() { engine::register_class<Probe>(); }

  engine::GameObject& make(const std::string& name, engine::GameObject* parent = nullptr, int id = 0) {
    engine::GameObject& o = world.create_object(name, parent);
    o.add<Probe>().id = id;
    return o;
  }
  // What a command printed; the command must succeed.
  std::string run(const std::string& line) {
    out.str("");
    EXPECT_TRUE(console.execute(line)) << line << "\n" << out.str();
    return out.str();
  }
  // What a command printed; the command must fail.
  std::string fail(const std::string& line) {
    out.str("");
    EXPECT_FALSE(console.execute(line)) << line << "\n" << out.str();
    return out.str();
  }
  // A printed value read back through the console's own parser.
  engine::Value value_of(const std::string& printed) {
    std::string text = printed;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    engine::Value v;
    std::string error;
    EXPECT_TRUE(engine::console::parse_console_value(world, text, v, error)) << text << ": " << error;
    return v;
  }
  engine::Vec3 vec_of(const std::string& printed) {
    auto v = value_of(printed).as_vec3();
    EXPECT_TRUE(v.has_value()) << printed;
    return v.value_or(engine::Vec3(NAN));
  }
};

inline void expect_near(const engine::Vec3& a, const engine::Vec3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance) << "x";
  EXPECT_NEAR(a.y, b.y, tolerance) << "y";
  EXPECT_NEAR(a.z, b.z, tolerance) << "z";
}

}  // namespace console_test
