#pragma once
// The navigation module of a world (a world service): the scene's navigation mesh, built
// from its static colliders when a scene is activated, and the crowd of agents on it.
#include <cstdint>
#include <memory>

#include "engine/math.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics_types.h"
#include "engine/system.h"

namespace engine {
class World;
}

namespace engine::nav {

class NavAgent;
struct NavGeometry;

class NavWorld final : public System {
 public:
  explicit NavWorld(World& world);
  ~NavWorld() override;
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  int order() const override { return 10; }
  void scene_unloaded(World& world) override;
  void scene_activated(World& world) override;
  void after_update(World& world) override;
  void end_frame(World& world) override;

  NavBuildSettings& settings() { return settings_; }
  uint32_t geometry_layers = physics::kAllLayers;  // layers whose colliders are walked on

  // Rebuilds from the colliders of the world now, or from given triangles. Agents are
  // placed again on the new mesh. Logs "navigation mesh built in N ms ...".
  bool build();
  bool build(const NavGeometry& geometry);
  bool has_mesh() const;
  NavMesh& mesh() { return mesh_; }

  bool sample_position(const Vec3& p, float max_distance, NavHit& hit);
  bool calculate_path(const Vec3& from, const Vec3& to, NavPath& path);

  size_t agent_count() const;   // enabled agents, on the mesh or not
  int max_agents() const;

 private:
  friend class NavAgent;
  struct Crowd;

  void ensure_mesh();
  void add(NavAgent& a);
  void remove(NavAgent& a);
  bool place(NavAgent& a, const Vec3& position);
  void unplace(NavAgent& a);
  void push_params(NavAgent& a);
  bool request_target(NavAgent& a);
  void reset_target(NavAgent& a);
  const void* crowd_agent(const NavAgent& a) const;
  float remaining_distance(const NavAgent& a) const;
  void move_agents(float dt);

  World& world_;
  NavBuildSettings settings_;
  NavMesh mesh_;
  std::unique_ptr<Crowd> crowd_;
  bool ever_built_ = false;
  bool built_this_frame_ = false;
};

}  // namespace engine::nav
