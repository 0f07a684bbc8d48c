#pragma once
// Object paths as the console writes them:
//   /Root/Child/Leaf   names from a scene root; inactive objects are reached too
//   /Wave/Soldier[2]   the third of the siblings named Soldier (counted from 0, in
//                      sibling order); a name without an index is the first, except at
//                      the root, where the first root of that name that holds the rest
//                      of the path is taken
//   #tag               the active object with that tag
//   *CLASS             the one active object carrying that behaviour
// engine::object_path prints the same form, so a printed path always reads back.
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace engine::console {

// The object PATH names, or null with what is wrong in `error`.
GameObject* find_object(const World& world, std::string_view path, std::string& error);

}  // namespace engine::console
