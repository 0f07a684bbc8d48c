/*
 * Finds the one game object that a typed path names, or explains why there is none. find_object
 * branches on the first character: '#' asks the world for a tag, '*' for the sole carrier of a
 * class, and anything else is walked by name. For a walk, split_path cuts the text, parse_segment
 * reads an optional index from each part, and descend calls pick once per level. The pieces are
 * views into the caller's path, so that text must stay alive during the search.
 */
#include "engine/console/object_path.h"

#include <charconv>
#include <vector>

#include "engine/console/value_parser.h"
#include "engine/game_object.h"
#include "engine/reflect.h"
#include "engine/world.h"

namespace engine::console {
namespace {

struct Segment {
  std::string_view name;
  std::string_view literal;  // the whole segment, for a name that itself ends in "[N]"
  int index = -1;            // -1: no index given
};

// For "Soldier[2]" the bracket is at 7 and the size is 10, so digits is the 10 - 7 - 2 = 1
// character "2", giving name "Soldier" and index 2.
Segment parse_segment(std::string_view part) {
  Segment s{part, part, -1};
  size_t open = part.rfind('[');
  if (open == std::string_view::npos || open == 0 || part.back() != ']') return s;
  std::string_view digits = part.substr(open + 1, part.size() - open - 2);
  int index = 0;
  auto r = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // Brackets without a whole, non-negative int inside belong to the name: "Door[]", "Door[x]" and
  // "Door[-1]" all stay plain names with index -1.
  if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size() || index < 0) return s;
  s.name = part.substr(0, open);
  s.index = index;
  return s;
}

std::vector<std::string_view> split_path(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view part =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // Empty parts are dropped, so "/A//B/" and "A/B" both give A and B, and "/" gives no parts.
    if (!part.empty()) parts.push_back(part);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return parts;
}

// The segment's object among `candidates` (siblings in order), or null with the reason.
GameObject* pick(const std::vector<GameObject*>& candidates, const Segment& s, std::string& why) {
  // seen counts name matches only. Among Soldier, Tank, Soldier with index 1, the first Soldier
  // compares 0 with 1, Tank is passed over, and the second Soldier matches.
  int seen = 0;
  for (GameObject* o : candidates)
    if (o->name() == s.name && seen++ == (s.index < 0 ? 0 : s.index)) return o;
  if (s.index >= 0) {
    // The indexed reading goes first; only when it finds nothing is an object literally named
    // "Crate[1]" accepted.
    for (GameObject* o : candidates)
      if (o->name() == s.literal) return o;
    if (seen > 0)
      why = std::to_string(seen) + (seen == 1 ? " object is" : " objects are") + " named " + std::string(s.name) +
            " there, counted from 0";
  }
  return nullptr;
}

// Follows the segments from `from` on, children only (the first of a name when no index).
GameObject* descend(GameObject* from, const std::vector<std::string_view>& parts, size_t first, std::string& why) {
  GameObject* o = from;
  // A failed pick makes o null, which ends the loop with that level's reason in why. With no
  // segments left, from itself is the answer.
  for (size_t i = first; o && i < parts.size(); ++i) o = pick(o->children(), parse_segment(parts[i]), why);
  return o;
}

}  // namespace

GameObject* find_object(const World& world, std::string_view path, std::string& error) {
  if (path.empty()) {
    error = "missing object path";
    return nullptr;
  }
  if (path.front() == '#') {
    GameObject* o = world.find_with_tag(path.substr(1));
    if (!o) error = "no active object is tagged '" + std::string(path.substr(1)) + "'";
    return o;
  }
  if (path.front() == '*') {
    std::string cls(path.substr(1));
    const ClassInfo* info = ClassRegistry::instance().find(cls);
    if (!info) {
      error = "unknown class '" + cls + "'";
      return nullptr;
    }
    auto found = world.find_all_of_class(*info);
    if (found.size() != 1) {
      error = found.empty() ? "no active object carries " + cls
                            : std::to_string(found.size()) + " active objects carry " + cls;
      return nullptr;
    }
    return &found.front()->game_object();
  }

  std::vector<std::string_view> parts = split_path(path);
  std::string why;
  GameObject* found = nullptr;
  if (!parts.empty()) {
    std::vector<GameObject*> roots = world.roots();
    Segment root = parse_segment(parts[0]);
    if (root.index >= 0) {
      // An indexed root is counted among all roots and is final: if the rest of the path is not
      // below it, no other root is tried.
      if (GameObject* r = pick(roots, root, why)) found = descend(r, parts, 1, why);
    } else {
      // Several scenes may hold a root of the same name: take the first that has the rest.
      for (GameObject* r : roots) {
        if (r->name() != root.name) continue;
        std::string reason;
        found = descend(r, parts, 1, reason);
        if (found) break;
        // The first reason that says anything is kept; later roots do not overwrite it.
        if (why.empty()) why = reason;
      }
    }
  }
  if (!found) error = "no object at " + excerpt(path) + (why.empty() ? "" : " (" + why + ")");
  return found;
}

}  // namespace engine::console
