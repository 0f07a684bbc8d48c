#pragma once
// Turns SDL window, keyboard, mouse, touch and game-controller events into input events.
// Only used when the renderer has initialised SDL video; headless runs never touch SDL.
#include <functional>
#include <memory>
#include <vector>

#include "engine/input/input_event.h"

namespace engine::input {

class SdlEventSource {
 public:
  SdlEventSource();
  ~SdlEventSource();
  SdlEventSource(const SdlEventSource&) = delete;
  SdlEventSource& operator=(const SdlEventSource&) = delete;

  static bool video_ready();  // SDL video is initialised (a window may exist)
  // Appends this frame's events; positions are scaled to the screen size in pixels.
  void poll(std::vector<InputEvent>& out, int screen_width, int screen_height);
  void set_text_input(bool on);
  // Relative mouse mode: the pointer is hidden and held in the window, and motion keeps
  // coming at the screen's edges; positions become a virtual pointer moved by the motion.
  void set_relative_mouse(bool on);
  bool gamepad_connected() const;
  // Called with every raw SDL_Event (as const void*) before translation, for modules that
  // need window events the input layer does not translate (resizes).
  void set_observer(std::function<void(const void*)> observer);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::input
