#pragma once
// Console values: integers, floats (with a '.'), true/false, "strings", @PATH, none,
// vectors (x, y, z), colours (r, g, b, a) and arrays [a, b, ...] of any of these.
#include <string>
#include <string_view>

#include "engine/value.h"

namespace engine {
class World;
}

namespace engine::console {

// Arrays nest at most this deep: the parser recurses once per level.
inline constexpr int kMaxArrayDepth = 32;

// One value from its text. `world` resolves @PATH references; without one they are
// refused, so the parser can run on its own.
bool parse_console_value(std::string_view text, Value& out, std::string& error, const World* world = nullptr);
bool parse_console_value(const World& world, std::string_view text, Value& out, std::string& error);
bool parse_int(std::string_view text, int& out);
bool parse_float(std::string_view text, float& out);
std::string unquote(std::string_view quoted);  // "a\"b" -> a"b
// Input quoted back in an error message, cut to a readable length so an error stays one
// short line whatever was typed.
std::string excerpt(std::string_view text);

}  // namespace engine::console
