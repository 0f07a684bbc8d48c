#pragma once
// The immediate-mode GUI that behaviours draw from on_gui(). GUI space has its origin at
// the top-left of the screen with y growing downward, and a Rect there gives its top-left
// corner in x, y. `matrix` maps GUI space to screen pixels (still top-left origin), e.g. a
// 1280 x 800 virtual screen scaled to the window; drawing and pointer hits both go
// through it. A button returns true in the frame a finger (or the mouse) that went down
// inside it lifts inside it.
#include <memory>
#include <string_view>

#include "engine/math.h"
#include "engine/system.h"
#include "engine/texture.h"
#include "engine/ui/gui_style.h"
#include "engine/ui/text_layout.h"

namespace engine {
class World;
}

namespace engine::ui {

class DrawList;
class Font;

enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

class Gui final : public System {
 public:
  explicit Gui(World& world);
  ~Gui() override;
  int order() const override { return 40; }
  void render(World& world) override;  // clears the GUI geometry before the GUI pass

  Mat4 matrix{1.0f};
  Color color = Color::white();             // tints everything
  Color background_color = Color::white();  // tints backgrounds
  Color content_color = Color::white();     // tints text and images
  bool enabled = true;                      // false: controls draw but do not respond
  const GuiSkin* skin = nullptr;            // null: the default skin

  // A matrix that scales a virtual screen to the current window.
  Mat4 virtual_screen_matrix(Vec2 virtual_size) const;
  Vec2 gui_to_screen(Vec2 gui_point) const;  // window pixels, bottom-left origin
  Vec2 screen_to_gui(Vec2 screen_point) const;

  bool button(const Rect& r, std::string_view text, const GuiStyle* style = nullptr);
  bool button(const Rect& r, const TexturePtr& image, const GuiStyle* style = nullptr);
  void label(const Rect& r, std::string_view text, const GuiStyle* style = nullptr);
  void label(const Rect& r, const TexturePtr& image, const GuiStyle* style = nullptr);
  void box(const Rect& r, std::string_view text = {}, const GuiStyle* style = nullptr);
  void draw_texture(const Rect& r, const TexturePtr& texture, ScaleMode mode = ScaleMode::StretchToFill);

  const GuiSkin& current_skin() const { return skin ? *skin : default_skin_; }

 private:
  enum class State { Normal, Hover, Active };
  State control_state(const Rect& r, bool& clicked) const;
  bool inside(const Rect& gui_rect, Vec2 screen_point) const;
  void draw_background(const Rect& r, const GuiStyleState& state, const GuiStyle& style);
  void draw_text(const Rect& r, std::string_view text, const GuiStyle& style, Color text_color);
  void draw_image(const Rect& r, const TexturePtr& tex, const Rect& uv, Color tint);
  void quad(const Rect& gui_rect, const Rect& uv, uint32_t rgba, const TexturePtr& tex);
  DrawList* target();

  World& world_;
  GuiSkin default_skin_;
  TextLayout layout_;
};

}  // namespace engine::ui
