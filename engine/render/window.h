#pragma once
// The game window: an SDL2 window with an OpenGL 3.3 core context (OpenGL ES 3.0 on
// Android), functions loaded through libepoxy. It never takes events off the queue (the
// input module polls them); it only watches for the window being closed.
#include <memory>
#include <string>

namespace engine::render {

struct WindowOptions {
  int width = 1280;
  int height = 800;
  std::string title = "Ravelin Strike";
  bool hidden = false;
  bool resizable = true;
  bool vsync = false;
};

class Window {
 public:
  // Null, with a clear `error`, when there is no display or no usable OpenGL.
  static std::shared_ptr<Window> open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void drawable_size(int& width, int& height) const;  // pixels
  void set_size(int width, int height);                // window units; the drawable follows
  void swap();
  bool gles() const;  // the context is OpenGL ES: shaders get the ES header
  void make_current();
  void* sdl_window() const;  // SDL_Window*, for modules that need it (input, text entry)

  // True once the user closed the window or the program was asked to quit.
  bool close_requested() const;

  // For programs without the input module (tests, benchmarks): lets the window system
  // deliver its events, dropping them afterwards. The game itself never calls this.
  static void pump_events();

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::render
