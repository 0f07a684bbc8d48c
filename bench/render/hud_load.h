#pragma once
// A HUD-sized interface load for the frame benchmark: icons and lines of glyph quads,
// rebuilt into FrameOverlay::canvas every frame by a system in the render phase, as the
// interface module does. install_interface_load is the one place to swap in the real
// interface (the "ui-demo" widgets) once they exist.
namespace engine {
class World;
}

namespace bench {

struct InterfaceLoad {
  int icons = 150;       // textured quads of an icon atlas
  int text_lines = 40;   // lines of text-like glyph quads
  int glyphs_per_line = 26;
};

void install_interface_load(engine::World& world, const InterfaceLoad& load = {});

}  // namespace bench
