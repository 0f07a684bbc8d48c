/*
 * Runs text commands through a console and checks both the text they print and their effect on a
 * button in a real canvas. Commands such as tap step the world themselves, while touch and key
 * inject input that waits for the next step. The overlay test feeds the same console from typed
 * keys, so its output has to appear in the overlay and in the stream alike.
 */
#include <sstream>

#include "engine/console/console.h"
#include "engine/ui/button.h"
#include "engine/ui/console_overlay.h"
#include "engine/ui/console_overlay_system.h"
#include "engine/ui/ui_commands.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Vec2;
using engine::ui::Button;

// Members are built in order of declaration: the stream must exist before the console that writes
// to it, and the button's object before the button.
class CommandsTest : public UiFixture {
 protected:
  std::ostringstream out;
  engine::console::Console console{world, out};
  engine::GameObject& button_object = element("Play", {640, 400}, {200, 80});
  Button& button = button_object.add<Button>();
  int clicks = 0;

  CommandsTest() {
    engine::ui::register_input_ui_commands(console);
    button.on_click().add_listener([this] { ++clicks; });
  }
  // Empties the stream first, so the result is the output of this one line, newline included.
  std::string run(const std::string& line) {
    out.str("");
    console.execute(line);
    return out.str();
  }
};

TEST_F(CommandsTest, TapPressesAndReleasesAcrossTwoFrames) {
  uint64_t before = world.time().frame_count;
  EXPECT_EQ(run("tap 640 400"), "");
  EXPECT_EQ(world.time().frame_count, before + 2);
  EXPECT_EQ(clicks, 1);
  // The button is centred on (640, 400) and spans x 540 to 740 and y 360 to 440, so (10, 10)
  // misses it.
  run("tap 10 10");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(run("tap 640 nan"), "error: 'nan' is not a coordinate\n");
  EXPECT_EQ(run("tap 640"), "error: usage: tap X Y\n");
}

TEST_F(CommandsTest, TouchIsProcessedAtTheNextFrame) {
  run("touch down 1 640 400");
  EXPECT_FALSE(button.is_pressed());
  world.step();
  EXPECT_TRUE(button.is_pressed());
  run("touch up 1 640 400");
  world.step();
  EXPECT_EQ(clicks, 1);
  // rfind with position 0 matches at the very start or not at all, which makes it a test for a
  // prefix.
  EXPECT_EQ(run("touch down 99 1 1").rfind("error: finger", 0), 0u);
  EXPECT_EQ(run("touch sideways 1 1 1"), "error: usage: touch down|move|up FINGER X Y\n");
}

TEST_F(CommandsTest, KeyAcceptsNamesWithSpaces) {
  run("key down left shift");
  run("key down \"space\"");
  world.step();
  EXPECT_TRUE(input.get_key_down("left shift"));
  EXPECT_TRUE(input.get_key("space"));
  EXPECT_EQ(run("key down warp"), "error: unknown key 'warp'\n");
  run("key down d");
  world.step();
  EXPECT_NE(run("axis Horizontal"), "0\n");
}

TEST_F(CommandsTest, ClickReportsWhetherAPlayerCouldPress) {
  EXPECT_EQ(run("click /Canvas/Play"), "1\n");
  EXPECT_EQ(clicks, 1);
  button.interactable = false;
  EXPECT_EQ(run("click /Canvas/Play"), "0\n");
  button.interactable = true;
  // With its canvas inactive the button itself is still interactable, yet the command must report
  // 0 and leave the click count alone.
  canvas_object.set_active(false);
  EXPECT_EQ(run("click /Canvas/Play"), "0\n");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(run("click /Canvas"), "error: /Canvas has no Button\n");
  EXPECT_EQ(run("click /Nowhere").rfind("error:", 0), 0u);
}

TEST_F(CommandsTest, HitNamesTheElementUnderAPoint) {
  EXPECT_EQ(run("hit 640 400"), "/Canvas/Play\n");
  EXPECT_EQ(run("hit 5 5"), "none\n");
}

TEST_F(CommandsTest, OverlayOpensWithBackquoteAndRunsTypedLines) {
  engine::ui::attach_console_overlay(world, console);
  auto& overlay = world.service<engine::ui::ConsoleOverlay>();
  input.inject_key("`", true);
  // The opening key also arrives as typed text. The later check for exactly "echo hi" shows that
  // this character did not end up in the input line.
  input.inject_text("`");
  world.step();
  ASSERT_TRUE(overlay.is_open());
  input.inject_key("`", false);
  input.inject_text("echo hi");
  // Held from here to the end of the test with no release injected, so the game can see it again
  // once the overlay closes.
  input.inject_key("w", true);
  world.step();
  EXPECT_EQ(overlay.input_line(), "echo hi");
  EXPECT_FALSE(input.get_key("w")) << "the game sees no keys while typing";
  out.str("");
  input.inject_key("return", true);
  world.step();
  EXPECT_EQ(overlay.input_line(), "");
  ASSERT_GE(overlay.output().size(), 2u);
  // The echoed command comes just before its result, so it is the last entry but one.
  EXPECT_EQ(overlay.output()[overlay.output().size() - 2], "> echo hi");
  EXPECT_EQ(overlay.output().back(), "hi");
  EXPECT_EQ(out.str(), "hi\n") << "output still reaches the console's stream";
  // A command that runs frames works from the overlay too.
  overlay.submit("tap 640 400");
  // The tap steps two frames from within submit(), and its press reaches the button although the
  // overlay is open.
  EXPECT_EQ(clicks, 1);
  input.inject_key("escape", true);
  world.step();
  EXPECT_FALSE(overlay.is_open());
  EXPECT_TRUE(input.get_key("w"));
}

}  // namespace
