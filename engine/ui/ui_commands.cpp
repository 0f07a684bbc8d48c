/*
 * Lets console scripts drive input and the interface. Each handler checks its words, prints an
 * error and returns false when they are wrong, and otherwise acts through the Input or
 * CanvasSystem service or directly on a Button. tap runs the frames it needs itself, whereas
 * touch, key and mouse inject an event and return, so a frame has to run before game code reacts.
 * The handlers capture nothing and reach the world, the console and the output through the
 * CommandContext.
 */
#include "engine/ui/ui_commands.h"

#include <cmath>

#include "engine/console/console.h"
#include "engine/console/value_parser.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_system.h"
#include "engine/world.h"

namespace engine::ui {
namespace {

using console::CommandContext;
using console::Console;

// Returns false so that a handler can print the usage and fail in one return statement.
bool usage(CommandContext& c, const char* text) {
  Console::print_error(c.out, std::string("usage: ") + text);
  return false;
}

// Infinity and NaN are refused along with unreadable words, so they never reach the injected
// positions. On failure out must not be used.
bool coordinate(CommandContext& c, const std::string& word, float& out) {
  if (!console::parse_float(word, out) || !std::isfinite(out)) {
    Console::print_error(c.out, "'" + word + "' is not a coordinate");
    return false;
  }
  return true;
}

// Everything after the verb, so "left shift" works with or without quotes.
std::string joined_name(const CommandContext& c, size_t first) {
  // Starts at word first: for "key down left shift" and first = 1 the result is "left shift".
  // Quoted words lose their quotes before joining.
  std::string name;
  for (size_t i = first; i < c.args.size(); ++i) {
    if (!name.empty()) name += ' ';
    name += c.args[i].front() == '"' ? console::unquote(c.args[i]) : c.args[i];
  }
  return name;
}

}  // namespace

void register_input_ui_commands(Console& console) {
  console.add_command("tap", "tap X Y", [](CommandContext& c) {
    if (c.args.size() != 2) return usage(c, "tap X Y");
    float x = 0, y = 0;
    if (!coordinate(c, c.args[0], x) || !coordinate(c, c.args[1], y)) return false;
    auto& input = c.world.service<input::Input>();
    input.inject_touch(input::InputEventType::TouchDown, 0, Vec2(x, y));
    // The frame between the two events lets the press be handled before the release arrives.
    // Without it both would land in the same frame.
    c.console.run_frame();
    input.inject_touch(input::InputEventType::TouchUp, 0, Vec2(x, y));
    c.console.run_frame();
    return true;
  });

  console.add_command("touch", "touch down|move|up FINGER X Y", [](CommandContext& c) {
    if (c.args.size() != 4) return usage(c, "touch down|move|up FINGER X Y");
    const std::string& verb = c.args[0];
    // Left unset here because each branch below either assigns it or returns.
    input::InputEventType type;
    if (verb == "down")
      type = input::InputEventType::TouchDown;
    else if (verb == "move")
      type = input::InputEventType::TouchMove;
    else if (verb == "up")
      type = input::InputEventType::TouchUp;
    else
      return usage(c, "touch down|move|up FINGER X Y");
    int finger = 0;
    if (!console::parse_int(c.args[1], finger) || finger < 0 || finger > 15) {
      Console::print_error(c.out, "finger must be a whole number from 0 to 15, got '" + c.args[1] + "'");
      return false;
    }
    float x = 0, y = 0;
    if (!coordinate(c, c.args[2], x) || !coordinate(c, c.args[3], y)) return false;
    c.world.service<input::Input>().inject_touch(type, finger, Vec2(x, y));
    return true;
  });

  console.add_command("key", "key down|up NAME", [](CommandContext& c) {
    // Two words are the minimum, not the exact count, since a key name may span several words.
    if (c.args.size() < 2 || (c.args[0] != "down" && c.args[0] != "up")) return usage(c, "key down|up NAME");
    std::string name = joined_name(c, 1);
    // inject_key reports false for a name it does not know, which becomes the command's error.
    if (!c.world.service<input::Input>().inject_key(name, c.args[0] == "down")) {
      Console::print_error(c.out, "unknown key '" + name + "'");
      return false;
    }
    return true;
  });

  // The mouse as a player uses it: buttons 0 left (fire), 1 right (scope), 2 middle, and
  // motion by a relative amount so scripts can turn the view.
  console.add_command("mouse", "mouse down|up BUTTON | mouse move DX DY", [](CommandContext& c) {
    static const char* kUsage = "mouse down|up BUTTON | mouse move DX DY";
    auto& input = c.world.service<input::Input>();
    if (c.args.size() == 2 && (c.args[0] == "down" || c.args[0] == "up")) {
      int button = 0;
      if (!console::parse_int(c.args[1], button) || button < 0 || button > 2) {
        Console::print_error(c.out, "button must be 0, 1 or 2, got '" + c.args[1] + "'");
        return false;
      }
      // The button event happens wherever the pointer is now, so a script moves first and presses
      // afterwards.
      input.inject_mouse_button(button, c.args[0] == "down", input.mouse_position());
      return true;
    }
    if (c.args.size() == 3 && c.args[0] == "move") {
      float dx = 0, dy = 0;
      if (!coordinate(c, c.args[1], dx) || !coordinate(c, c.args[2], dy)) return false;
      // The offset is added to the current position because inject_mouse_move takes an absolute
      // one: from (100, 50), "mouse move 10 -5" goes to (110, 45).
      input.inject_mouse_move(input.mouse_position() + Vec2(dx, dy));
      return true;
    }
    return usage(c, kUsage);
  });

  console.add_command("click", "click PATH", [](CommandContext& c) {
    if (c.args.size() != 1) return usage(c, "click PATH");
    // Quotes let a path contain spaces, as the command takes exactly one word.
    std::string path = c.args[0].front() == '"' ? console::unquote(c.args[0]) : c.args[0];
    GameObject* o = c.console.resolve_path(path, c.out);
    if (!o) return false;
    Button* b = o->get<Button>();
    if (!b) {
      Console::print_error(c.out, object_path(o) + " has no Button");
      return false;
    }
    // Print first: the listeners may print too, or load another scene.
    bool can = o->active_in_hierarchy() && b->interactable && b->enabled();
    // A button that cannot be pressed prints 0 but the command still succeeds. Failure is kept for
    // a bad path or an object without a Button.
    c.out << (can ? 1 : 0) << '\n';
    if (can) b->press();
    return true;
  });

  console.add_command("axis", "axis NAME", [](CommandContext& c) {
    if (c.args.empty()) return usage(c, "axis NAME");
    // All the words form the name, so an axis name with spaces needs no quotes.
    c.out << format_float(c.world.service<input::Input>().get_axis(joined_name(c, 0))) << '\n';
    return true;
  });

  console.add_command("hit", "hit X Y", [](CommandContext& c) {
    if (c.args.size() != 2) return usage(c, "hit X Y");
    float x = 0, y = 0;
    if (!coordinate(c, c.args[0], x) || !coordinate(c, c.args[1], y)) return false;
    // object_path turns a null result into "none", so a miss is a normal answer and not an error.
    c.out << object_path(c.world.service<CanvasSystem>().raycast(Vec2(x, y))) << '\n';
    return true;
  });
}

}  // namespace engine::ui
