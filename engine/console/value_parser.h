#pragma once
// Console values: integers, floats (with a '.'), true/false, "strings", @PATH, none and
// vectors (x, y, z).
#include <string>
#include <string_view>

#include "engine/value.h"

namespace engine {
class World;
}

namespace engine::console {

bool parse_console_value(const World& world, std::string_view text, Value& out, std::string& error);
bool parse_int(std::string_view text, int& out);
bool parse_float(std::string_view text, float& out);
std::string unquote(std::string_view quoted);  // "a\"b" -> a"b

}  // namespace engine::console
