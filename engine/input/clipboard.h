#pragma once
// The system clipboard of a windowed program.
#include <string>
#include <string_view>

namespace engine::input {

// False when there is no window system to hold it (headless) or it refused the text.
bool set_clipboard_text(std::string_view text);
// Empty when there is nothing, or no window system.
std::string clipboard_text();

}  // namespace engine::input
