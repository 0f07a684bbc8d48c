#pragma once
// An agent that walks its object along the navigation mesh. When enabled it is placed on
// the mesh at its object's position (snapped within about twice its radius and its
// height); an agent too far from the mesh reports is_on_nav_mesh() false and does not
// move. Agents move after the Updates, by the frame's game time.
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/nav/nav_mesh.h"

namespace engine::nav {

class NavWorld;

class NavAgent : public Behaviour {
 public:
  NavAgent();
  ~NavAgent() override;

  float speed() const { return speed_; }
  void set_speed(float v);
  float acceleration() const { return acceleration_; }
  void set_acceleration(float v);
  float angular_speed() const { return angular_speed_; }  // degrees per second
  void set_angular_speed(float v) { angular_speed_ = v < 0.0f ? 0.0f : v; }
  float stopping_distance() const { return stopping_distance_; }
  void set_stopping_distance(float v) { stopping_distance_ = v < 0.0f ? 0.0f : v; }
  float radius() const { return radius_; }
  void set_radius(float v);
  float height() const { return height_; }
  void set_height(float v);
  float base_offset() const { return base_offset_; }  // object origin above the mesh
  void set_base_offset(float v) { base_offset_ = v; }
  int avoidance_quality() const { return avoidance_quality_; }  // 0 (none) .. 4 (best)
  void set_avoidance_quality(int q);
  bool update_position = true;
  bool update_rotation = true;

  bool is_on_nav_mesh() const { return index_ >= 0; }
  // False when the agent is off the mesh or no point of the mesh lies near `target`.
  bool set_destination(const Vec3& target);
  const Vec3& destination() const { return destination_; }
  bool is_stopped() const { return stopped_; }
  void set_stopped(bool stopped);  // keeps the path; the agent brakes to a halt
  void reset_path();
  bool has_path() const;
  bool path_pending() const;
  PathStatus path_status() const;
  // Along the path to the destination; infinity while a path is pending, 0 with none.
  float remaining_distance() const;
  Vec3 velocity() const;
  Vec3 desired_velocity() const;
  // Moves the agent (and its object) to the mesh point nearest `position`; false if none.
  bool warp(const Vec3& position);

  void awake() override;
  void on_enable() override;
  void on_disable() override;

  static void reflect(Reflect<NavAgent>& r);

 private:
  friend class NavWorld;
  void params_changed();

  NavWorld* nav_ = nullptr;
  int index_ = -1;       // crowd slot while on the mesh
  bool registered_ = false;
  bool has_destination_ = false;
  bool arrived_ = false;
  bool stopped_ = false;
  Vec3 destination_{0.0f};
  Vec3 target_on_mesh_{0.0f};
  Vec3 last_position_{0.0f};  // where the agent last put its object
  float speed_ = 3.5f;
  float acceleration_ = 8.0f;
  float angular_speed_ = 120.0f;
  float stopping_distance_ = 0.0f;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  float base_offset_ = 0.0f;
  int avoidance_quality_ = 2;
};

}  // namespace engine::nav
