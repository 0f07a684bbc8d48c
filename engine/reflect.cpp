/*
 * Keeps the tables through which methods, fields, classes and static variables are found by name.
 * Method names are interned to small numbers, so a lookup hashes the name once and then
 * binary-searches the class's sorted index; the other tables are scanned in order and compared by
 * text. Registering a method, field or static again replaces its entry in place, while
 * ClassRegistry keeps duplicates and returns the first.
 */
#include "engine/reflect.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "engine/behaviour.h"

namespace engine {
namespace {
// is_transparent, paired with equal_to<>, lets find take a string_view without building a
// std::string.
struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
std::unordered_map<std::string, NameId, StringHash, std::equal_to<>>& names() {
  static std::unordered_map<std::string, NameId, StringHash, std::equal_to<>> table;
  return table;
}
}  // namespace

NameId intern_name(std::string_view name) {
  auto& t = names();
  if (auto it = t.find(name); it != t.end()) return it->second;
  // The size before insertion is the next free id: 0, 1, 2 and so on. Entries are never erased, so
  // ids stay unique.
  NameId id = static_cast<NameId>(t.size());
  t.emplace(std::string(name), id);
  return id;
}

NameId find_name(std::string_view name) {
  auto& t = names();
  auto it = t.find(name);
  return it == t.end() ? kNoName : it->second;
}

void ClassInfo::add_method(MethodInfo m) {
  m.id = intern_name(m.name);
  for (auto& existing : methods_)
    if (existing.id == m.id) {
      // The slot and id are unchanged, so by_id_ needs no rebuild.
      existing = std::move(m);  // a subclass re-registering a name overrides it
      return;
    }
  // Growth may reallocate, so pointers from find_method must not be held across registration.
  methods_.push_back(std::move(m));
  by_id_.clear();
  for (uint32_t i = 0; i < methods_.size(); ++i) by_id_.emplace_back(methods_[i].id, i);
  std::sort(by_id_.begin(), by_id_.end());
}

void ClassInfo::add_field(FieldInfo f) {
  for (auto& existing : fields_)
    if (existing.name == f.name) {
      existing = std::move(f);
      return;
    }
  fields_.push_back(std::move(f));
}

const MethodInfo* ClassInfo::find_method(NameId id) const {
  // Index 0 is the lowest possible partner, so the search lands on the id's own entry if it
  // exists.
  auto it = std::lower_bound(by_id_.begin(), by_id_.end(), std::pair<NameId, uint32_t>(id, 0));
  if (it == by_id_.end() || it->first != id) return nullptr;
  return &methods_[it->second];
}

const MethodInfo* ClassInfo::find_method(std::string_view name) const {
  NameId id = find_name(name);
  return id == kNoName ? nullptr : find_method(id);
}

const FieldInfo* ClassInfo::find_field(std::string_view name) const {
  for (const auto& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

ClassRegistry& ClassRegistry::instance() {
  static ClassRegistry r;
  return r;
}

void ClassRegistry::add(const ClassInfo* info) { classes_.push_back(info); }

const ClassInfo* ClassRegistry::find(std::string_view name) const {
  for (const ClassInfo* c : classes_)
    if (c->name() == name) return c;
  return nullptr;
}

std::vector<const ClassInfo*> ClassRegistry::all() const { return classes_; }

// engine::render::Camera becomes Camera. A name containing < stays whole, because its last :: may
// lie inside the template arguments.
std::string demangled_name(const std::type_info& type) {
  int status = 0;
  char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = (status == 0 && d) ? d : type.name();
  // __cxa_demangle allocates with malloc, and free accepts the null left by a failure.
  std::free(d);
  // Namespaces are not part of a behaviour's game name.
  if (auto pos = out.rfind("::"); pos != std::string::npos && out.find('<') == std::string::npos)
    out = out.substr(pos + 2);
  return out;
}

Value detail::start_named_routine(Behaviour& b, const std::string& name, Routine r) {
  b.start_routine(std::move(r), name);
  return {};
}

StaticFields& StaticFields::instance() {
  static StaticFields s;
  return s;
}

void StaticFields::add_entry(Entry e) {
  for (auto& existing : entries_)
    if (existing.name == e.name) {
      existing = std::move(e);
      return;
    }
  entries_.push_back(std::move(e));
}

const StaticFields::Entry* StaticFields::find(std::string_view full_name) const {
  for (const auto& e : entries_)
    if (e.name == full_name) return &e;
  return nullptr;
}

}  // namespace engine
