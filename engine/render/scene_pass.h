#pragma once
// Draws what one camera sees: opaque meshes grouped by material and mesh and drawn
// instanced, then transparent meshes back to front, then lines and sprites. All scratch
// storage is kept between frames, so a steady scene allocates nothing. Internal to the
// renderer; needs the GL context current.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/sky_pass.h"

namespace engine {
class World;
}

namespace engine::render {

class Camera;
class GpuCache;
class MeshRenderer;
class Material;
struct RenderSettings;
class ShadowPass;
class SpriteRenderer;

struct PassStats {
  int draw_calls = 0;
  int instances = 0;
  int culled = 0;
};

class ScenePass {
 public:
  ScenePass() = default;
  ~ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;

  // Builds the programs `settings` call for now; others (a shadow filter or a sky the
  // settings turn to later) are built when a camera first needs them.
  bool init(bool gles, const RenderSettings& settings, std::string& error);
  // The sun's shadow map of this frame, or null; meshes sample it while it is active.
  void set_shadow(const ShadowPass* shadow) { shadow_ = shadow; }
  // Sets the camera's viewport, clears as the camera asks and draws.
  void draw(World& world, const Camera& camera, GpuCache& cache, PassStats& stats);

 private:
  struct DrawItem {
    uint64_t key;
    float distance;
    const MeshRenderer* renderer;
  };
  struct Instance {
    float model[16];
  };
  struct WorldVertex {
    Vec3 position;
    Vec2 uv;
    uint32_t rgba;
  };
  struct Batch {
    uint32_t texture;
    uint32_t first;
    uint32_t count;
  };
  struct Uniforms {
    int view_proj = -1, uv_transform = -1, color = -1, lit = -1, light_direction = -1, light_color = -1,
        ambient = -1, camera_position = -1, fog_color = -1, fog = -1, texture = -1, ambient_ground = -1,
        surface = -1, shadow_matrix = -1, shadow_map = -1, shadow = -1, shadow_fade = -1, point_position = -1,
        point_color = -1, point_count = -1, shadow_offset = -1;
  };
  static constexpr int kMaxPointLights = 4;

  void collect(World& world, const Camera& camera, const Mat4& view_proj, PassStats& stats);
  struct Run {
    uint32_t first;  // into the items and, offset by the pass's first instance, the instances
    uint32_t count;
    float nearest;
  };
  void draw_meshes(const std::vector<DrawItem>& items, const std::vector<Run>& runs, size_t first_instance,
                   GpuCache& cache, PassStats& stats);
  void build_lines(World& world, const Camera& camera, GpuCache& cache);
  void build_sprites(World& world, const Camera& camera, GpuCache& cache);
  void emit(uint32_t texture, const WorldVertex* v, int count);
  struct Program {
    uint32_t id = 0;
    Uniforms u;
  };
  void set_material(const Material& m, GpuCache& cache);
  void set_common(const Program& p, World& world, const Camera& camera, const Mat4& view_proj);
  // Binds the mesh program for plain or textured materials, setting its per-camera
  // uniforms the first time it is used for this camera.
  void use_mesh_program(bool textured);

  SkyPass sky_;
  const ShadowPass* shadow_ = nullptr;
  // By shadow filter (none, one tap, four taps), then [0] untextured: no texture fetch per
  // fragment; [1] textured.
  static constexpr int kShadowFilters = 3;
  Program mesh_[kShadowFilters][2];
  bool failed_[kShadowFilters] = {false, false, false};
  int filter_ = 0;  // this camera's; -1: no mesh program could be built
  bool gles_ = false;
  static int filter_for(const RenderSettings& settings, bool shadows_active);
  bool build_mesh_programs(int filter, std::string& error);
  // Builds a filter's programs on first use; false (logged once) when they cannot be.
  bool have_mesh_programs(int filter);
  // The filter this frame's shadows take (unshadowed when its programs cannot be built),
  // or -1 when not even the unshadowed programs can be. While shadows are asked for but a
  // frame has none (no sun or main camera yet, a camera cut), the shadowed programs draw
  // it with the shadows off rather than the unshadowed ones being compiled for a moment;
  // after `kDrawsBeforeUnshadowed` such camera draws in a row (about a second) the
  // unshadowed ones are built.
  int shadow_filter(World& world);
  static constexpr int kDrawsBeforeUnshadowed = 120;
  int draws_without_shadows_ = 0;
  bool shadows_drawn_ = false;  // this camera samples the sun's map
  Program world_;
  const Program* current_ = nullptr;
  bool prepared_[2] = {false, false};
  World* frame_world_ = nullptr;
  const Camera* frame_camera_ = nullptr;
  Mat4 view_proj_{1.0f};
  uint32_t instance_buffer_ = 0;
  size_t instance_capacity_ = 0;
  uint32_t world_vao_ = 0, world_buffer_ = 0;
  size_t world_capacity_ = 0;

  std::vector<DrawItem> opaque_, transparent_;
  std::vector<Run> opaque_runs_, transparent_runs_;
  std::vector<Instance> instances_;
  std::vector<WorldVertex> world_vertices_;
  std::vector<Batch> batches_;
  std::vector<std::pair<float, const SpriteRenderer*>> sprite_order_;
  Vec4 planes_[6];
};

}  // namespace engine::render
