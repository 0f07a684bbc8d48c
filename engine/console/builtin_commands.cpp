// The console's own commands: scenes, frames, objects, reflection, the profile store.
#include <algorithm>

#include "engine/console/console.h"
#include "engine/console/object_path.h"
#include "engine/console/transform_fields.h"
#include "engine/console/value_parser.h"
#include "engine/prefs/profile_store.h"
#include "engine/world.h"

namespace engine::console {
namespace {

// Returns false so that a handler can print the usage line and fail in one return statement.
bool usage(CommandContext& c, const std::string& text) {
  Console::print_error(c.out, "usage: " + text);
  return false;
}

// Both bounds are inclusive and count the words after the command name: "setactive PATH 0|1"
// passes 2 and 2. Handlers call this before indexing c.args, which has no bounds check of its own.
bool expect_args(CommandContext& c, size_t min, size_t max, const std::string& text) {
  if (c.args.size() < min || c.args.size() > max) return usage(c, text);
  return true;
}

// Writes the type word before the value, with the same three words that "prefs set" accepts: an
// int of 3 prints as "int 3".
void print_pref(std::ostream& out, const prefs::PrefValue& v) {
  if (auto* i = std::get_if<int>(&v))
    out << "int " << *i;
  else if (auto* f = std::get_if<float>(&v))
    out << "float " << format_float(*f);
  else
    out << "string " << std::get<std::string>(v);
}

// The field that PATH and CLASS.FIELD (the first two words) name: a behaviour's
// registered field, or one of the object's transform; empty after printing what is wrong.
struct FieldTarget {
  // Either the first two pointers are set or the last two, never a mix; after a failed lookup all
  // four are null. Callers test found() before passing the target on, as read_field() and
  // field_kind() dereference without a check.
  Behaviour* behaviour = nullptr;
  const FieldInfo* field = nullptr;
  Transform* transform = nullptr;
  const TransformField* transform_field = nullptr;
  bool found() const { return field || transform_field; }
};

FieldTarget resolve_field(const Console& console, CommandContext& c) {
  // The caller must have checked that at least two words are there.
  GameObject* o = console.resolve_path(c.args[0], c.out);
  if (!o) return {};
  const std::string& member = c.args[1];
  const std::string prefix = std::string(kTransformClass) + ".";
  // The built-in transform fields answer only when no class is registered under the transform's
  // name; a registered one wins and takes the behaviour route below. The prefix includes the dot,
  // so a longer class name that merely begins the same does not match.
  if (member.starts_with(prefix) && !ClassRegistry::instance().find(kTransformClass)) {
    const TransformField* f = find_transform_field(std::string_view(member).substr(prefix.size()));
    if (!f) {
      Console::print_error(c.out, "Transform has no field '" + member.substr(prefix.size()) + "' (" +
                                      transform_field_names() + ")");
      return {};
    }
    return {nullptr, nullptr, &o->transform(), f};
  }
  std::string name;
  // resolve_member() picks the behaviour from the CLASS part and leaves the rest in name, which is
  // then looked up among that class's fields.
  Behaviour* b = console.resolve_member(*o, member, name, c.out);
  if (!b) return {};
  const FieldInfo* f = b->class_info().find_field(name);
  if (!f) {
    Console::print_error(c.out, b->class_info().name() + " has no field '" + name + "'");
    return {};
  }
  return {b, f, nullptr, nullptr};
}

Value read_field(const FieldTarget& t) {
  // transform_field tells which pair of the target is in use, here as in field_kind() and "set".
  if (t.transform_field) return Value(t.transform_field->get(*t.transform));
  return t.field->get(*t.behaviour);
}

// The type the field holds, as the "cannot set" message names it.
std::string field_kind(const FieldTarget& t) {
  if (t.transform_field) return type_name(ValueType::Vec3);
  std::string kind = type_name(t.field->type);
  // An array whose element type is unknown is named as an array alone.
  if (t.field->type == ValueType::Array && t.field->element_type != ValueType::None)
    kind += std::string(" of ") + type_name(t.field->element_type);
  return kind;
}

}  // namespace

// Each handler returns true on success, or false after the reason has been printed to c.out. Those
// that capture this use the console's own state and helpers, so this Console must stay alive at
// the same address for as long as its commands can run.
void Console::add_builtin_commands() {
  add_command("help", "help", [this](CommandContext& c) {
    // Reads commands_ when the command runs, so commands added after this function are listed too.
    for (const auto& [name, cmd] : commands_) c.out << cmd.usage << '\n';
    return true;
  });

  add_command("echo", "echo TEXT", [](CommandContext& c) {
    c.out << c.rest << '\n';
    return true;
  });

  add_command("quit", "quit", [this](CommandContext&) {
    // Only raises a flag; nothing is torn down inside the handler. The loop of "seconds" tests the
    // same flag before each frame.
    quit_ = true;
    return true;
  });

  add_command("load", "load SCENE", [this](CommandContext& c) {
    if (!expect_args(c, 1, 1, "load SCENE")) return false;
    // A word that starts with a quote is unquoted, any other is taken as it stands. front() needs
    // a word of at least one character. The same pattern appears in "exists" and "prefs".
    std::string name = c.args[0].front() == '"' ? unquote(c.args[0]) : c.args[0];
    // Checked up front so that a mistyped name fails here and load_scene() is not called with it.
    if (!c.world.scenes().find(name)) {
      print_error(c.out, "unknown scene '" + name + "'");
      return false;
    }
    c.world.load_scene(name);
    // One frame runs before the command returns, so the next command meets the world after that
    // frame.
    run_frame();
    return true;
  });

  add_command("frames", "frames N", [this](CommandContext& c) {
    int n;
    if (!expect_args(c, 1, 1, "frames N")) return false;
    // parse_int() comes first because n has no value until it succeeds; the order of these tests
    // matters. Both 0 and kMaxFrames are accepted.
    if (!parse_int(c.args[0], n) || n < 0 || n > kMaxFrames) {
      print_error(c.out, "frames takes a whole number from 0 to " + std::to_string(kMaxFrames) + ", got '" +
                             excerpt(c.args[0]) + "'");
      return false;
    }
    run_frames(n);
    return true;
  });

  add_command("seconds", "seconds S", [this](CommandContext& c) {
    float s;
    if (!expect_args(c, 1, 1, "seconds S")) return false;
    if (!parse_float(c.args[0], s) || s < 0 || s > kMaxSeconds) {
      print_error(c.out, "seconds takes a number from 0 to " + format_float(kMaxSeconds) + ", got '" +
                             excerpt(c.args[0]) + "'");
      return false;
    }
    // Progress is measured from the time at which the command starts, so S is a span and not a
    // point on the clock.
    const double start = c.world.time().unscaled_time;
    // A tiny frame time (or none) would take all but forever to reach S.
    int frames = 0;
    // The slack absorbs rounding in the summed frame times: ten steps of 0.1 add up to
    // 0.9999999999999999, and without it "seconds 1" would run an eleventh frame. The condition is
    // tested before each frame, so S = 0 runs none, and a quit raised during a frame ends the wait
    // without an error.
    while (!quit_ && c.world.time().unscaled_time - start + kTimeSlack < s) {
      // The count is compared before it is raised, so exactly kMaxFrames frames may run. With a
      // limit of 3, frames run at counts 0, 1 and 2, and the fourth pass fails; reaching S on the
      // last allowed frame still succeeds, as the loop condition is tested first.
      if (frames++ == kMaxFrames) {
        const float passed = static_cast<float>(c.world.time().unscaled_time - start);
        print_error(c.out, "seconds " + excerpt(c.args[0]) + " stopped after " + std::to_string(kMaxFrames) +
                               " frames, with " + format_float(passed) + " s passed");
        return false;
      }
      run_frame();
    }
    return true;
  });

  add_command("exists", "exists PATH", [](CommandContext& c) {
    if (!expect_args(c, 1, 1, "exists PATH")) return false;
    std::string path = c.args[0].front() == '"' ? unquote(c.args[0]) : c.args[0];
    std::string ignored;
    // A missing object is an answer here, not a failure: the lookup's message is dropped, 0 is
    // printed and the command succeeds. The commands that use resolve_path() fail instead.
    c.out << (find_object(c.world, path, ignored) ? 1 : 0) << '\n';
    return true;
  });

  add_command("children", "children PATH", [this](CommandContext& c) {
    if (!expect_args(c, 1, 1, "children PATH")) return false;
    GameObject* o = resolve_path(c.args[0], c.out);
    if (!o) return false;
    // Lists direct children only. An object without any prints nothing and the command still
    // succeeds.
    for (GameObject* child : o->children()) c.out << object_path(child) << '\n';
    return true;
  });

  add_command("active", "active PATH", [this](CommandContext& c) {
    if (!expect_args(c, 1, 1, "active PATH")) return false;
    GameObject* o = resolve_path(c.args[0], c.out);
    if (!o) return false;
    c.out << (o->active_in_hierarchy() ? 1 : 0) << '\n';
    return true;
  });

  add_command("setactive", "setactive PATH 0|1", [this](CommandContext& c) {
    if (!expect_args(c, 2, 2, "setactive PATH 0|1")) return false;
    // Compared as text, so "true" or "01" gets the usage line, and this happens before the path is
    // looked up.
    if (c.args[1] != "0" && c.args[1] != "1") return usage(c, "setactive PATH 0|1");
    GameObject* o = resolve_path(c.args[0], c.out);
    if (!o) return false;
    o->set_active(c.args[1] == "1");
    return true;
  });

  add_command("send", "send PATH MESSAGE [VALUE]", [this](CommandContext& c) {
    if (!expect_args(c, 2, 3, "send PATH MESSAGE [VALUE]")) return false;
    GameObject* o = resolve_path(c.args[0], c.out);
    if (!o) return false;
    // Stays an empty Value when no third word is given, and is sent like that.
    Value v;
    if (c.args.size() == 3 && !parse_value(c.args[2], v, c.out)) return false;
    // No receiver is required and no outcome is looked at, so a message that nothing handles still
    // counts as success.
    o->send_message(c.args[1], v, SendMode::DontRequireReceiver);
    return true;
  });

  add_command("call", "call PATH CLASS.METHOD [VALUE [VALUE]]", [this](CommandContext& c) {
    if (!expect_args(c, 2, 4, "call PATH CLASS.METHOD [VALUE [VALUE]]")) return false;
    GameObject* o = resolve_path(c.args[0], c.out);
    if (!o) return false;
    std::string method;
    Behaviour* b = resolve_member(*o, c.args[1], method, c.out);
    if (!b) return false;
    const MethodInfo* m = b->class_info().find_method(method);
    if (!m) {
      print_error(c.out, b->class_info().name() + " has no method '" + method + "'");
      return false;
    }
    Value arg;
    // Counts the words after PATH and CLASS.METHOD. These checks settle the number of arguments
    // before any is parsed: one or two for a method that takes none, two where it takes one, and
    // one where it takes two are refused. With none given, arg stays empty and invoke() decides
    // whether that will do.
    const size_t given = c.args.size() - 2;
    if (given > 0 && !m->takes_arg) {
      print_error(c.out, b->class_info().name() + "." + method + " takes no argument");
      return false;
    }
    if (given == 2 && m->arity != 2) {
      print_error(c.out, b->class_info().name() + "." + method + " takes one argument");
      return false;
    }
    if (given == 1 && m->arity == 2) {
      print_error(c.out, b->class_info().name() + "." + method + " takes two arguments");
      return false;
    }
    if (given == 1 && !parse_value(c.args[2], arg, c.out)) return false;
    if (given == 2) {
      Value first, second;
      if (!parse_value(c.args[2], first, c.out) || !parse_value(c.args[3], second, c.out)) return false;
      // invoke() takes a single Value, so two arguments travel as one array: "call PATH
      // CLASS.METHOD 1 2" passes an array holding 1 and 2, in that order.
      arg = Value(Value::Array{first, second});
    }
    bool ok = true;
    // A mismatch of types comes back through ok, so result is used only after ok has been tested.
    Value result = m->invoke(*b, arg, ok);
    if (!ok) {
      // With two parameters arg is the packed array, so naming its type would not tell the user
      // which argument was wrong.
      if (m->arity == 2)
        print_error(c.out, b->class_info().name() + "." + method + ": the arguments are not of its parameter types");
      else
        print_error(c.out, b->class_info().name() + "." + method + " takes " + type_name(m->arg_type) + ", not " +
                               type_name(arg.type()));
      return false;
    }
    // A method without a return value prints nothing, which keeps an empty line out of the output.
    if (m->returns_value) c.out << result.to_string() << '\n';
    return true;
  });

  add_command("get", "get PATH CLASS.FIELD", [this](CommandContext& c) {
    if (!expect_args(c, 2, 2, "get PATH CLASS.FIELD")) return false;
    FieldTarget t = resolve_field(*this, c);
    if (!t.found()) return false;
    c.out << read_field(t).to_string() << '\n';
    return true;
  });

  add_command("set", "set PATH CLASS.FIELD VALUE", [this](CommandContext& c) {
    if (!expect_args(c, 3, 3, "set PATH CLASS.FIELD VALUE")) return false;
    FieldTarget t = resolve_field(*this, c);
    if (!t.found()) return false;
    // A transform field without a setter is read-only. This must come before the call below, which
    // would go through the null setter.
    if (t.transform_field && !t.transform_field->set) {
      print_error(c.out, c.args[1] + " can only be read (set Transform.local_scale instead)");
      return false;
    }
    Value v;
    if (!parse_value(c.args[2], v, c.out)) return false;
    bool stored;
    if (t.transform_field) {
      // as_vec3() gives nothing when the value cannot be taken as a vector. The transform is then
      // left untouched and the shared error below reports it.
      auto vec = v.as_vec3();
      if (vec) t.transform_field->set(*t.transform, *vec);
      stored = vec.has_value();
    } else {
      // The field does its own type check and reports a refusal by returning false, which joins
      // the same error path.
      stored = t.field->set(*t.behaviour, v);
    }
    if (!stored) {
      print_error(c.out, c.args[1] + " is " + field_kind(t) + "; cannot set it to " + type_name(v.type()) + " " +
                             excerpt(c.args[2]));
      return false;
    }
    return true;
  });

  add_command("static", "static get CLASS.FIELD | static set CLASS.FIELD VALUE", [this](CommandContext& c) {
    const std::string text = "static get CLASS.FIELD | static set CLASS.FIELD VALUE";
    if (c.args.empty()) return usage(c, text);
    bool is_get = c.args[0] == "get", is_set = c.args[0] == "set";
    // The counts include the word get or set itself: "static get CLASS.FIELD" has 2 words and
    // "static set CLASS.FIELD VALUE" has 3.
    if ((!is_get && !is_set) || (is_get && c.args.size() != 2) || (is_set && c.args.size() != 3)) return usage(c, text);
    // The whole CLASS.FIELD word is the key; no object or path is involved, unlike in "get" and
    // "set".
    const StaticFields::Entry* e = StaticFields::instance().find(c.args[1]);
    if (!e) {
      print_error(c.out, "unknown static field '" + c.args[1] + "'");
      return false;
    }
    if (is_get) {
      c.out << e->get().to_string() << '\n';
      return true;
    }
    Value v;
    if (!parse_value(c.args[2], v, c.out)) return false;
    if (!e->set(v)) {
      print_error(c.out, c.args[1] + " is " + type_name(e->type) + "; cannot set it to " + type_name(v.type()) + " " +
                             excerpt(c.args[2]));
      return false;
    }
    return true;
  });

  // Without the interface toolkit nothing is a button; the toolkit replaces this command.
  add_command("click", "click PATH", [this](CommandContext& c) {
    if (!expect_args(c, 1, 1, "click PATH")) return false;
    // The path is still resolved, so a wrong one fails while an existing object prints 0.
    if (!resolve_path(c.args[0], c.out)) return false;
    c.out << 0 << '\n';
    return true;
  });

  add_command("prefs", "prefs get KEY | prefs set int|float|string KEY VALUE | prefs delete KEY | prefs dump",
              [this](CommandContext& c) {
                const std::string text =
                    "prefs get KEY | prefs set int|float|string KEY VALUE | prefs delete KEY | prefs dump";
                // Tested before the words are looked at, so without a store even a malformed
                // command gets this message and nothing below meets a null store_.
                if (!store_) {
                  print_error(c.out, "no profile store is open");
                  return false;
                }
                if (c.args.empty()) return usage(c, text);
                const std::string& sub = c.args[0];
                auto key_of = [](const std::string& w) { return w.front() == '"' ? unquote(w) : w; };
                // Each form needs its exact number of words. A known subcommand with too few or
                // too many matches none of the branches and ends at the usage line at the bottom.
                if (sub == "get" && c.args.size() == 2) {
                  auto v = store_->get(key_of(c.args[1]));
                  // An absent key prints "absent" and succeeds, so a script can tell it from a
                  // stored empty string, which prints the word "string".
                  if (v)
                    print_pref(c.out, *v);
                  else
                    c.out << "absent";
                  c.out << '\n';
                  return true;
                }
                if (sub == "delete" && c.args.size() == 2) {
                  store_->delete_key(key_of(c.args[1]));
                  return true;
                }
                if (sub == "dump" && c.args.size() == 1) {
                  // One line per entry, with key, type and value: an int 3 under lives prints
                  // "lives int 3".
                  for (const auto& [key, v] : store_->entries()) {
                    c.out << key << ' ';
                    print_pref(c.out, v);
                    c.out << '\n';
                  }
                  return true;
                }
                if (sub == "set" && c.args.size() == 4) {
                  const std::string& type = c.args[1];
                  std::string key = key_of(c.args[2]);
                  const std::string& raw = c.args[3];
                  // The type word decides how the value is stored, not how the value looks: "prefs
                  // set string lives 3" stores text, and "prefs get lives" then prints "string 3".
                  // A number that does not parse leaves the store unchanged.
                  if (type == "int") {
                    int i;
                    if (!parse_int(raw, i)) {
                      print_error(c.out, "'" + raw + "' is not an integer");
                      return false;
                    }
                    store_->set_int(key, i);
                  } else if (type == "float") {
                    float f;
                    if (!parse_float(raw, f)) {
                      print_error(c.out, "'" + raw + "' is not a number");
                      return false;
                    }
                    store_->set_float(key, f);
                  } else if (type == "string") {
                    store_->set_string(key, raw.front() == '"' ? unquote(raw) : raw);
                  } else {
                    print_error(c.out, "unknown value type '" + type + "' (int, float or string)");
                    return false;
                  }
                  return true;
                }
                return usage(c, text);
              });

  add_command("timescale", "timescale [VALUE]", [](CommandContext& c) {
    if (!expect_args(c, 0, 1, "timescale [VALUE]")) return false;
    if (c.args.size() == 1) {
      float s;
      if (!parse_float(c.args[0], s) || s < 0 || s > kMaxTimeScale) {
        Console::print_error(c.out, "time scale takes a number from 0 to " + format_float(kMaxTimeScale) + ", got '" +
                                        excerpt(c.args[0]) + "'");
        return false;
      }
      // Reached only with a parsed value from 0 to kMaxTimeScale; 0 itself is allowed.
      c.world.set_time_scale(s);
      return true;
    }
    // Without a value the command changes nothing and prints the pending scale.
    c.out << format_float(c.world.pending_time_scale()) << '\n';
    return true;
  });

  add_command("scene", "scene", [](CommandContext& c) {
    c.out << c.world.active_scene_name() << '\n';
    return true;
  });

  add_command("time", "time", [](CommandContext& c) {
    // Narrowed to float for format_float(), which keeps about seven significant digits: 16777217
    // seconds becomes 16777216.
    c.out << format_float(static_cast<float>(c.world.time().time)) << '\n';
    return true;
  });

  add_command("find-type", "find-type CLASS", [this](CommandContext& c) {
    if (!expect_args(c, 1, 1, "find-type CLASS")) return false;
    const ClassInfo* info = ClassRegistry::instance().find(c.args[0]);
    if (!info) {
      print_error(c.out, "unknown class '" + c.args[0] + "'");
      return false;
    }
    std::vector<std::string> paths;
    // Several behaviours of the class on one object give the same path several times, and so do
    // distinct objects whose paths are equal.
    for (Behaviour* b : c.world.find_all_of_class(*info)) paths.push_back(object_path(&b->game_object()));
    // unique() drops only neighbouring repeats, so the sort has to come first: B, A, B becomes A,
    // B, B and then A, B. It also makes the output independent of the order in which the world
    // returns the behaviours.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    for (const auto& p : paths) c.out << p << '\n';
    return true;
  });
}

}  // namespace engine::console
