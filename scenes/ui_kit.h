#pragma once
// Shorthands for building interface trees in scene builders: positioned nodes, panels,
// labels, and the shared generated sprites.
#include <string>

#include "engine/math.h"
#include "engine/texture.h"
#include "engine/ui/text.h"

namespace engine {
class World;
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

namespace scenes::ui {

inline const engine::Color kPanel{0.07f, 0.09f, 0.12f, 0.82f};
inline const engine::Color kAccent{0.96f, 0.58f, 0.13f, 1.0f};
inline const engine::Color kTrack{1, 1, 1, 0.14f};
inline const engine::Color kText{0.94f, 0.95f, 0.97f, 1.0f};
inline const engine::Color kMuted{0.66f, 0.71f, 0.78f, 1.0f};

// Generated once for the program; every scene load shares them.
struct Art {
  engine::SpritePtr rounded, pill, disc, ring, cross;
  static const Art& get();
};

engine::GameObject& node(engine::World& w, const std::string& name, engine::GameObject& parent, engine::Vec2 anchor,
                         engine::Vec2 pos, engine::Vec2 size, engine::Vec2 pivot = {0.5f, 0.5f});
engine::ui::Image& panel_image(engine::GameObject& o, const engine::SpritePtr& sprite, engine::Color c, float border);
engine::ui::Text& label(engine::World& w, const std::string& name, engine::GameObject& parent, engine::Vec2 anchor,
                        engine::Vec2 pos, engine::Vec2 size, const std::string& content, int font_size,
                        engine::ui::TextAnchor align, engine::Color c = kText, bool bold = false);

}  // namespace scenes::ui
