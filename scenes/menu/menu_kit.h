#pragma once
// Building blocks of the front end's screens, in the look of the HUD's panels: dimmed
// full-screen layers, dark cards with a coloured line, pill buttons with a glyph, round
// icon buttons, volume sliders, the player's counters and the loading card. Every label
// is written in English; the scene's language pass binds it to its translations.
#include <functional>
#include <string>

#include "engine/math.h"
#include "engine/texture.h"
#include "engine/ui/text.h"
#include "hud/show_values.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Slider;
}  // namespace engine::ui

namespace scenes::menu {

inline constexpr float kButtonHeight = 78;  // every wide button of the menu's panels
inline const engine::Color kBackdrop{0.02f, 0.03f, 0.05f, 0.7f};
inline const engine::Color kCard{0.07f, 0.09f, 0.12f, 0.95f};
inline const engine::Color kTile{1, 1, 1, 0.06f};
inline const engine::Color kSecondary{1, 1, 1, 0.14f};
inline const engine::Color kInk{0.09f, 0.07f, 0.05f, 1};
inline const engine::Color kGold{1.0f, 0.8f, 0.26f, 1};
inline const engine::Color kDanger{0.93f, 0.3f, 0.25f, 1};
inline const engine::Color kTeam{0.36f, 0.55f, 0.9f, 1};
inline const engine::Color kGreen{0.25f, 0.68f, 0.4f, 1};
inline const engine::Color kMedic{0.92f, 0.22f, 0.22f, 1};


enum class Look { Primary, Secondary, Store, Danger };

struct LoadingCard {
  engine::GameObject* root = nullptr;
  engine::ui::Image* bar = nullptr;
  engine::ui::Text* tip = nullptr;
};

class Kit {
 public:
  explicit Kit(engine::World& w) : w(w) {}
  engine::World& w;

  engine::GameObject& node(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 pos,
                           engine::Vec2 size, engine::Vec2 pivot = {0.5f, 0.5f});
  // A full-screen layer that swallows taps, hidden until shown.
  engine::GameObject& screen(engine::GameObject& parent, const char* name, engine::Color backdrop = kBackdrop);
  engine::GameObject& card(engine::GameObject& parent, engine::Vec2 size, engine::Color stripe,
                           const char* name = "Card", engine::Vec2 pos = {0, 0});
  engine::GameObject& tile(engine::GameObject& parent, const char* name, engine::Vec2 anchor, engine::Vec2 pos,
                           engine::Vec2 size);
  engine::ui::Image& icon(engine::GameObject& parent, const char* name, const engine::SpritePtr& sprite,
                          engine::Vec2 anchor, engine::Vec2 pos, float size,
                          engine::Color tint = engine::Color::white());
  engine::ui::Text& text(engine::GameObject& parent, const char* name, engine::Vec2 anchor, engine::Vec2 pos,
                         engine::Vec2 size, const std::string& content, int font_size, engine::ui::TextAnchor align,
                         engine::Color c, bool bold = false);
  engine::ui::Text& body(engine::GameObject& parent, const char* name, engine::Vec2 anchor, engine::Vec2 pos,
                         engine::Vec2 size, const std::string& content, int font_size = 24);
  void divider(engine::GameObject& parent, float y, float width);

  // A pill button: the glyph on its left, the caption centred in the rest.
  engine::ui::Button& button(engine::GameObject& parent, const char* name, engine::Vec2 anchor, engine::Vec2 pos,
                             engine::Vec2 size, const std::string& caption, Look look,
                             const engine::SpritePtr& glyph, std::function<void()> action);
  // A round button with a glyph and an optional caption under it.
  engine::ui::Button& round_button(engine::GameObject& parent, const char* name, engine::Vec2 anchor,
                                   engine::Vec2 pos, float size, const engine::SpritePtr& glyph,
                                   const std::string& caption, std::function<void()> action);
  // A dialog card with a glyph, a title and a line of explanation; buttons go along its bottom.
  engine::GameObject& dialog(engine::GameObject& parent, const char* name, const std::string& title,
                             const std::string& line, const engine::SpritePtr& glyph, engine::Color tint,
                             engine::Color accent, engine::GameObject*& card_out, engine::Vec2 size = {720, 420});
  // A horizontal slider 0..1 with its track, fill and handle.
  engine::ui::Slider& slider(engine::GameObject& parent, const char* name, engine::Vec2 anchor, engine::Vec2 pos,
                             float width, engine::Color fill);
  // A stored count in a pill: the glyph and the number, kept current by show_values.
  engine::ui::Text& counter(engine::GameObject& parent, const char* name, engine::Vec2 anchor, engine::Vec2 pos,
                            value_type type, const engine::SpritePtr& glyph, engine::Color tint);
  // The loading screen's look: a full-screen card with the title, the bar and a tip.
  LoadingCard loading_card(engine::GameObject& parent);
};

}  // namespace scenes::menu
