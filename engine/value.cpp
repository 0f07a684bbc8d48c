/*
 * Reads a dynamically typed value back as a concrete type and prints it as text. The typed readers
 * all look at the same variant and report a mismatch by an empty optional or a null pointer, with
 * only a few widening conversions. Printing visits the variant and recurses into arrays, and
 * references become object paths built from the object up to its root, with a sibling index where
 * the name alone would be ambiguous.
 */
#include "engine/value.h"

#include <charconv>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace engine {

const char* type_name(ValueType type) {
  switch (type) {
    case ValueType::None: return "none";
    case ValueType::Int: return "int";
    case ValueType::Float: return "float";
    case ValueType::Bool: return "bool";
    case ValueType::String: return "string";
    case ValueType::Vec3: return "vector";
    case ValueType::Color: return "colour";
    case ValueType::Object: return "object";
    case ValueType::Behaviour: return "behaviour";
    case ValueType::Array: return "array";
  }
  // Reached only by a number cast to the enum that matches no enumerator.
  return "?";
}

// Exact type only: a float is not narrowed and a bool does not count as a number.
std::optional<int> Value::as_int() const {
  if (auto* i = std::get_if<int>(&data_)) return *i;
  return std::nullopt;
}

std::optional<float> Value::as_float() const {
  if (auto* f = std::get_if<float>(&data_)) return *f;
  // Ints beyond 2^24 may be rounded: 16777217 becomes 16777216.
  if (auto* i = std::get_if<int>(&data_)) return static_cast<float>(*i);
  return std::nullopt;
}

std::optional<bool> Value::as_bool() const {
  if (auto* b = std::get_if<bool>(&data_)) return *b;
  return std::nullopt;
}

// Points into this value, so it holds only while the value lives and keeps its string.
const std::string* Value::as_string() const { return std::get_if<std::string>(&data_); }

std::optional<Vec3> Value::as_vec3() const {
  if (auto* v = std::get_if<Vec3>(&data_)) return *v;
  return std::nullopt;
}

std::optional<Color> Value::as_color() const {
  if (auto* c = std::get_if<Color>(&data_)) return *c;
  // Components are taken over unscaled, so (1, 0.5, 0) means full red and half green.
  if (auto* v = std::get_if<Vec3>(&data_)) return Color(v->x, v->y, v->z, 1.0f);  // (r, g, b): opaque
  return std::nullopt;
}

// Two kinds of empty: no optional means the wrong type, while an optional with an empty reference
// means none, or a behaviour that no longer resolves.
std::optional<ObjectRef> Value::as_object() const {
  if (auto* o = std::get_if<ObjectRef>(&data_)) return *o;
  if (auto* b = std::get_if<BehaviourRef>(&data_)) {
    Behaviour* beh = b->get();
    return beh ? ObjectRef(&beh->game_object()) : ObjectRef();
  }
  if (is_none()) return ObjectRef();
  return std::nullopt;
}

std::optional<BehaviourRef> Value::as_behaviour() const {
  if (auto* b = std::get_if<BehaviourRef>(&data_)) return *b;
  // None is accepted as an empty reference; an object reference is not converted.
  if (is_none()) return BehaviourRef();
  return std::nullopt;
}

const Value::Array* Value::as_array() const { return std::get_if<Array>(&data_); }

std::string format_float(float v) {
  char buf[32];
  // Without a precision argument to_chars writes the shortest text that reads back to the same
  // float, so 0.1f gives "0.1" and 2.0f gives "2". It adds no terminator, hence the end pointer
  // below, and 32 bytes hold any float in this form.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

namespace {

bool ends_in_index(const std::string& name) {
  size_t open = name.rfind('[');
  // "Enemy[2]" passes; "[2]" has no name before the bracket and "Enemy[]" has no digits. An empty
  // name leaves at the first test, before back() is called on it.
  if (open == std::string::npos || open == 0 || name.back() != ']' || open + 2 == name.size()) return false;
  for (size_t i = open + 1; i + 1 < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return true;
}

// "Name", or "Name[k]" when k earlier siblings share the name, so the path reads back to
// this object and not to the first of its name. A name that looks indexed itself always
// carries its index.
std::string path_segment(const GameObject& o) {
  int before = 0;
  auto count = [&](const auto& siblings) {
    // Counting stops at the object itself. Among Enemy, Door, Enemy the first gets 0 and the last
    // gets 1, printed as "Enemy[1]".
    for (const GameObject* s : siblings) {
      if (s == &o) return;
      if (s->name() == o.name()) ++before;
    }
    before = 0;  // not listed (a root of a scene being unloaded)
  };
  if (o.parent())
    count(o.parent()->children());
  else
    count(o.world().roots());
  // An only child named "Slot[2]" is written "Slot[2][0]", so its own brackets are not taken for a
  // sibling index.
  if (before == 0 && !ends_in_index(o.name())) return o.name();
  return o.name() + "[" + std::to_string(before) + "]";
}

}  // namespace

std::string object_path(const GameObject* object) {
  if (!object) return "none";
  std::string path;
  // The walk goes from the object to its root, so each segment is put in front of the earlier
  // ones.
  for (const GameObject* o = object; o; o = o->parent()) path.insert(0, "/" + path_segment(*o));
  return path;
}

std::string Value::to_string() const {
  struct Printer {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(int v) const { return std::to_string(v); }
    std::string operator()(float v) const { return format_float(v); }
    // Needs its own overload: a bool would otherwise be promoted to int and print as 1 or 0.
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    // Unquoted, so the string "1" and the int 1 print alike.
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(const Vec3& v) const {
      return "(" + format_float(v.x) + ", " + format_float(v.y) + ", " + format_float(v.z) + ")";
    }
    std::string operator()(const Color& c) const {
      return "(" + format_float(c.r) + ", " + format_float(c.g) + ", " + format_float(c.b) + ", " + format_float(c.a) +
             ")";
    }
    std::string operator()(const ObjectRef& o) const { return object_path(o.get()); }
    // Prints the path of the owning object, which does not tell which of its behaviours is meant.
    std::string operator()(const BehaviourRef& b) const {
      Behaviour* beh = b.get();
      return beh ? object_path(&beh->game_object()) : "none";
    }
    // Elements print in their own form, nested arrays included: [1, 2.5, none]. An empty array
    // gives "[]".
    std::string operator()(const Array& a) const {
      std::string out = "[";
      for (size_t i = 0; i < a.size(); ++i) {
        if (i) out += ", ";
        out += a[i].to_string();
      }
      return out + "]";
    }
  };
  return std::visit(Printer{}, data_);
}

}  // namespace engine
