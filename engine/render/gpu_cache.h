#pragma once
// GPU copies of textures and meshes, keyed by their program-wide ids. A texture or mesh is
// uploaded when first drawn and again after its version changes; copies of objects that no
// longer exist are released by collect_garbage(). Internal to the renderer.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/mesh.h"
#include "engine/texture.h"

namespace engine::render {

struct GpuMesh {
  uint32_t vao = 0;
  uint32_t vertex_buffer = 0;
  uint32_t index_buffer = 0;
  int32_t index_count = 0;
};

class GpuCache {
 public:
  GpuCache();
  ~GpuCache();  // needs the context current
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  // GL texture name; the 1x1 white texture for null or empty images. A texture with a
  // pixel source gives up its CPU copy once uploaded.
  uint32_t texture(const TexturePtr& texture);
  uint32_t white_texture() const { return white_; }
  // The mesh's vertex array, with instance attributes 3..6 (the model matrix) enabled (pointers set per draw).
  const GpuMesh* mesh(const MeshPtr& mesh);
  void collect_garbage();

  size_t texture_count() const { return textures_.size(); }
  size_t mesh_count() const { return meshes_.size(); }
  uint64_t uploads() const { return uploads_; }

 private:
  struct TextureEntry {
    uint32_t name = 0;
    uint32_t version = 0;
    int width = 0, height = 0;
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;
    TextureFormat format = TextureFormat::Rgba;
    std::weak_ptr<Texture> owner;
  };
  struct MeshEntry {
    GpuMesh gpu;
    uint32_t version = 0;
    std::weak_ptr<Mesh> owner;
  };
  static bool pixels_fit(const Texture& t);  // makes released pixels again
  void upload(TextureEntry& e, Texture& t);
  void upload(MeshEntry& e, const Mesh& m);

  uint32_t white_ = 0;
  std::unordered_map<uint32_t, TextureEntry> textures_;
  std::unordered_map<uint32_t, MeshEntry> meshes_;
  // One-entry memo: consecutive draws mostly share their texture.
  uint32_t last_texture_id_ = 0;
  TextureEntry* last_texture_ = nullptr;
  uint64_t uploads_ = 0;
};

}  // namespace engine::render
