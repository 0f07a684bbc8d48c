#include "bench/render/hud_load.h"

#include <memory>

#include "engine/draw_list.h"
#include "engine/screen.h"
#include "engine/system.h"
#include "engine/world.h"

namespace bench {
namespace {

engine::TexturePtr checker_atlas(int size, int cell, const char* name) {
  engine::Image img(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      bool on = ((x / cell) + (y / cell)) % 2 == 0;
      img.set_pixel(x, y, on ? engine::Color(1, 1, 1, 1) : engine::Color(0.2f, 0.6f, 0.9f, 0.7f));
    }
  return std::make_shared<engine::Texture>(img, name);
}

class InterfaceLoadSystem final : public engine::System {
 public:
  InterfaceLoadSystem(engine::World& world, const InterfaceLoad& load)
      : world_(world), load_(load), icons_(checker_atlas(256, 32, "icons")), font_(checker_atlas(256, 16, "font")) {}
  int order() const override { return 50; }  // before the renderer draws the canvas
  void render(engine::World&) override {
    auto& overlay = world_.service<engine::ui::FrameOverlay>();
    auto& canvas = overlay.canvas;
    canvas.clear();
    if (!overlay.drawing) return;
    const auto& screen = world_.service<engine::Screen>();
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    // Icons: a strip along the bottom and columns on both sides, like buttons and counters.
    for (int i = 0; i < load_.icons; ++i) {
      float size = 32.0f;
      float x = 10.0f + static_cast<float>(i % 30) * (w - 50.0f) / 30.0f;
      float y = 10.0f + static_cast<float>(i / 30) * 20.0f;  // overlapping rows, like stacked widgets
      int cell = i % 64;
      engine::Rect uv(static_cast<float>(cell % 8) / 8.0f, static_cast<float>(cell / 8) / 8.0f, 0.125f, 0.125f);
      canvas.add_rect({x, y, size, size}, {1, 1, 1, 0.9f}, icons_, uv);
    }
    // Text: labels of glyph quads from a font atlas in four clipped panels, as counters,
    // objectives and messages sit around a HUD.
    const engine::Rect panels[4] = {{12, h - 200, 300, 188}, {w - 312, h - 200, 300, 188},
                                    {w * 0.5f - 150, h - 130, 300, 118}, {w - 312, 120, 300, 188}};
    for (const engine::Rect& p : panels) canvas.add_rect(p, {0, 0, 0, 0.35f});
    for (int line = 0; line < load_.text_lines; ++line) {
      const engine::Rect& p = panels[line % 4];
      float top = p.y_max() - 18.0f - static_cast<float>(line / 4) * 16.0f;
      for (int g = 0; g < load_.glyphs_per_line; ++g) {
        int code = (line * 7 + g * 13) % 256;
        engine::Rect uv(static_cast<float>(code % 16) / 16.0f, static_cast<float>(code / 16) / 16.0f, 1.0f / 16,
                        1.0f / 16);
        canvas.add_rect({p.x + 6.0f + static_cast<float>(g) * 11.0f, top, 9.0f, 13.0f}, {1, 1, 0.9f, 1}, font_, uv, p);
      }
    }
  }

 private:
  engine::World& world_;
  InterfaceLoad load_;
  engine::TexturePtr icons_, font_;
};

}  // namespace

void install_interface_load(engine::World& world, const InterfaceLoad& load) {
  // Owned by a world service so it lives and dies with the world.
  struct Holder {
    explicit Holder(engine::World&) {}
    std::unique_ptr<InterfaceLoadSystem> system;
  };
  auto& holder = world.service<Holder>();
  if (holder.system) world.remove_system(holder.system.get());
  holder.system = std::make_unique<InterfaceLoadSystem>(world, load);
  world.add_system(holder.system.get());
}

}  // namespace bench
