// Colours as console values: fields, method arguments, messages and arrays.
#include "tests/engine/console/console_fixture.h"

namespace {

using console_test::ConsoleFixture;
using console_test::Probe;
using engine::Color;

class ColourTest : public ConsoleFixture {
 protected:
  // The order matters: the base constructor registers Probe before make adds one, and probe is
  // looked up through lamp, so lamp must be declared first.
  engine::GameObject& lamp = make("Lamp");
  Probe& probe = *lamp.get<Probe>();
};

TEST_F(ColourTest, TheTextsAColourIsWrittenAs) {
  struct Case {
    const char* text;
    Color colour;
  } cases[] = {
      {"(1, 0, 0, 1)", Color(1, 0, 0, 1)},
      {"(0.25, 0.5, 0.75, 0)", Color(0.25f, 0.5f, 0.75f, 0)},
      {"(1 , 0.5,0 ,  0.5)", Color(1, 0.5f, 0, 0.5f)},
      {"(0, 1, 0)", Color(0, 1, 0, 1)},  // three components: opaque
      {"(2.5, 1, 1, 1)", Color(2.5f, 1, 1, 1)},  // brighter than white, as lights may be
  };
  for (const Case& c : cases) {
    run(std::string("set /Lamp Probe.tint ") + c.text);
    // Exact comparison works because fractions such as 0.25 and 2.5 have exact binary forms.
    EXPECT_EQ(probe.tint, c.colour) << c.text;
    // What get prints, set takes back.
    std::string printed = run("get /Lamp Probe.tint");
    // Drops the newline that get prints after the value.
    run("set /Lamp Probe.tint " + printed.substr(0, printed.size() - 1));
    EXPECT_EQ(probe.tint, c.colour) << printed;
  }
  EXPECT_EQ(run("get /Lamp Probe.tint"), "(2.5, 1, 1, 1)\n");
}

TEST_F(ColourTest, MalformedColoursAreRefusedWithTheReason) {
  const std::string expected = " (expected (x, y, z), or (r, g, b, a) for a colour)\n";
  for (const char* text :
       {"(1, 0, 0, 1, 1)", "(1, 0, red, 1)", "(1, nan, 0, 1)", "(1, 0, 0, 1e39)", "(1, 0, 0,)", "()"})
    EXPECT_EQ(fail(std::string("set /Lamp Probe.tint ") + text),
              std::string("error: malformed vector '") + text + "'" + expected);
  EXPECT_EQ(fail("set /Lamp Probe.tint 1"), "error: Probe.tint is colour; cannot set it to int 1\n");
  // Four components always make a colour, which a vector field refuses, while three are accepted
  // by a colour field as an opaque colour.
  EXPECT_EQ(fail("set /Lamp Probe.offset (1, 0, 0, 1)"),
            "error: Probe.offset is vector; cannot set it to colour (1, 0, 0, 1)\n");
  // Still the default, so none of the refused lines wrote part of a value.
  EXPECT_EQ(probe.tint, Color::white());
}

TEST_F(ColourTest, MethodArgumentsMessagesAndArrays) {
  run("call /Lamp Probe.Paint (0, 0, 1, 0.5)");
  EXPECT_EQ(probe.last_paint, Color(0, 0, 1, 0.5f));
  // Unlike call, send names only the message and not the behaviour that has the method.
  run("send /Lamp Paint (1, 1, 0, 1)");
  EXPECT_EQ(probe.last_paint, Color(1, 1, 0, 1));
  EXPECT_EQ(fail("call /Lamp Probe.Paint true"), "error: Probe.Paint takes colour, not bool\n");

  run("set /Lamp Probe.palette [(1, 0, 0, 1), (0, 1, 0), (0, 0, 1, 0.25)]");
  // Stops the test here on a wrong size, before the index below could read past the end.
  ASSERT_EQ(probe.palette.size(), 3u);
  // The element given with three components became opaque, just as a single field does.
  EXPECT_EQ(probe.palette[1], Color(0, 1, 0, 1));
  EXPECT_EQ(run("get /Lamp Probe.palette"), "[(1, 0, 0, 1), (0, 1, 0, 1), (0, 0, 1, 0.25)]\n");
}

}  // namespace
