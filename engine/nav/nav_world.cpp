/*
 * Keeps a scene's navigation mesh and a Detour crowd over it, and moves the registered agents with
 * that crowd. A build takes the agents off the crowd, drops it before the mesh it points to, makes
 * both anew, then places the agents again and renews their targets. An agent is on the mesh while
 * its index_ is not negative, and that index means something only to the present crowd. Each
 * update follows objects moved by other code, steps the crowd, tests for arrival and writes the
 * transforms. The crowd works one cell height above the ground, so its positions are lowered
 * before they meet a transform or a target.
 */
#include "engine/nav/nav_world.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_geometry.h"
#include "engine/world.h"

namespace engine::nav {
namespace {

// The crowd's fixed capacity. Agents beyond it stay registered but off the mesh.
constexpr int kMaxAgents = 256;
// Detour derives its neighbour grid and the box in which it searches for a new agent's polygon
// from this radius.
constexpr float kMaxAgentRadius = 1.0f;
// The path length left, in metres, at which an agent without a stopping distance has arrived.
constexpr float kArriveDistance = 0.05f;
constexpr int kCornerBuffer = 32;

// The crowd comes from dtAllocCrowd, so it has to go back through dtFreeCrowd and not through
// delete.
struct CrowdFree {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

Vec3 to_vec(const float* p) { return {p[0], p[1], p[2]}; }

// Obstacle avoidance presets, from cheapest to best.
void configure_avoidance(dtCrowd& crowd) {
  struct Preset {
    unsigned char divs, rings, depth;
  } presets[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
  for (int i = 0; i < 4; ++i) {
    dtObstacleAvoidanceParams p;
    // Starts from slot 0 so that the fields not set below keep Detour's defaults. Slot 0 is itself
    // rewritten in the first pass, but only in those four fields.
    std::memcpy(&p, crowd.getObstacleAvoidanceParams(0), sizeof(p));
    p.velBias = 0.5f;
    p.adaptiveDivs = presets[i].divs;
    p.adaptiveRings = presets[i].rings;
    p.adaptiveDepth = presets[i].depth;
    crowd.setObstacleAvoidanceParams(i, &p);
  }
}

// The states in which a path search is asked for or still running. A failed search and an agent
// without a target are not pending.
bool pending_state(unsigned char s) {
  return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

// The agents are not owned. The three arrays are scratch space that remaining_distance overwrites
// on each walk, so two such calls must not run at once.
struct NavWorld::Crowd {
  std::unique_ptr<dtCrowd, CrowdFree> crowd;
  std::vector<NavAgent*> agents;  // enabled, on the mesh or not
  float corners[kCornerBuffer * 3];
  unsigned char flags[kCornerBuffer];
  dtPolyRef polys[kCornerBuffer];
};

NavWorld::NavWorld(World& world) : world_(world), crowd_(std::make_unique<Crowd>()) {}

NavWorld::~NavWorld() {
  // Agents may outlive this module. Clearing nav_ makes their getters fall back to neutral values
  // instead of following a dead pointer.
  for (NavAgent* a : crowd_->agents) {
    a->index_ = -1;
    a->registered_ = false;
    a->nav_ = nullptr;
  }
}

bool NavWorld::has_mesh() const { return mesh_.valid(); }
size_t NavWorld::agent_count() const { return crowd_->agents.size(); }
int NavWorld::max_agents() const { return kMaxAgents; }

// The old scene's mesh must not hold the new scene's agents while it loads (they would
// be snapped to the old floor): until the activation builds the new mesh there is none,
// as on a first load.
void NavWorld::scene_unloaded(World&) {
  for (NavAgent* a : crowd_->agents) unplace(*a);
  crowd_->crowd.reset();
  mesh_.clear();
  // Set although there is no mesh now: otherwise add or ensure_mesh would build from a scene that
  // is still loading.
  ever_built_ = true;
  built_this_frame_ = false;
}

void NavWorld::scene_activated(World&) {
  if (!built_this_frame_) build();  // unless an agent of this scene already had it built
  built_this_frame_ = false;
}

void NavWorld::after_update(World& world) {
  built_this_frame_ = false;
  move_agents(world.time().delta_time);
}

// Cleared here as well as in after_update, so that a build from an earlier frame cannot make a
// later scene_activated skip its own.
void NavWorld::end_frame(World&) { built_this_frame_ = false; }

void NavWorld::ensure_mesh() {
  // Lets a query made before the first activation build the mesh. An empty or failed build counts
  // as built, so queries do not repeat it on each call.
  if (!ever_built_) build();
}

bool NavWorld::build() {
  NavGeometry geometry;
  collect_scene_geometry(world_, geometry_layers, geometry);
  // An empty scene still loses its old mesh and crowd. Both flags are set, so neither a query nor
  // an activation in this frame collects the geometry again.
  if (geometry.triangle_count() == 0) {
    ever_built_ = true;
    built_this_frame_ = true;
    for (NavAgent* a : crowd_->agents) unplace(*a);
    crowd_->crowd.reset();
    mesh_.clear();
    log_info("navigation mesh: no static geometry in scene '", world_.active_scene_name(), "'");
    return false;
  }
  return build(geometry);
}

bool NavWorld::build(const NavGeometry& geometry) {
  ever_built_ = true;
  built_this_frame_ = true;
  // Must come before the reset: unplace hands the slot back to the live crowd, and no index may
  // survive into the next one.
  for (NavAgent* a : crowd_->agents) unplace(*a);
  crowd_->crowd.reset();
  bool ok = mesh_.build(geometry, settings_);
  if (ok) {
    crowd_->crowd.reset(dtAllocCrowd());
    // If this fails the mesh remains and still answers queries; only the agents have nowhere to
    // go.
    if (!crowd_->crowd || !crowd_->crowd->init(kMaxAgents, kMaxAgentRadius, mesh_.detour_mesh())) {
      log_error("navigation: cannot create the agent crowd");
      crowd_->crowd.reset();
      ok = false;
    } else {
      configure_avoidance(*crowd_->crowd);
      const NavMeshStats& st = mesh_.stats();
      log_info("navigation mesh built in ", std::round(st.build_ms * 10.0) / 10.0, " ms (", st.polygons,
               " polygons from ", st.input_triangles, " triangles, scene '", world_.active_scene_name(), "'",
               st.source == TileSource::Built ? "" : st.source == TileSource::Memory ? ", kept from earlier" : ", from the cache",
               ")");
    }
  }
  // Also runs after a failed build, when place returns false for want of a crowd. The destinations
  // are kept, so a later build can take them up again.
  for (NavAgent* a : crowd_->agents) {
    if (!place(*a, a->transform().position())) continue;
    if (a->has_destination_) request_target(*a);
  }
  return ok;
}

bool NavWorld::sample_position(const Vec3& p, float max_distance, NavHit& hit) {
  ensure_mesh();
  return mesh_.sample_position(p, max_distance, hit);
}

bool NavWorld::calculate_path(const Vec3& from, const Vec3& to, NavPath& path) {
  ensure_mesh();
  return mesh_.calculate_path(from, to, path);
}

// ---------------------------------------------------------------------------
// Agents

void NavWorld::add(NavAgent& a) {
  if (a.registered_) return;
  a.registered_ = true;
  crowd_->agents.push_back(&a);
  if (!ever_built_) {
    build();  // places every registered agent, this one included
    return;
  }
  // An agent too far from the mesh stays in the list, and the next build tries it again.
  if (place(a, a.transform().position()) && a.has_destination_) request_target(a);
}

void NavWorld::remove(NavAgent& a) {
  if (!a.registered_) return;
  unplace(a);
  a.registered_ = false;
  std::erase(crowd_->agents, &a);
}

bool NavWorld::place(NavAgent& a, const Vec3& position) {
  // Gives up the old slot first, so a failed place leaves the agent off the mesh. The new slot has
  // no target; callers have to follow with request_target.
  unplace(a);
  if (!crowd_->crowd) return false;
  Vec3 feet = position - Vec3(0.0f, a.base_offset_, 0.0f);
  // Half extents of the search box. Radius 0.5 and height 2 search 1 m to each side and 2 m up and
  // down.
  float across = std::max(2.0f * a.radius_, 0.5f);
  Vec3 on_mesh;
  if (!mesh_.find_nearest(feet, Vec3(across, std::max(a.height_, 0.5f), across), on_mesh)) return false;
  dtCrowdAgentParams p;
  std::memset(&p, 0, sizeof(p));
  // Added with zeroed parameters; push_params fills in the real ones, and it needs index_ to be
  // set before it does anything.
  int index = crowd_->crowd->addAgent(&on_mesh.x, &p);
  if (index < 0) {
    log_error("navigation: no room for agent ", object_path(&a.game_object()), " (", kMaxAgents, " agents at most)");
    return false;
  }
  a.index_ = index;
  a.arrived_ = false;
  push_params(a);
  if (a.update_position) a.transform().set_position(on_mesh + Vec3(0.0f, a.base_offset_, 0.0f));
  // Read back from the transform and not computed, because move_agents compares it with the
  // transform and would take a rounding difference for a move.
  a.last_position_ = a.transform().position();
  return true;
}

void NavWorld::unplace(NavAgent& a) {
  // Leaves the agent registered and its destination as it was; only the crowd slot goes.
  if (a.index_ < 0) return;
  if (crowd_->crowd) crowd_->crowd->removeAgent(a.index_);
  a.index_ = -1;
}

void NavWorld::push_params(NavAgent& a) {
  // Detour copies these parameters, so a changed agent setting takes effect only after another
  // call. Off the mesh this does nothing, and place makes up for it later.
  if (a.index_ < 0 || !crowd_->crowd) return;
  dtCrowdAgentParams p;
  std::memset(&p, 0, sizeof(p));
  p.radius = a.radius_;
  p.height = a.height_;
  p.maxAcceleration = a.acceleration_;
  // A top speed of zero brings the agent to a halt while it keeps its target and path.
  p.maxSpeed = a.stopped_ ? 0.0f : a.speed_;
  // For a radius of 0.5 neighbours count within 6 m, and the path is straightened over up to 15 m.
  p.collisionQueryRange = a.radius_ * 12.0f;
  p.pathOptimizationRange = a.radius_ * 30.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
  // A stopped agent has no velocity to choose, so it skips the avoidance sampling (the
  // larger part of a crowd update); the others still steer around it.
  if (a.avoidance_quality_ > 0 && !a.stopped_) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  // Quality 1 picks preset 0 and quality 4 preset 3. Quality 0 also gives 0, but then the
  // avoidance flag above is off.
  p.obstacleAvoidanceType = static_cast<unsigned char>(std::max(a.avoidance_quality_ - 1, 0));
  p.separationWeight = 2.0f;
  // remaining_distance walks the corridor with filter 0 as well; the two have to agree.
  p.queryFilterType = 0;
  p.userData = &a;
  crowd_->crowd->updateAgentParameters(a.index_, &p);
}

bool NavWorld::request_target(NavAgent& a) {
  if (a.index_ < 0 || !crowd_->crowd) return false;
  Vec3 on_mesh;
  uint64_t poly = 0;
  // Accepts a destination up to 4 m to the side and 8 m above or below the mesh. Beyond that the
  // crowd keeps the target it had.
  if (!mesh_.find_nearest(a.destination_, Vec3(4.0f, 8.0f, 4.0f), on_mesh, &poly)) return false;
  a.target_on_mesh_ = on_mesh;
  a.arrived_ = false;
  // Only files the request. The path is searched during later crowd updates, and until then the
  // agent counts as pending.
  return crowd_->crowd->requestMoveTarget(a.index_, static_cast<dtPolyRef>(poly), &on_mesh.x);
}

void NavWorld::reset_target(NavAgent& a) {
  if (a.index_ >= 0 && crowd_->crowd) crowd_->crowd->resetMoveTarget(a.index_);
}

const void* NavWorld::crowd_agent(const NavAgent& a) const {
  if (a.index_ < 0 || !crowd_->crowd) return nullptr;
  return crowd_->crowd->getAgent(a.index_);
}

float NavWorld::remaining_distance(const NavAgent& a) const {
  auto* ag = static_cast<const dtCrowdAgent*>(crowd_agent(a));
  if (!ag || !a.has_destination_) return 0.0f;
  Vec3 pos = to_vec(ag->npos) - Vec3(0.0f, mesh_.settings().cell_height, 0.0f);
  // Arrival reset the crowd's target, so the corridor no longer leads there and the straight line
  // is measured.
  if (a.arrived_) return glm::length(a.target_on_mesh_ - pos);
  if (pending_state(ag->targetState)) return std::numeric_limits<float>::infinity();
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return 0.0f;
  // The crowd keeps only the next few corners; walk the whole corridor for the distance.
  dtCrowdAgent* editable = crowd_->crowd->getEditableAgent(a.index_);
  // Needs the editable agent because findCorners is not a const method of the corridor.
  int n = editable->corridor.findCorners(crowd_->corners, crowd_->flags, crowd_->polys, kCornerBuffer,
                                         const_cast<NavMesh&>(mesh_).detour_query(), crowd_->crowd->getFilter(0));
  float total = 0.0f;
  Vec3 prev = pos;
  for (int i = 0; i < n; ++i) {
    Vec3 c = to_vec(&crowd_->corners[i * 3]) - Vec3(0.0f, mesh_.settings().cell_height, 0.0f);
    // From (0,0,0) over corners (3,0,0) and (3,0,4) this adds 3 and 4 to give 7.
    total += glm::length(c - prev);
    prev = c;
  }
  // Without an end flag the buffer filled up before the path ended; the rest is taken as a
  // straight line, so the result can be too short.
  if (n == 0 || !(crowd_->flags[n - 1] & DT_STRAIGHTPATH_END)) total += glm::length(a.target_on_mesh_ - prev);
  return total;
}

void NavWorld::move_agents(float dt) {
  dtCrowd* crowd = crowd_->crowd.get();
  if (!crowd) return;
  // An object moved by other code takes its agent along.
  for (NavAgent* a : crowd_->agents) {
    if (a->index_ < 0 || !a->update_position) continue;
    Vec3 p = a->transform().position();
    // Moves of up to a millimetre are ignored. An agent that has arrived is placed at its new spot
    // but not sent back to its destination.
    if (glm::length(p - a->last_position_) > 1e-3f && place(*a, p) && a->has_destination_ && !a->arrived_)
      request_target(*a);
  }
  // Also stops a NaN step. In a paused world the moves above have been followed all the same.
  if (!(dt > 0.0f)) return;
  crowd->update(dt, nullptr);
  const float lift = mesh_.settings().cell_height;  // from the mesh surface down to the ground
  for (NavAgent* a : crowd_->agents) {
    if (a->index_ < 0) continue;
    const dtCrowdAgent* ag = crowd->getAgent(a->index_);
    Vec3 pos = to_vec(ag->npos) - Vec3(0.0f, lift, 0.0f);
    if (a->has_destination_ && !a->arrived_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
      // The crowd knows only the next few corners. Unless the last one ends the path, their sum
      // says nothing about the distance left.
      bool final_leg = ag->ncorners == 0 || (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
      if (final_leg) {
        float d = 0.0f;
        Vec3 prev = pos;
        for (int i = 0; i < ag->ncorners; ++i) {
          Vec3 c = to_vec(&ag->cornerVerts[i * 3]) - Vec3(0.0f, lift, 0.0f);
          d += glm::length(c - prev);
          prev = c;
        }
        if (ag->ncorners == 0) d = glm::length(a->target_on_mesh_ - pos);
        // With a stopping distance the agent brakes early enough to halt there.
        float reach = kArriveDistance;
        if (a->stopping_distance_ > 0.0f) {
          float v = glm::length(to_vec(ag->vel));
          // Braking from speed v takes v²/2a: at 4 m/s and 8 m/s² that is 1 m, so a stopping
          // distance of 2 m gives a reach of 3 m. Zero acceleration skips the division.
          float braking = a->acceleration_ > 0.0f ? v * v / (2.0f * a->acceleration_) : 0.0f;
          reach = std::max(reach, a->stopping_distance_ + braking);
        }
        if (d <= reach) {
          a->arrived_ = true;
          crowd->resetMoveTarget(a->index_);  // brakes with its acceleration from here
        }
      }
    }
    if (a->update_position) {
      // Only a real move touches the transform: setting it marks the agent's whole body
      // (a soldier's model and hit boxes) for a refresh.
      const Vec3 placed = pos + Vec3(0.0f, a->base_offset_, 0.0f);
      if (placed != a->transform().position()) a->transform().set_position(placed);
      a->last_position_ = a->transform().position();
    }
    if (a->update_rotation) {
      // The height is left out so that agents stay upright on slopes. Below 0.1 m/s the old
      // heading stays, since the direction of so small a velocity means little.
      Vec3 v(ag->vel[0], 0.0f, ag->vel[2]);
      if (glm::length(v) > 0.1f) {
        Quat goal = math::look_rotation(v);
        a->transform().set_rotation(math::rotate_towards(a->transform().rotation(), goal, a->angular_speed_ * dt));
      }
    }
  }
}

// ---------------------------------------------------------------------------
// NavAgent: the parts that read the crowd

bool NavAgent::has_path() const {
  auto* ag = nav_ ? static_cast<const dtCrowdAgent*>(nav_->crowd_agent(*this)) : nullptr;
  return ag && has_destination_ && !arrived_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavAgent::path_pending() const {
  auto* ag = nav_ ? static_cast<const dtCrowdAgent*>(nav_->crowd_agent(*this)) : nullptr;
  return ag && pending_state(ag->targetState);
}

PathStatus NavAgent::path_status() const {
  auto* ag = nav_ ? static_cast<const dtCrowdAgent*>(nav_->crowd_agent(*this)) : nullptr;
  if (!ag || !has_destination_) return PathStatus::Invalid;
  // Tested before the crowd's state, because arrival resets the target and the state would then
  // read as Invalid. A search still running also gives Invalid; path_pending tells the two apart.
  if (arrived_) return PathStatus::Complete;
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return PathStatus::Invalid;
  return ag->partial ? PathStatus::Partial : PathStatus::Complete;
}

float NavAgent::remaining_distance() const { return nav_ ? nav_->remaining_distance(*this) : 0.0f; }

Vec3 NavAgent::velocity() const {
  auto* ag = nav_ ? static_cast<const dtCrowdAgent*>(nav_->crowd_agent(*this)) : nullptr;
  return ag ? to_vec(ag->vel) : Vec3(0.0f);
}

Vec3 NavAgent::desired_velocity() const {
  auto* ag = nav_ ? static_cast<const dtCrowdAgent*>(nav_->crowd_agent(*this)) : nullptr;
  // The velocity the path asks for, before avoidance and the acceleration limit shape the one
  // velocity() returns.
  return ag ? to_vec(ag->dvel) : Vec3(0.0f);
}

}  // namespace engine::nav
