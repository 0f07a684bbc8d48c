/*
 * Keeps a navigation agent's settings and goal and tells the world's NavWorld about changes to
 * them. awake looks that service up, enabling adds the agent to it and disabling removes it. The
 * setters here store the clamped value before they push, because NavWorld is handed only the agent
 * itself. A new goal is stored the same way and put back if it is refused.
 */
#include "engine/nav/nav_agent.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/nav/nav_world.h"
#include "engine/world.h"

namespace engine::nav {

NavAgent::NavAgent() = default;

// Covers an agent destroyed while still registered, so that NavWorld is not left holding it.
NavAgent::~NavAgent() {
  if (nav_ && registered_) nav_->remove(*this);
}

void NavAgent::awake() { nav_ = &world().service<NavWorld>(); }

void NavAgent::on_enable() {
  // If awake has not run yet the lookup happens here, since the next line dereferences nav_.
  if (!nav_) awake();
  nav_->add(*this);
}

void NavAgent::on_disable() {
  if (nav_) nav_->remove(*this);
}

// Before awake there is no NavWorld to tell, and the new value just stays in its field.
void NavAgent::params_changed() {
  if (nav_) nav_->push_params(*this);
}

void NavAgent::set_speed(float v) {
  speed_ = v < 0.0f ? 0.0f : v;
  params_changed();
}

void NavAgent::set_acceleration(float v) {
  acceleration_ = v < 0.0f ? 0.0f : v;
  params_changed();
}

void NavAgent::set_radius(float v) {
  radius_ = v < 0.01f ? 0.01f : v;
  params_changed();
}

void NavAgent::set_height(float v) {
  height_ = v < 0.01f ? 0.01f : v;
  params_changed();
}

void NavAgent::set_avoidance_quality(int q) {
  avoidance_quality_ = q < 0 ? 0 : q > 4 ? 4 : q;
  params_changed();
}

namespace {
bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

bool NavAgent::set_destination(const Vec3& target) {
  if (!finite(target)) return false;
  if (!is_on_nav_mesh()) {
    log_debug("navigation agent ", object_path(&game_object()), " is not on the navigation mesh");
    return false;
  }
  // The flag is saved along with the goal: an agent that had no goal must be back to having none
  // if the request fails.
  Vec3 previous = destination_;
  bool had = has_destination_;
  destination_ = target;
  has_destination_ = true;
  if (nav_->request_target(*this)) return true;
  destination_ = previous;  // nothing reachable near the target: keep the old goal
  has_destination_ = had;
  return false;
}

void NavAgent::set_stopped(bool stopped) {
  if (stopped_ == stopped) return;
  stopped_ = stopped;
  params_changed();
}

void NavAgent::reset_path() {
  // destination_ keeps its last value; only the flag says that it no longer counts.
  has_destination_ = false;
  arrived_ = false;
  if (nav_) nav_->reset_target(*this);
}

bool NavAgent::warp(const Vec3& position) {
  // Being registered is enough here, so an agent that is off the mesh can still be placed on it.
  if (!nav_ || !registered_ || !finite(position)) return false;
  if (!nav_->place(*this, position)) return false;
  // The goal is requested again from the new place, so place must come first. The return value
  // reports the placement alone.
  if (has_destination_) nav_->request_target(*this);
  return true;
}

// Writes go through the public setters, so reflected values are clamped and pushed like any
// others.
void NavAgent::reflect(Reflect<NavAgent>& r) {
  r.name("NavAgent");
  r.property<float>("speed", [](NavAgent& a) { return a.speed(); }, [](NavAgent& a, float v) { a.set_speed(v); });
  r.property<float>("acceleration", [](NavAgent& a) { return a.acceleration(); },
                    [](NavAgent& a, float v) { a.set_acceleration(v); });
  r.property<float>("angularSpeed", [](NavAgent& a) { return a.angular_speed(); },
                    [](NavAgent& a, float v) { a.set_angular_speed(v); });
  r.property<float>("stoppingDistance", [](NavAgent& a) { return a.stopping_distance(); },
                    [](NavAgent& a, float v) { a.set_stopping_distance(v); });
  r.property<float>("radius", [](NavAgent& a) { return a.radius(); }, [](NavAgent& a, float v) { a.set_radius(v); });
  r.property<float>("height", [](NavAgent& a) { return a.height(); }, [](NavAgent& a, float v) { a.set_height(v); });
  r.property<bool>("isStopped", [](NavAgent& a) { return a.is_stopped(); },
                   [](NavAgent& a, bool v) { a.set_stopped(v); });
  r.property<Vec3>("destination", [](NavAgent& a) { return a.destination(); },
                   [](NavAgent& a, Vec3 v) { a.set_destination(v); });
  r.property<bool>("isOnNavMesh", [](NavAgent& a) { return a.is_on_nav_mesh(); }, {});
  r.property<bool>("hasPath", [](NavAgent& a) { return a.has_path(); }, {});
  r.property<float>("remainingDistance", [](NavAgent& a) { return a.remaining_distance(); }, {});
}

}  // namespace engine::nav
