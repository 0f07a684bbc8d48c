#pragma once
// How a surface looks: a colour, a main texture with scale and offset, and named float,
// colour and texture properties that game code ramps by name ("_TintColor", "_p"...).
// Materials are shared between renderers; the renderer groups draws by material.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/texture.h"

namespace engine::render {

enum class BlendMode { Opaque, Transparent };

class Material {
 public:
  explicit Material(std::string name = {});

  uint32_t id() const { return id_; }
  const std::string& name() const { return name_; }

  Color color = Color::white();  // also "_Color"
  TexturePtr texture;            // the drawn texture, also the property named by main_texture_name
  Vec2 texture_scale{1.0f, 1.0f};
  Vec2 texture_offset{0.0f, 0.0f};
  std::string main_texture_name = "_MainTex";
  bool lit = true;  // unlit surfaces ignore lights (fog still applies)
  // Metres per repeat of the texture laid by world position (box mapping along the
  // surface's main axis), so a wall of any size keeps its grain; 0 uses the mesh's uvs.
  float world_tiling = 0.0f;
  // Vertical faces darken towards y = 0 within this height: the shade at the foot of
  // walls and props where light does not reach. 0 = none.
  float contact_shade = 0.0f;
  bool cast_shadows = true;
  bool receive_shadows = true;
  BlendMode blend = BlendMode::Opaque;

  // Named properties. "_Color" is `color`; the main texture name is `texture`.
  void set_float(std::string_view name, float value);
  float get_float(std::string_view name, float fallback = 0.0f) const;
  bool has_float(std::string_view name) const;
  void set_color(std::string_view name, Color value);
  Color get_color(std::string_view name, Color fallback = Color::white()) const;
  bool has_color(std::string_view name) const;
  void set_texture(std::string_view name, TexturePtr texture);
  TexturePtr get_texture(std::string_view name) const;
  void set_texture_scale(std::string_view name, Vec2 scale);
  Vec2 get_texture_scale(std::string_view name) const;
  void set_texture_offset(std::string_view name, Vec2 offset);
  Vec2 get_texture_offset(std::string_view name) const;

  // The colour drawn: `color` tinted by "_TintColor" when set.
  Color final_color() const;

 private:
  struct TextureSlot {
    std::string name;
    TexturePtr texture;
    Vec2 scale{1.0f, 1.0f};
    Vec2 offset{0.0f, 0.0f};
  };
  bool is_main(std::string_view name) const { return name == main_texture_name; }
  TextureSlot* find_slot(std::string_view name);
  const TextureSlot* find_slot(std::string_view name) const;
  TextureSlot& slot(std::string_view name);

  uint32_t id_;
  std::string name_;
  std::vector<std::pair<std::string, float>> floats_;
  std::vector<std::pair<std::string, Color>> colors_;
  std::vector<TextureSlot> textures_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine::render
