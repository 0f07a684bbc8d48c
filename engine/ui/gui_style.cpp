/*
 * Looks up styles in a skin and builds the default skin, whose backgrounds are generated
 * rounded-rectangle textures rather than image files.
 */
#include "engine/ui/gui_style.h"

#include "engine/ui/ui_textures.h"

namespace engine::ui {

// Standard styles are compared first, so a custom style with the same name as one of them is not
// reached; among equal custom names the first wins.
const GuiStyle* GuiSkin::find_style(std::string_view name) const {
  if (name == box.name) return &box;
  if (name == button.name) return &button;
  if (name == label.name) return &label;
  for (const GuiStyle& s : custom_styles)
    if (s.name == name) return &s;
  return nullptr;
}

const GuiStyle& GuiSkin::custom(size_t index) const { return index < custom_styles.size() ? custom_styles[index] : label; }

GuiSkin GuiSkin::make_default() {
  GuiSkin skin;
  // The border equals the corner radius of the 32-pixel textures, so the curves stay in the
  // unstretched corners and the 12 pixels between them stretch.
  const RectOffset border{10, 10, 10, 10};
  skin.box.name = "box";
  skin.box.normal.background = make_rounded_rect_texture(32, 10, Color(0.08f, 0.1f, 0.13f, 0.86f));
  // Copied after the normal background is set, so the three states share one texture.
  skin.box.hover = skin.box.active = skin.box.normal;
  skin.box.alignment = TextAnchor::UpperCenter;
  skin.box.padding = {8, 8, 6, 6};
  skin.box.border = border;

  skin.button.name = "button";
  skin.button.normal.background =
      make_rounded_rect_texture(32, 10, Color(0.18f, 0.22f, 0.28f, 0.95f), Color(1, 1, 1, 0.25f), 1.5f);
  skin.button.hover.background =
      make_rounded_rect_texture(32, 10, Color(0.24f, 0.3f, 0.38f, 0.97f), Color(1, 1, 1, 0.4f), 1.5f);
  skin.button.active.background =
      make_rounded_rect_texture(32, 10, Color(0.95f, 0.6f, 0.15f, 1.0f), Color(1, 1, 1, 0.5f), 1.5f);
  skin.button.active.text_color = Color(0.1f, 0.08f, 0.05f, 1);
  skin.button.alignment = TextAnchor::MiddleCenter;
  skin.button.padding = {8, 8, 4, 4};
  skin.button.border = border;
  skin.button.bold = true;

  skin.label.name = "label";
  skin.label.word_wrap = true;
  skin.label.padding = {2, 2, 2, 2};
  return skin;
}

}  // namespace engine::ui
