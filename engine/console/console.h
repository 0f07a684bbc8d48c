#pragma once
// The console: the commands typed in the windowed game and run from scripts in headless
// mode. One result per line on the output; errors print "error: ..." and the script
// goes on. Modules add their own commands with add_command.
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value.h"

namespace engine {
class World;
class GameObject;
class Behaviour;
}  // namespace engine

namespace engine::prefs {
class ProfileStore;
}

namespace engine::console {

// A failed command: what is wrong, printed after "error: ".
struct CommandError {
  std::string message;
};

class Console;

// Bounds of the commands that run frames or scale time: a script can ask for a long run,
// not for one that outlasts its driver, and a time scale beyond this makes a frame's game
// time jump past anything the game can show.
inline constexpr int kMaxFrames = 1'000'000;
inline constexpr float kMaxSeconds = 3600.0f;
inline constexpr float kMaxTimeScale = 100.0f;

struct CommandContext {
  Console& console;
  World& world;
  std::vector<std::string> args;  // words after the command name; quoted strings kept with their quotes
  std::string rest;               // the raw text after the command name
  std::ostream& out;
};

// Returns false (after print_error) when the command failed.
using CommandHandler = std::function<bool(CommandContext&)>;

class Console {
 public:
  Console(World& world, std::ostream& out);

  // The frame driver: runs one whole frame (headless: World::step; window: events, step, present).
  void set_frame_runner(std::function<void()> run_frame) { run_frame_ = std::move(run_frame); }
  void set_profile_store(prefs::ProfileStore* store) { store_ = store; }
  prefs::ProfileStore* profile_store() const { return store_; }

  void add_command(std::string name, std::string usage, CommandHandler handler);
  bool has_command(std::string_view name) const;

  // Executes one line; blank lines and lines starting with '#' succeed and do nothing.
  bool execute(std::string_view line);
  // Executes every line of a stream, flushing after each; false when any command failed.
  bool run_script(std::istream& in);
  bool quit_requested() const { return quit_; }

  void run_frames(int n);
  void run_frame();

  // Helpers for command handlers. Each prints "error: ..." and returns null/false on failure.
  GameObject* resolve_path(std::string_view path, std::ostream& out) const;
  // "Class.member" on the object: the behaviour and the member name.
  Behaviour* resolve_member(GameObject& object, std::string_view class_member, std::string& member,
                            std::ostream& out) const;
  bool parse_value(std::string_view text, Value& value, std::ostream& out) const;
  static void print_error(std::ostream& out, std::string_view message);

  World& world() const { return world_; }
  std::ostream& output() const { return out_; }

 private:
  struct Command {
    std::string usage;
    CommandHandler handler;
  };
  void add_builtin_commands();

  World& world_;
  std::ostream& out_;
  std::function<void()> run_frame_;
  prefs::ProfileStore* store_ = nullptr;
  std::map<std::string, Command, std::less<>> commands_;
  bool quit_ = false;
};

// Splits a command line into words; a double-quoted string is one word (quotes kept, \" and \\ escapes).
std::vector<std::string> split_words(std::string_view line, std::string* error);

}  // namespace engine::console
