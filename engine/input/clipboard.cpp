#include "engine/input/clipboard.h"

#include <SDL.h>

namespace engine::input {

bool set_clipboard_text(std::string_view text) {
  // The clipboard belongs to the video subsystem; without a window there is none.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  const std::string copy(text);
  return SDL_SetClipboardText(copy.c_str()) == 0;
}

std::string clipboard_text() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return {};
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

}  // namespace engine::input
