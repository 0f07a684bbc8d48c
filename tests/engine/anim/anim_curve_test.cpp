/*
 * Checks AnimationCurve from three sides: the values it returns at given times, the key list it
 * keeps, and the one-line text it is parsed from and printed to. The last test sends the same text
 * through a reflected field, as scene data would. Expected values are worked by hand from cubic
 * Hermite interpolation, with each key written as time, value and two slopes.
 */
#include "engine/anim/anim_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/game_object.h"
#include "engine/reflect.h"
#include "engine/world.h"

using engine::anim::AnimationCurve;
using engine::anim::Keyframe;

namespace {

TEST(AnimationCurve, EvaluatesPresetsAndKeysWithEndsClamped) {
  // NaN compares false with everything, so bounds tests alone would let it through to the
  // interpolation; the last row pins the result to the first key's value.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A bump: up to 2 at 0.5 with a flat top, down to 1 at 1 arriving at slope -4.
  const AnimationCurve bump({{0, 0, 0, 0}, {0.5f, 2, 0, 0}, {1, 1, -4, -4}});
  struct Case {
    const char* what;
    const AnimationCurve& curve;
    float t, expected;
  };
  const AnimationCurve linear = AnimationCurve::linear(), smooth = AnimationCurve::ease_in_out(),
                       in = AnimationCurve::ease_in(), out = AnimationCurve::ease_out(), empty,
                       one = AnimationCurve::constant(0.7f);
  // For the smooth curve at 0.25 the sum is 3 * 0.0625 - 2 * 0.015625 = 0.15625. Times outside the
  // keys give the nearest end value, and a curve with no keys gives 0.
  const Case cases[] = {
      {"linear start", linear, 0, 0},       {"linear middle", linear, 0.25f, 0.25f},
      {"linear end", linear, 1, 1},         {"linear before", linear, -3, 0},
      {"linear past", linear, 1.6f, 1},     {"smooth quarter", smooth, 0.25f, 0.15625f},
      {"smooth middle", smooth, 0.5f, 0.5f}, {"smooth past", smooth, 7, 1},
      // ease-in: h01 + h11 * 2 at s = 0.5 is 0.5 - 0.25 = 0.25 (slow start).
      {"ease in middle", in, 0.5f, 0.25f},  {"ease out middle", out, 0.5f, 0.75f},
      {"bump top", bump, 0.5f, 2},          {"bump first half", bump, 0.25f, 1},
      // s = 0.5 of the second segment: 0.5 * 2 + 0.5 * 1 + (-0.125) * 0.5 * -4 = 1.75.
      {"bump second half", bump, 0.75f, 1.75f}, {"bump past", bump, 2, 1},
      {"no keys", empty, 0.5f, 0},          {"one key before", one, -1, 0.7f},
      {"one key after", one, 5, 0.7f},      {"NaN reads as the start", linear, nan, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.evaluate(c.t), c.expected, 1e-5f) << c.what;
}

TEST(AnimationCurve, TangentsAreTheSlopesAtTheKeys) {
  // The segment is two units long on purpose: slopes are per unit of time, so a curve that forgot
  // to scale them by the segment length would start at 1.5 here instead of 3.
  const AnimationCurve c({{0, 0, 3, 3}, {2, 1, -1, -1}});
  // The curve bends within h, which puts the measured start slope off by about 0.002; the
  // tolerance of 0.01 covers that and float rounding.
  const float h = 1e-3f;
  EXPECT_NEAR((c.evaluate(h) - c.evaluate(0)) / h, 3, 1e-2f);
  EXPECT_NEAR((c.evaluate(2) - c.evaluate(2 - h)) / h, -1, 1e-2f);
  // The ends are the key values exactly, so a chase toward them lands on the target.
  EXPECT_EQ(c.evaluate(0), 0.0f);
  EXPECT_EQ(c.evaluate(2), 1.0f);
}

TEST(AnimationCurve, KeysAreSortedAndASecondKeyAtOneTimeReplacesTheFirst) {
  // Given in reverse order, so the sorted result below cannot come from the input order.
  AnimationCurve c({{1, 1, 0, 0}, {0, 0, 0, 0}});
  c.add_key({0.5f, 9, 0, 0});
  // Same time as the key just added, with other numbers: the 9 must be gone and the count stay at
  // three.
  c.add_key({0.5f, 0.5f, 1, 1});
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c.keys()[0].time, 0);
  EXPECT_EQ(c.keys()[1], (Keyframe{0.5f, 0.5f, 1, 1}));
  EXPECT_EQ(c.keys()[2].time, 1);
}

TEST(AnimationCurve, TextFormRoundTripsAndBadTextNamesTheProblem) {
  struct Good {
    const char* text;
    AnimationCurve expected;
    // The full spelling: a preset prints as its name, one slope is used for both sides ("1 1 1"
    // gives "1 1 1 1") and missing slopes are 0.
    const char* printed;
  };
  const Good good[] = {
      {"linear", AnimationCurve::linear(), "linear"},
      {"  ease_in_out ", AnimationCurve::ease_in_out(), "ease_in_out"},
      {"ease_out", AnimationCurve::ease_out(), "ease_out"},
      {"constant 0.5", AnimationCurve::constant(0.5f), "constant 0.5"},
      {"0 0, 1 1 1", AnimationCurve({{0, 0, 0, 0}, {1, 1, 1, 1}}), "0 0 0 0, 1 1 1 1"},
      {"0 0 0 2, 0.5 1.2 0 0, 1 1", AnimationCurve({{0, 0, 0, 2}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}}),
       "0 0 0 2, 0.5 1.2 0 0, 1 1 0 0"},
  };
  for (const Good& g : good) {
    std::string error;
    auto c = AnimationCurve::parse(g.text, &error);
    ASSERT_TRUE(c) << g.text << ": " << error;
    EXPECT_EQ(*c, g.expected) << g.text;
    EXPECT_EQ(c->to_string(), g.printed);
    // A printed form that failed to parse would come back empty and so differ from c.
    EXPECT_EQ(AnimationCurve::parse(c->to_string()), c) << g.text;
  }
  std::string many;
  // Writes 65 keys at rising times, each followed by a comma; "99 1" then completes the list, so
  // 66 keys against the limit of 64 is its only fault.
  for (int i = 0; i <= static_cast<int>(AnimationCurve::kMaxKeys); ++i) many += std::to_string(i) + " 0,";
  many += "99 1";
  struct Bad {
    // The reason is a fragment of the message, so the rest of the wording may change.
    std::string text, reason;
  };
  const Bad bad[] = {
      {"", "empty"},
      {"wobbly", "'wobbly' is not a number"},
      {"0 0, 1", "key 2: a key needs a time and a value"},
      {"0 0,", "key 2"},
      {"0 0 0 0 0", "at most four numbers"},
      {"0 nan", "not a number"},
      {"0 1e9", "within +-1e6"},
      {"0 1e99", "within +-1e6"},
      {"constant", "constant needs one number"},
      {"constant 1 2", "constant needs one number"},
      {many, "more than 64 keys"},
  };
  for (const Bad& b : bad) {
    std::string error;
    EXPECT_FALSE(AnimationCurve::parse(b.text, &error)) << b.text;
    EXPECT_NE(error.find(b.reason), std::string::npos) << b.text << ": " << error;
  }
}

// A curve field, as a behaviour reflects one: scene data and the console set it by text.
struct Eased : engine::Behaviour {
  AnimationCurve curve = AnimationCurve::linear();
  static void reflect(engine::Reflect<Eased>& r) {
    r.name("Eased");
    r.field("curve", &Eased::curve);
  }
};

TEST(AnimationCurve, AReflectedFieldIsSetAndReadByItsText) {
  engine::World world;
  Eased& e = world.create_object("E").add<Eased>();
  const engine::FieldInfo* f = e.class_info().find_field("curve");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->type, engine::ValueType::String);
  EXPECT_EQ(f->get(e), engine::Value("linear"));
  EXPECT_TRUE(f->set(e, engine::Value("0 0 0 0, 1 2 0 0")));
  // The linear default would give 1 here, so 2 shows that the new keys are in use.
  EXPECT_FLOAT_EQ(e.curve.evaluate(1), 2);
  // Two kinds of refusal: text that does not parse, and a value that is not text at all.
  EXPECT_FALSE(f->set(e, engine::Value("0 zero")));
  EXPECT_FALSE(f->set(e, engine::Value(3)));
  EXPECT_FLOAT_EQ(e.curve.evaluate(1), 2) << "a refused value leaves the curve alone";
}

}  // namespace
