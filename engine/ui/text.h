#pragma once
// A text in the element's rectangle. Layout is cached and redone only when the text, the
// settings, the rectangle or the canvas scale change.
#include <memory>
#include <string>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine::ui {

class Text : public Graphic {
 public:
  Text() { raycast_target = false; }

  const std::string& text() const { return text_; }
  void set_text(std::string_view text);
  // A font file; empty picks DejaVu Sans (bold when `bold`).
  std::string font_path;
  bool bold = false;
  int font_size = 24;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool truncate = true;
  float line_spacing = 1.0f;
  bool best_fit = false;
  int min_size = 10;
  int max_size = 40;

  // The layout for the current state (lays out when needed); null without a usable font.
  const TextLayout* current_layout(const Layout& layout) const;
  void populate(DrawList& out, const Layout& layout) const override;
  static void reflect(Reflect<Text>& r);

 private:
  Font* font() const;

  std::string text_;
  mutable std::shared_ptr<Font> font_;
  mutable std::string font_key_;
  mutable TextLayout cache_;
  mutable bool cache_valid_ = false;
  mutable std::string cached_text_;
  mutable TextSettings cached_settings_;
  mutable Vec2 cached_size_{-1.0f};
  mutable float cached_ppu_ = 0;
  mutable Font* cached_font_ = nullptr;
};

}  // namespace engine::ui
