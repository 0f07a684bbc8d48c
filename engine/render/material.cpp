/*
 * Routes named properties either to the material's public fields or to small per-type lists.
 * "_Color" and the current main texture name map to fields, so both ways of access see the same
 * value; other names are stored when first set. Getters never create entries and return a fallback
 * for unknown names.
 */
#include "engine/render/material.h"

#include <atomic>

namespace engine::render {
namespace {
// Starts at 1, and the atomic increment keeps ids distinct when materials are created on several
// threads.
std::atomic<uint32_t> g_next_material_id{1};

// A linear search; the pointer it returns is good only until the list next grows.
template <class P>
P* find_named(std::vector<P>& list, std::string_view name) {
  for (P& e : list)
    if (e.first == name) return &e;
  return nullptr;
}
template <class P>
const P* find_named(const std::vector<P>& list, std::string_view name) {
  for (const P& e : list)
    if (e.first == name) return &e;
  return nullptr;
}
}  // namespace

Material::Material(std::string name) : id_(g_next_material_id.fetch_add(1)), name_(std::move(name)) {}

void Material::set_float(std::string_view name, float value) {
  if (auto* e = find_named(floats_, name))
    e->second = value;
  else
    floats_.emplace_back(std::string(name), value);
}

float Material::get_float(std::string_view name, float fallback) const {
  auto* e = find_named(floats_, name);
  return e ? e->second : fallback;
}

bool Material::has_float(std::string_view name) const {
  return find_named(floats_, name) != nullptr;
}

void Material::set_color(std::string_view name, Color value) {
  // Handled before the list, so "_Color" never gets an entry that could disagree with the field.
  if (name == "_Color") {
    color = value;
  } else if (auto* e = find_named(colors_, name)) {
    e->second = value;
  } else {
    colors_.emplace_back(std::string(name), value);
  }
}

Color Material::get_color(std::string_view name, Color fallback) const {
  if (name == "_Color") return color;
  auto* e = find_named(colors_, name);
  return e ? e->second : fallback;
}

bool Material::has_color(std::string_view name) const {
  return name == "_Color" || find_named(colors_, name) != nullptr;
}

Material::TextureSlot* Material::find_slot(std::string_view name) {
  for (auto& s : textures_)
    if (s.name == name) return &s;
  return nullptr;
}

const Material::TextureSlot* Material::find_slot(std::string_view name) const {
  for (auto& s : textures_)
    if (s.name == name) return &s;
  return nullptr;
}

// Creates the slot on first use with scale 1 and offset 0, so setting just one of its properties
// leaves neutral values for the others. The reference is invalidated when another slot is added.
Material::TextureSlot& Material::slot(std::string_view name) {
  if (TextureSlot* s = find_slot(name)) return *s;
  textures_.push_back({std::string(name), nullptr, {1, 1}, {0, 0}});
  return textures_.back();
}

void Material::set_texture(std::string_view name, TexturePtr t) {
  // The name is compared at call time. If main_texture_name changes later, a slot already stored
  // under the new name is hidden by the field.
  if (is_main(name))
    texture = std::move(t);
  else
    slot(name).texture = std::move(t);
}

TexturePtr Material::get_texture(std::string_view name) const {
  if (is_main(name)) return texture;
  const TextureSlot* s = find_slot(name);
  return s ? s->texture : nullptr;
}

void Material::set_texture_scale(std::string_view name, Vec2 scale) {
  if (is_main(name))
    texture_scale = scale;
  else
    slot(name).scale = scale;
}

Vec2 Material::get_texture_scale(std::string_view name) const {
  if (is_main(name)) return texture_scale;
  const TextureSlot* s = find_slot(name);
  return s ? s->scale : Vec2(1.0f);
}

void Material::set_texture_offset(std::string_view name, Vec2 offset) {
  if (is_main(name))
    texture_offset = offset;
  else
    slot(name).offset = offset;
}

Vec2 Material::get_texture_offset(std::string_view name) const {
  if (is_main(name)) return texture_offset;
  const TextureSlot* s = find_slot(name);
  return s ? s->offset : Vec2(0.0f);
}

Color Material::final_color() const {
  // White is the neutral tint: with no "_TintColor" the colour is unchanged, while a red of 0.5
  // tinted by 0.5 gives 0.25. Alpha is multiplied too.
  Color t = get_color("_TintColor", Color::white());
  return {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a};
}

}  // namespace engine::render
