#pragma once
// A dynamically typed value: the argument of named messages and delayed calls, the
// content of reflected fields, and what the console reads and prints.
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"

namespace engine {

// Must list the kinds in the same order as the alternatives of Value::data_, because type() casts
// the variant's index to this enum.
enum class ValueType { None, Int, Float, Bool, String, Vec3, Color, Object, Behaviour, Array };
const char* type_name(ValueType type);

class Value {
 public:
  using Array = std::vector<Value>;

  // A default Value holds monostate, which is none.
  Value() = default;
  Value(int v) : data_(v) {}
  Value(float v) : data_(v) {}
  // Narrows to float, the one floating-point kind stored, so that literals such as 0.5 are
  // accepted.
  Value(double v) : data_(static_cast<float>(v)) {}
  Value(bool v) : data_(v) {}
  // Without this overload a string literal would convert to bool. The pointer must not be null.
  Value(const char* v) : data_(std::string(v)) {}
  Value(std::string v) : data_(std::move(v)) {}
  Value(const Vec3& v) : data_(v) {}
  Value(const Color& v) : data_(v) {}
  Value(ObjectRef v) : data_(v) {}
  Value(BehaviourRef v) : data_(v) {}
  Value(Array v) : data_(std::move(v)) {}

  ValueType type() const { return static_cast<ValueType>(data_.index()); }
  bool is_none() const { return data_.index() == 0; }

  std::optional<int> as_int() const;
  std::optional<float> as_float() const;  // ints widen
  std::optional<bool> as_bool() const;
  const std::string* as_string() const;
  std::optional<Vec3> as_vec3() const;
  std::optional<Color> as_color() const;  // a vector (r, g, b) is an opaque colour
  std::optional<ObjectRef> as_object() const;  // a behaviour reference yields its object
  std::optional<BehaviourRef> as_behaviour() const;
  const Array* as_array() const;

  // Console form: shortest round-trip floats, (x, y, z) vectors, (r, g, b, a) colours,
  // references as paths (with sibling indices where names repeat) or none.
  std::string to_string() const;
  // Kinds must match as well as contents: int 1 and float 1.0 are unequal, although as_float reads
  // both as 1.
  friend bool operator==(const Value& a, const Value& b) { return a.data_ == b.data_; }

 private:
  // The order here defines the numbers of ValueType. A new kind goes at the same place in both
  // lists.
  std::variant<std::monostate, int, float, bool, std::string, Vec3, Color, ObjectRef, BehaviourRef, Array> data_;
};

std::string format_float(float v);
std::string object_path(const GameObject* object);  // "/Root/Child", or "none"

// Conversion between C++ field and argument types and Value.
template <class T, class = void>
struct ValueTraits;

template <>
struct ValueTraits<int> {
  static constexpr ValueType type = ValueType::Int;
  static std::optional<int> from(const Value& v) { return v.as_int(); }
  static Value to(int v) { return v; }
};
template <>
struct ValueTraits<float> {
  static constexpr ValueType type = ValueType::Float;
  // Accepts an int too, because as_float widens it, so a float field can be set from 3.
  static std::optional<float> from(const Value& v) { return v.as_float(); }
  static Value to(float v) { return v; }
};
template <>
struct ValueTraits<bool> {
  static constexpr ValueType type = ValueType::Bool;
  static std::optional<bool> from(const Value& v) { return v.as_bool(); }
  static Value to(bool v) { return v; }
};
template <>
struct ValueTraits<std::string> {
  static constexpr ValueType type = ValueType::String;
  static std::optional<std::string> from(const Value& v) {
    // Copies the text out, so the result does not depend on the Value.
    if (auto* s = v.as_string()) return *s;
    return std::nullopt;
  }
  static Value to(const std::string& v) { return v; }
};
template <>
struct ValueTraits<Vec3> {
  static constexpr ValueType type = ValueType::Vec3;
  static std::optional<Vec3> from(const Value& v) { return v.as_vec3(); }
  static Value to(const Vec3& v) { return v; }
};
template <>
struct ValueTraits<Color> {
  static constexpr ValueType type = ValueType::Color;
  static std::optional<Color> from(const Value& v) { return v.as_color(); }
  static Value to(const Color& v) { return v; }
};
template <>
struct ValueTraits<ObjectRef> {
  static constexpr ValueType type = ValueType::Object;
  static std::optional<ObjectRef> from(const Value& v) { return v.as_object(); }
  static Value to(const ObjectRef& v) { return v; }
};
// The raw pointer form has two kinds of nothing: an empty optional for a wrong type, and an
// optional holding null for none or a reference whose object is gone. Test the optional before the
// pointer.
template <>
struct ValueTraits<GameObject*> {
  static constexpr ValueType type = ValueType::Object;
  static std::optional<GameObject*> from(const Value& v) {
    if (auto o = v.as_object()) return o->get();
    return std::nullopt;
  }
  static Value to(GameObject* v) { return ObjectRef(v); }
};
template <>
struct ValueTraits<BehaviourRef> {
  static constexpr ValueType type = ValueType::Behaviour;
  static std::optional<BehaviourRef> from(const Value& v) { return v.as_behaviour(); }
  static Value to(const BehaviourRef& v) { return v; }
};

// Typed behaviour references (Ref<T>) get their conversion in game_object.h, where
// Behaviour and GameObject are complete. It is not even declared here: a use without that
// header in view fails to compile instead of leaving an undefined symbol for the linker.

// True when T converts to and from Value in this translation unit. Reflection asserts it so a
// field whose conversion is out of view is a compile error that names the header to include.
template <class T>
concept HasValueTraits = requires { ValueTraits<T>::type; };

// An enum travels as its integer, so it is also reported and printed as an int.
template <class E>
struct ValueTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr ValueType type = ValueType::Int;
  static std::optional<E> from(const Value& v) {
    if (auto i = v.as_int()) return static_cast<E>(*i);
    return std::nullopt;
  }
  static Value to(E v) { return static_cast<int>(v); }
};

template <class X>
struct ValueTraits<std::vector<X>> {
  static constexpr ValueType type = ValueType::Array;
  // Lets a caller learn the element kind without having an element, as with an empty vector.
  static constexpr ValueType element_type = ValueTraits<X>::type;
  static std::optional<std::vector<X>> from(const Value& v) {
    const Value::Array* a = v.as_array();
    if (!a) return std::nullopt;
    std::vector<X> out;
    out.reserve(a->size());
    for (const Value& e : *a) {
      auto x = ValueTraits<X>::from(e);
      // One element of the wrong kind rejects the whole array, but none stands for a default
      // element: for ints, [1, none, 3] becomes 1, 0, 3, while [1, "a", 3] fails.
      if (!x && !e.is_none()) return std::nullopt;
      out.push_back(x ? *x : X{});
    }
    return out;
  }
  static Value to(const std::vector<X>& v) {
    Value::Array a;
    a.reserve(v.size());
    for (const X& x : v) a.push_back(ValueTraits<X>::to(x));
    return a;
  }
};

}  // namespace engine
