/*
 * Takes console lines from a string or a stream, cuts each into a command name and words, and
 * hands them to the handler registered under that name. run_script feeds execute line by line;
 * execute looks the name up in commands_, has split_words cut the rest, and builds a
 * CommandContext that lives only for that call. Handlers can come back through resolve_path,
 * resolve_member and parse_value, which print their own errors, so a handler then only has to
 * return false. Frames go through run_frame_, which steps the world until another runner is set,
 * and quit_ ends both run_frames and run_script.
 */
#include "engine/console/console.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>

#include "engine/console/object_path.h"
#include "engine/console/transform_fields.h"
#include "engine/console/value_parser.h"
#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/world.h"

namespace engine::console {

// An error does not stop the splitting: the broken word is still returned with the others, so the
// caller must look at error before using them. With a null error the fault goes unreported.
std::vector<std::string> split_words(std::string_view line, std::string* error) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size()) break;
    std::string word;
    if (line[i] == '"') {
      // A quoted string is one word; quotes are kept so values can tell strings apart.
      word += '"';
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        // The backslash and the character after it are copied as a pair, so an escaped quote does
        // not close the string; unquote decodes the pair later.
        if (c == '\\' && i < line.size()) {
          word += '\\';
          word += line[i++];
          continue;
        }
        word += c;
        if (c == '"') {
          closed = true;
          break;
        }
      }
      if (!closed && error) *error = "unterminated string";
    } else if (line[i] == '[') {
      // An array "[a, [b, c], "d e"]" is one word, to its matching bracket.
      int depth = 0;
      bool quoted = false;
      while (i < line.size()) {
        char ch = line[i++];
        word += ch;
        if (quoted) {
          if (ch == '\\' && i < line.size()) word += line[i++];
          else if (ch == '"') quoted = false;
          continue;
        }
        // Brackets count only outside quotes, so ["]", 1] runs to its last bracket.
        if (ch == '"') quoted = true;
        else if (ch == '[') ++depth;
        else if (ch == ']' && --depth == 0) break;
      }
      if (depth != 0 && error) *error = "unclosed '['";
    } else if (line[i] == '(') {
      // A vector "(x, y, z)" is one word.
      while (i < line.size() && line[i] != ')') word += line[i++];
      // An unclosed '(' takes the rest of the line and sets no error here; parse_console_value
      // refuses such a word as malformed.
      if (i < line.size()) word += line[i++];
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

Console::Console(World& world, std::ostream& out) : world_(world), out_(out) {
  // The lambda holds this, so the Console must stay at its address while this runner is in use.
  run_frame_ = [this] { world_.step(); };
  add_builtin_commands();
}

void Console::add_command(std::string name, std::string usage, CommandHandler handler) {
  // Adding a name that already exists replaces its usage and handler.
  commands_[std::move(name)] = Command{std::move(usage), std::move(handler)};
}

bool Console::has_command(std::string_view name) const { return commands_.find(name) != commands_.end(); }

void Console::print_error(std::ostream& out, std::string_view message) { out << "error: " << message << '\n'; }

void Console::run_frame() { run_frame_(); }

void Console::run_frames(int n) {
  for (int i = 0; i < n && !quit_; ++i) run_frame_();
}

bool Console::execute(std::string_view line) {
  size_t start = line.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos || line[start] == '#') return true;
  line = line.substr(start);
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.remove_suffix(1);

  size_t name_end = line.find_first_of(" \t");
  std::string_view name = line.substr(0, name_end);
  std::string_view rest = name_end == std::string_view::npos ? std::string_view() : line.substr(name_end + 1);
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);

  auto it = commands_.find(name);
  if (it == commands_.end()) {
    print_error(out_, "unknown command '" + excerpt(name) + "' (try: help)");
    return false;
  }
  std::string split_error;
  CommandContext ctx{*this, world_, split_words(rest, &split_error), std::string(rest), out_};
  // Tested before the handler runs, so no handler sees words from a line with an unclosed string
  // or array.
  if (!split_error.empty()) {
    print_error(out_, split_error + " in: " + excerpt(line));
    return false;
  }
  return it->second.handler(ctx);
}

bool Console::run_script(std::istream& in) {
  bool all_ok = true;
  std::string line;
  // quit_ is tested before reading, so lines after a quit stay in the stream. A failed command
  // only turns the result false.
  while (!quit_ && std::getline(in, line)) {
    if (!execute(line)) all_ok = false;
    out_.flush();
  }
  return all_ok;
}

GameObject* Console::resolve_path(std::string_view path, std::ostream& out) const {
  // A quoted path may hold spaces: "/Player/Weapons/Assault Rifle".
  std::string unquoted;
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"') {
    unquoted = unquote(std::string(path));
    // path now views unquoted, which therefore has to live until find_object returns.
    path = unquoted;
  }
  std::string error;
  GameObject* o = find_object(world_, path, error);
  if (!o) print_error(out, error);
  return o;
}

Behaviour* Console::resolve_member(GameObject& object, std::string_view class_member, std::string& member,
                                   std::ostream& out) const {
  // The first dot splits, so "A.b.c" gives class "A" and member "b.c".
  size_t dot = class_member.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == class_member.size()) {
    print_error(out, "expected CLASS.MEMBER, got '" + std::string(class_member) + "'");
    return nullptr;
  }
  std::string cls(class_member.substr(0, dot));
  member = std::string(class_member.substr(dot + 1));
  if (cls == kTransformClass && !ClassRegistry::instance().find(cls)) {
    print_error(out, "Transform has no methods; get and set its fields: " + transform_field_names());
    return nullptr;
  }
  if (!ClassRegistry::instance().find(cls)) {
    print_error(out, "unknown class '" + cls + "'");
    return nullptr;
  }
  Behaviour* b = object.get_by_class(cls);
  if (!b) print_error(out, object_path(&object) + " has no " + cls + " behaviour");
  return b;
}

bool Console::parse_value(std::string_view text, Value& value, std::ostream& out) const {
  std::string error;
  if (parse_console_value(world_, text, value, error)) return true;
  print_error(out, error);
  return false;
}

}  // namespace engine::console
