#pragma once
// Reflection: each behaviour class registers, next to the class, the methods that may be
// reached by name (messages, delayed calls, sequences, the console) and the fields that
// scene data and the console read and write. Hot paths call each other directly.
//
//   static void reflect(engine::Reflect<GameManager>& r) {
//     r.name("GameManager");
//     r.method("CallGameFail", &GameManager::CallGameFail);
//     r.field("frames", &GameManager::frames);
//   }
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/value.h"

namespace engine {

class Behaviour;
class Routine;

// Interned method names: a message name is hashed once, then matched by number.
using NameId = uint32_t;
inline constexpr NameId kNoName = UINT32_MAX;
NameId intern_name(std::string_view name);
NameId find_name(std::string_view name);  // kNoName when never interned

struct MethodInfo {
  std::string name;
  NameId id = kNoName;
  bool takes_arg = false;
  int arity = 0;                       // 2: the argument is an array of the two values
  ValueType arg_type = ValueType::None;
  bool returns_value = false;
  bool returns_routine = false;  // a sequence: calling it by name starts it under that name
  // Calls the method. `ok` is cleared when the argument cannot convert to the parameter type.
  std::function<Value(Behaviour&, const Value& arg, bool& ok)> invoke;
};

struct FieldInfo {
  std::string name;
  ValueType type = ValueType::None;
  ValueType element_type = ValueType::None;  // for arrays
  std::function<Value(const Behaviour&)> get;
  std::function<bool(Behaviour&, const Value&)> set;  // false when the value does not convert
};

class ClassInfo {
 public:
  const std::string& name() const { return name_; }
  const MethodInfo* find_method(std::string_view name) const;
  const MethodInfo* find_method(NameId id) const;
  const FieldInfo* find_field(std::string_view name) const;
  const std::vector<MethodInfo>& methods() const { return methods_; }
  const std::vector<FieldInfo>& fields() const { return fields_; }
  std::type_index type() const { return type_; }

  explicit ClassInfo(std::type_index t) : type_(t) {}
  void set_name(std::string name) { name_ = std::move(name); }
  void add_method(MethodInfo m);
  void add_field(FieldInfo f);

 private:
  std::string name_;
  std::type_index type_;
  std::vector<MethodInfo> methods_;
  std::vector<std::pair<NameId, uint32_t>> by_id_;  // sorted for binary search
  std::vector<FieldInfo> fields_;
};

// Every class that has been used or registered, by name.
class ClassRegistry {
 public:
  static ClassRegistry& instance();
  void add(const ClassInfo* info);
  const ClassInfo* find(std::string_view name) const;
  std::vector<const ClassInfo*> all() const;

 private:
  std::vector<const ClassInfo*> classes_;
};

std::string demangled_name(const std::type_info& type);

namespace detail {
template <class T>
using Plain = std::remove_cvref_t<T>;

template <class R>
Value wrap_result(R&& r) {
  return ValueTraits<Plain<R>>::to(std::forward<R>(r));
}
Value start_named_routine(Behaviour& b, const std::string& name, Routine r);
}  // namespace detail

template <class T>
class Reflect {
 public:
  explicit Reflect(ClassInfo& info) : info_(info) {}

  Reflect& name(std::string n) {
    info_.set_name(std::move(n));
    return *this;
  }

  // Methods with no argument or one argument of a supported type; any return type with
  // ValueTraits, void, or Routine (started as a sequence named after the method).
  template <class C, class R>
  Reflect& method(std::string n, R (C::*fn)()) {
    static_assert(std::is_base_of_v<C, T>);
    MethodInfo m = base_info<R>(n);
    m.invoke = [fn, n](Behaviour& b, const Value&, bool& ok) -> Value {
      ok = true;
      return call<R>(b, n, [&](T& self) -> R { return (self.*fn)(); });
    };
    info_.add_method(std::move(m));
    return *this;
  }
  template <class C, class R>
  Reflect& method(std::string n, R (C::*fn)() const) {
    MethodInfo m = base_info<R>(n);
    m.invoke = [fn, n](Behaviour& b, const Value&, bool& ok) -> Value {
      ok = true;
      return call<R>(b, n, [&](T& self) -> R { return (self.*fn)(); });
    };
    info_.add_method(std::move(m));
    return *this;
  }
  template <class C, class R, class A>
  Reflect& method(std::string n, R (C::*fn)(A)) {
    static_assert(std::is_base_of_v<C, T>);
    using P = detail::Plain<A>;
    MethodInfo m = base_info<R>(n);
    m.takes_arg = true;
    m.arity = 1;
    static_assert(HasValueTraits<P>, "no Value conversion in view for this type (for Ref<T>, include engine/game_object.h)");
    m.arg_type = ValueTraits<P>::type;
    m.invoke = [fn, n](Behaviour& b, const Value& arg, bool& ok) -> Value {
      auto a = ValueTraits<P>::from(arg);
      if (!a) {
        if (!arg.is_none()) {
          ok = false;
          return {};
        }
        a = P{};  // a missing argument passes the type's default, as a message without value does
      }
      ok = true;
      return call<R>(b, n, [&](T& self) -> R { return (self.*fn)(*a); });
    };
    info_.add_method(std::move(m));
    return *this;
  }

  // Two arguments, for the console (`call PATH CLASS.METHOD A B`); by value the argument
  // is an array of the two.
  template <class C, class R, class A, class B>
  Reflect& method(std::string n, R (C::*fn)(A, B)) {
    static_assert(std::is_base_of_v<C, T>);
    using PA = detail::Plain<A>;
    using PB = detail::Plain<B>;
    MethodInfo m = base_info<R>(n);
    m.takes_arg = true;
    m.arity = 2;
    m.arg_type = ValueType::Array;
    m.invoke = [fn, n](Behaviour& b, const Value& arg, bool& ok) -> Value {
      const Value::Array* pair = arg.as_array();
      ok = false;
      if (!pair || pair->size() != 2) return {};
      auto a = ValueTraits<PA>::from((*pair)[0]);
      auto c = ValueTraits<PB>::from((*pair)[1]);
      if (!a || !c) return {};
      ok = true;
      return call<R>(b, n, [&](T& self) -> R { return (self.*fn)(*a, *c); });
    };
    info_.add_method(std::move(m));
    return *this;
  }

  template <class C, class F>
  Reflect& field(std::string n, F C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    static_assert(HasValueTraits<F>, "no Value conversion in view for this type (for Ref<T>, include engine/game_object.h)");
    FieldInfo f;
    f.name = std::move(n);
    f.type = ValueTraits<F>::type;
    if constexpr (requires { ValueTraits<F>::element_type; }) f.element_type = ValueTraits<F>::element_type;
    f.get = [member](const Behaviour& b) { return ValueTraits<F>::to(static_cast<const T&>(b).*member); };
    f.set = [member](Behaviour& b, const Value& v) {
      auto x = ValueTraits<F>::from(v);
      if (!x) return false;
      static_cast<T&>(b).*member = std::move(*x);
      return true;
    };
    info_.add_field(std::move(f));
    return *this;
  }

  // A field read and written through accessors (a property).
  template <class F>
  Reflect& property(std::string n, std::function<F(T&)> getter, std::function<void(T&, F)> setter) {
    static_assert(HasValueTraits<F>, "no Value conversion in view for this type (for Ref<T>, include engine/game_object.h)");
    FieldInfo f;
    f.name = std::move(n);
    f.type = ValueTraits<F>::type;
    f.get = [getter](const Behaviour& b) { return ValueTraits<F>::to(getter(const_cast<T&>(static_cast<const T&>(b)))); };
    f.set = [setter](Behaviour& b, const Value& v) {
      auto x = ValueTraits<F>::from(v);
      if (!x || !setter) return false;
      setter(static_cast<T&>(b), std::move(*x));
      return true;
    };
    info_.add_field(std::move(f));
    return *this;
  }

 private:
  template <class R>
  static MethodInfo base_info(const std::string& n) {
    MethodInfo m;
    m.name = n;
    m.returns_routine = std::is_same_v<detail::Plain<R>, Routine>;
    m.returns_value = !std::is_void_v<R> && !m.returns_routine;
    return m;
  }
  template <class R, class F>
  static Value call(Behaviour& b, const std::string& n, F&& f) {
    T& self = static_cast<T&>(b);
    if constexpr (std::is_void_v<R>) {
      f(self);
      return {};
    } else if constexpr (std::is_same_v<detail::Plain<R>, Routine>) {
      return detail::start_named_routine(b, n, f(self));
    } else {
      return detail::wrap_result(f(self));
    }
  }
  ClassInfo& info_;
};

// The class description of T, built on first use from T::reflect when T has one.
template <class T>
const ClassInfo& class_info_of() {
  static const ClassInfo* info = [] {
    auto* ci = new ClassInfo(typeid(T));  // lives as long as the program
    ci->set_name(demangled_name(typeid(T)));
    if constexpr (requires(Reflect<T>& r) { T::reflect(r); }) {
      Reflect<T> r(*ci);
      T::reflect(r);
    }
    ClassRegistry::instance().add(ci);
    return ci;
  }();
  return *info;
}

// Registers T by name ahead of use, so the console knows it before any object carries it.
template <class T>
void register_class() {
  (void)class_info_of<T>();
}

// The game's shared static state, readable and writable by name ("GameManager.level_no").
class StaticFields {
 public:
  static StaticFields& instance();
  template <class F>
  void add(const std::string& full_name, F* variable) {
    static_assert(HasValueTraits<F>, "no Value conversion in view for this type (for Ref<T>, include engine/game_object.h)");
    Entry e;
    e.name = full_name;
    e.type = ValueTraits<F>::type;
    e.get = [variable] { return ValueTraits<F>::to(*variable); };
    e.set = [variable](const Value& v) {
      auto x = ValueTraits<F>::from(v);
      if (!x) return false;
      *variable = std::move(*x);
      return true;
    };
    add_entry(std::move(e));
  }
  struct Entry {
    std::string name;
    ValueType type = ValueType::None;
    std::function<Value()> get;
    std::function<bool(const Value&)> set;
  };
  const Entry* find(std::string_view full_name) const;

 private:
  void add_entry(Entry e);
  std::vector<Entry> entries_;
};

}  // namespace engine
