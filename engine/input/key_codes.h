#pragma once
// Keys by name, as game code and the console spell them ("w", "space", "left shift", "`").
#include <optional>
#include <string_view>

namespace engine::input {

using KeyCode = int;

// The id of a key name; nullopt for a name no key has.
std::optional<KeyCode> key_from_name(std::string_view name);
std::string_view key_name(KeyCode key);  // empty for an unknown id
int key_count();

}  // namespace engine::input
