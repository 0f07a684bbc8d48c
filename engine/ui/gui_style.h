#pragma once
// Looks of the immediate-mode GUI: a style per kind of control and a skin that holds the
// standard styles plus custom ones reachable by index or name.
#include <string>
#include <string_view>
#include <vector>

#include "engine/texture.h"
#include "engine/ui/ui_types.h"

namespace engine::ui {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

struct GuiStyleState {
  TexturePtr background;
  Color text_color = Color::white();
};

struct GuiStyle {
  std::string name;
  GuiStyleState normal, hover, active;
  int font_size = 0;  // 0: the skin's default
  bool bold = false;
  std::string font_path;  // empty: DejaVu Sans
  TextAnchor alignment = TextAnchor::UpperLeft;
  RectOffset padding;
  RectOffset border;  // nine-slice borders of the background, in texture pixels
  bool word_wrap = false;
};

class GuiSkin {
 public:
  GuiStyle box;
  GuiStyle button;
  GuiStyle label;
  std::vector<GuiStyle> custom_styles;
  int default_font_size = 16;

  const GuiStyle* find_style(std::string_view name) const;  // standard or custom; null if none
  const GuiStyle& custom(size_t index) const;               // the label style when out of range

  // Dark translucent boxes, rounded buttons, white text.
  static GuiSkin make_default();
};

}  // namespace engine::ui
