#pragma once
// The screen as game code sees it: size in pixels, density and focus. A world service;
// headless runs keep the phone-landscape reference size, a window keeps it current.
namespace engine {

class World;

struct Screen {
  explicit Screen(World&) {}
  int width = 1280;
  int height = 800;
  float dpi = 160.0f;
  bool focused = true;  // input pauses while the window is in the background
};

}  // namespace engine
