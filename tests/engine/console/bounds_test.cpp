// The console's bounds: input that would crash, hang or freeze the game is refused with
// one line naming the problem, the command fails and nothing runs.
#include "engine/time.h"
#include "tests/engine/console/console_fixture.h"

namespace {

using console_test::ConsoleFixture;
using engine::console::kMaxArrayDepth;
using engine::console::parse_console_value;

// nested(2) gives "[[1]]". The depth must not be negative, since the cast would turn it into a
// huge length.
std::string nested(int depth, const std::string& inner = "1") {
  return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
}

// Lamp carries a Probe, so the rows that set or send to it name a real target and fail on the
// value alone. The constructor already steps the world once, which is why tests compare frame
// counts with one taken beforehand and not with zero.
class BoundsTest : public ConsoleFixture {
 protected:
  BoundsTest() {
    make("Lamp");
    world.step();
  }
};

TEST_F(BoundsTest, OutOfBoundsCommandsFailWithOneClearLine) {
  // The rows cover more than values just past a limit: nan compares false with both ends of a
  // range, 1e39 is too large for a float, and 99999999999 does not fit in 32 bits. The last row's
  // 100000 digits come back as 77 plus three dots, 80 characters in all.
  struct Case {
    std::string line;
    std::string message;
  } cases[] = {
      {"set /Lamp Probe.palette " + nested(50000), "error: arrays nest deeper than 32 levels\n"},
      {"send /Lamp Paint " + nested(kMaxArrayDepth + 1), "error: arrays nest deeper than 32 levels\n"},
      {"timescale 3.4e38", "error: time scale takes a number from 0 to 100, got '3.4e38'\n"},
      {"timescale 100.01", "error: time scale takes a number from 0 to 100, got '100.01'\n"},
      {"timescale inf", "error: time scale takes a number from 0 to 100, got 'inf'\n"},
      {"timescale nan", "error: time scale takes a number from 0 to 100, got 'nan'\n"},
      {"timescale -1", "error: time scale takes a number from 0 to 100, got '-1'\n"},
      {"timescale 1e39", "error: time scale takes a number from 0 to 100, got '1e39'\n"},
      {"frames 2147483647", "error: frames takes a whole number from 0 to 1000000, got '2147483647'\n"},
      {"frames 1000001", "error: frames takes a whole number from 0 to 1000000, got '1000001'\n"},
      {"frames 99999999999", "error: frames takes a whole number from 0 to 1000000, got '99999999999'\n"},
      {"frames -1", "error: frames takes a whole number from 0 to 1000000, got '-1'\n"},
      {"frames 1.5", "error: frames takes a whole number from 0 to 1000000, got '1.5'\n"},
      {"seconds 1e9", "error: seconds takes a number from 0 to 3600, got '1e9'\n"},
      {"seconds 3600.5", "error: seconds takes a number from 0 to 3600, got '3600.5'\n"},
      {"seconds inf", "error: seconds takes a number from 0 to 3600, got 'inf'\n"},
      {"seconds nan", "error: seconds takes a number from 0 to 3600, got 'nan'\n"},
      {"seconds -0.5", "error: seconds takes a number from 0 to 3600, got '-0.5'\n"},
      {"frames " + std::string(100000, '9'),
       "error: frames takes a whole number from 0 to 1000000, got '" + std::string(77, '9') + "...'\n"},
  };
  const uint64_t frames_before = world.time().frame_count;
  for (const Case& c : cases) EXPECT_EQ(fail(c.line), c.message) << c.line.substr(0, 60);
  // Refused commands must leave no trace: no frame was stepped and no new time scale is waiting to
  // take effect.
  EXPECT_EQ(world.time().frame_count, frames_before);
  EXPECT_EQ(world.pending_time_scale(), 1.0f);

  // A 100 KB line that never closes its brackets is quoted back cut short.
  std::string unclosed = fail("set /Lamp Probe.palette " + std::string(100000, '['));
  // Searching backwards from position 0 can match only at the very start, so this is a prefix test
  // that does not scan the whole text.
  EXPECT_EQ(unclosed.rfind("error: unclosed '[' in: set /Lamp Probe.palette [[[", 0), 0u) << unclosed.substr(0, 80);
  EXPECT_LT(unclosed.size(), 200u);
  // The first newline is also the last character, so the message is a single line.
  EXPECT_EQ(unclosed.find('\n'), unclosed.size() - 1);
}

TEST_F(BoundsTest, TheLimitsThemselvesAreAccepted) {
  run("timescale 100");
  EXPECT_EQ(run("timescale"), "100\n");
  run("timescale 0");
  EXPECT_EQ(run("timescale"), "0\n");
  const uint64_t before = world.time().frame_count;
  // Zero is a valid amount that steps no frame, even with the time scale still at 0 from above.
  run("frames 0");
  run("seconds 0");
  EXPECT_EQ(world.time().frame_count, before);

  engine::Value v;
  std::string error;
  EXPECT_TRUE(parse_console_value(nested(kMaxArrayDepth), v, error)) << error;
  // One level more than the accepted depth fails. The parser's own text has neither the "error: "
  // prefix nor the newline seen in console output.
  EXPECT_FALSE(parse_console_value(nested(kMaxArrayDepth + 1), v, error));
  EXPECT_EQ(error, "arrays nest deeper than 32 levels");
}

TEST(ConsoleParser, RunsWithoutAScene) {
  // The value parser on its own, as a fuzzer calls it: references need a scene.
  engine::Value v;
  std::string error;
  EXPECT_TRUE(parse_console_value("[(1, 0, 0, 1), [2, \"x\"], none]", v, error)) << error;
  // Strings print without their quotes, so this text is not the input repeated.
  EXPECT_EQ(v.to_string(), "[(1, 0, 0, 1), [2, x], none]");
  EXPECT_FALSE(parse_console_value("@/Lamp", v, error));
  EXPECT_EQ(error, "no scene to find /Lamp in");
}

TEST(ConsoleSeconds, StopsWhenRealTimeCannotReachTheGoal) {
  // With a frame time of zero, "seconds" would run forever.
  engine::World world(std::make_unique<engine::FixedStepClock>(0.0));
  std::ostringstream out;
  engine::console::Console console(world, out);
  // Each frame adds 0 s, so the goal of 1 s never comes nearer and the frame cap ends the command.
  // Unlike a refused command, this one fails after really stepping its 1000000 frames.
  EXPECT_FALSE(console.execute("seconds 1"));
  EXPECT_EQ(out.str(), "error: seconds 1 stopped after 1000000 frames, with 0 s passed\n");
  EXPECT_EQ(world.time().frame_count, 1000000u);
}

}  // namespace
