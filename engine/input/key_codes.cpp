/*
 * Maps key names to integer codes and back through one table, where a key's code is simply its
 * position. The SDL event source relies on this to turn its own spelling of a key into a code.
 */
#include "engine/input/key_codes.h"

#include <iterator>

namespace engine::input {
namespace {

// Order defines the codes: "a" is 0, "z" is 25, "0" is 26 and "f1" is 36. Inserting a name shifts
// every code after it.
constexpr std::string_view kNames[] = {
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s",
    "t", "u", "v", "w", "x", "y", "z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "f1", "f2", "f3", "f4", "f5",
    "f6", "f7", "f8", "f9", "f10", "f11", "f12", "space", "return", "escape", "backspace", "tab", "delete", "insert",
    "home", "end", "page up", "page down", "up", "down", "left", "right", "left shift", "right shift", "left ctrl",
    "right ctrl", "left alt", "right alt", "left cmd", "right cmd", "caps lock", "pause", "print screen", "numlock",
    "scroll lock", "menu", "`", "-", "=", "[", "]", "\\", ";", "'", ",", ".", "/", "[0]", "[1]", "[2]", "[3]", "[4]",
    "[5]", "[6]", "[7]", "[8]", "[9]", "[.]", "[/]", "[*]", "[-]", "[+]", "enter", "equals"};

}  // namespace

std::optional<KeyCode> key_from_name(std::string_view name) {
  for (size_t i = 0; i < std::size(kNames); ++i)
    if (kNames[i] == name) return static_cast<KeyCode>(i);
  return std::nullopt;
}

// Both bounds are tested while key is still signed, since a negative id cast to size_t would
// become a huge index.
std::string_view key_name(KeyCode key) {
  if (key < 0 || key >= static_cast<int>(std::size(kNames))) return {};
  return kNames[static_cast<size_t>(key)];
}

int key_count() { return static_cast<int>(std::size(kNames)); }

}  // namespace engine::input
