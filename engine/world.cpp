/*
 * Runs a game world: it owns objects in reusable slots, switches their behaviours on and off, and
 * advances them one frame per step(). Handles carry a slot index and a generation, and resolve
 * through the current world. Changes of activity go through refresh_subtree, which calls the hooks
 * at once or, while a Batch is open, queues the object until the outermost batch closes. destroy()
 * only queues; process_destruction does the work at two points of the frame. Scene loads swap the
 * active slot number, which decides which root objects count as live.
 */
#include "engine/world.h"

#include <algorithm>

#include "engine/log.h"

namespace engine {
namespace {
World* g_current = nullptr;
}

// Gives null when there is no current world, as well as for a stale handle.
GameObject* resolve_object(SlotId id) { return g_current ? g_current->resolve(id) : nullptr; }
Behaviour* resolve_behaviour(SlotId id) { return g_current ? g_current->resolve_behaviour(id) : nullptr; }
SlotId id_of(const GameObject* object) { return object->id(); }
SlotId id_of(const Behaviour* behaviour) { return behaviour->id(); }

// The new world takes over as current and remembers the one before it, which the destructor puts
// back. Reading the clock here makes the first step() measure its delta from construction rather
// than from zero.
World::World(std::unique_ptr<Clock> clock) : clock_(std::move(clock)), routines_(*this), delayed_(*this) {
  previous_current_ = g_current;
  g_current = this;
  last_real_ = clock_->now();
}

World::~World() {
  g_current = this;  // handles held by dying behaviours resolve here
  // Every object gets OnDisable and OnDestroy, survivors included.
  active_slot_ = -1;
  while (!roots_.empty()) destroy_now(*roots_.back());
  // systems_ holds bare pointers, some of them to services that services_ owns, so it is emptied
  // first. Both outlive the objects, whose OnDisable and OnDestroy hooks may still ask for a
  // service.
  systems_.clear();
  services_.clear();
  g_current = previous_current_;
}

World* World::current() { return g_current; }
void World::make_current() { g_current = this; }

// ---------------------------------------------------------------------------
// Objects

GameObject& World::create_object(std::string name, GameObject* parent) {
  uint32_t index;
  if (!free_objects_.empty()) {
    // A freed slot is reused with the generation that release_object raised. If the object in slot
    // 3 had handle {3, 0}, its successor gets {3, 1}, and the old handle resolves to null instead
    // of to the newcomer.
    index = free_objects_.back();
    free_objects_.pop_back();
  } else {
    index = static_cast<uint32_t>(objects_.size());
    objects_.emplace_back();
  }
  ObjectSlot& slot = objects_[index];
  slot.object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& o = *slot.object;
  o.id_ = {index, slot.generation};
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(&o);
  } else {
    // Only roots need a scene slot, since children take their activity from the parent. While
    // build_scene runs, the root belongs to the slot being built, which for an asynchronous load
    // is not the active one.
    o.scene_ = building_slot_ >= 0 ? building_slot_ : active_slot_;
    roots_.push_back(&o);
  }
  refresh_subtree(o);
  return o;
}

GameObject& World::instantiate(const ObjectTemplate& recipe, GameObject* parent) {
  // Holds back Awake and OnEnable until the parent and the template's values are set, so those
  // hooks see the finished object.
  Batch batch(*this);
  GameObject& root = recipe.build(*this);
  if (parent) root.set_parent(parent, false);
  for (const TemplateValue& tv : recipe.values) {
    GameObject* target = tv.path.empty() ? &root : root.find(tv.path);
    // The field is split at its first dot: "Door.speed" means field "speed" of the behaviour class
    // "Door". A missing target, dot, class or field, or a value that is refused, is logged and
    // skipped; the remaining values are still applied and the object is still returned.
    auto dot = tv.field.find('.');
    Behaviour* b = (target && dot != std::string::npos) ? target->get_by_class(tv.field.substr(0, dot)) : nullptr;
    const FieldInfo* f = b ? b->class_info().find_field(tv.field.substr(dot + 1)) : nullptr;
    if (!f || !f->set(*b, tv.value))
      log_error("template ", recipe.name, ": cannot set ", tv.field, " on '", tv.path, "'");
  }
  return root;
}

GameObject& World::instantiate(const ObjectTemplate& recipe, const Vec3& position, const Quat& rotation,
                               GameObject* parent) {
  // This outer batch keeps the depth above zero when the inner instantiate closes its own (1, 2,
  // 1, then 0 here), so the position and rotation are in place before Awake runs.
  Batch batch(*this);
  GameObject& root = instantiate(recipe, parent);
  root.transform().set_position_and_rotation(position, rotation);
  return root;
}

World::Batch::Batch(World& w) : world_(w) { world_.begin_batch(); }
World::Batch::~Batch() { world_.end_batch(); }

void World::end_batch() {
  // Only the outermost batch does the work. The depth is already zero during the loop below, so an
  // object that a hook creates without a batch of its own is refreshed immediately.
  if (--batch_depth_ > 0) return;
  // Awake/OnEnable for everything the batch touched, in the order it was touched.
  while (!batch_pending_.empty()) {
    std::vector<ObjectRef> pending;
    // Swapping the list out lets hooks queue more objects while this round is walked; the outer
    // loop picks those up. Entries are handles, so an object released in the meantime is skipped.
    // One queued twice does no harm, because refresh_behaviour acts only on a change of state.
    pending.swap(batch_pending_);
    for (const ObjectRef& r : pending)
      if (GameObject* o = r.get())
        for (size_t i = 0; i < o->behaviours_.size(); ++i) refresh_behaviour(*o->behaviours_[i]);
  }
}

void World::destroy(GameObject& object, float delay) {
  if (delay > 0.0f) {
    // The due time is in scaled game time: a time scale of 0 holds the countdown, and a scale of
    // 0.5 doubles the real wait. A zero or negative delay takes the path below.
    timed_destroys_.push_back({ObjectRef(&object), time_.time + delay});
    return;
  }
  if (object.destroy_pending_) return;
  // The flag keeps the object from being queued twice. It stays alive and resolvable until
  // process_destruction reaches it.
  object.destroy_pending_ = true;
  destroy_queue_.push_back(ObjectRef(&object));
}

void World::destroy(Behaviour& behaviour) {
  if (behaviour.destroy_pending_) return;
  // Lookups by class skip the behaviour from now on, but the frame loop does not test this flag,
  // so its hooks keep running until process_destruction.
  behaviour.destroy_pending_ = true;
  behaviour_destroy_queue_.push_back(&behaviour);
}

void World::dont_destroy_on_load(GameObject& object) {
  if (object.parent_) {
    log_warning("only root objects survive scene loads; ", object_path(&object), " is not a root");
    return;
  }
  // Two marks work together: unload_scene_objects passes over persistent roots, and slot 0 counts
  // as live whichever scene is active.
  object.persistent_ = true;
  object.scene_ = 0;
}

GameObject* World::resolve(SlotId id) const {
  if (id.index >= objects_.size()) return nullptr;
  const ObjectSlot& s = objects_[id.index];
  return s.generation == id.generation ? s.object.get() : nullptr;
}

Behaviour* World::resolve_behaviour(SlotId id) const {
  if (id.index >= behaviour_slots_.size()) return nullptr;
  const BehaviourSlot& s = behaviour_slots_[id.index];
  return s.generation == id.generation ? s.behaviour : nullptr;
}

void World::register_behaviour(Behaviour& b) {
  uint32_t index;
  if (!free_behaviours_.empty()) {
    index = free_behaviours_.back();
    free_behaviours_.pop_back();
  } else {
    index = static_cast<uint32_t>(behaviour_slots_.size());
    behaviour_slots_.emplace_back();
  }
  // The slot keeps its generation from the last release, so handles to the behaviour that used it
  // before no longer match.
  behaviour_slots_[index].behaviour = &b;
  b.id_ = {index, behaviour_slots_[index].generation};
  // Most behaviours of a scene (renderers, colliders) have nothing to do each frame.
  if (b.frame_hooks_) update_list_.push_back(&b);
}

bool World::scene_live(int scene) const { return scene == 0 || scene == active_slot_; }

void World::refresh_subtree(GameObject& o) {
  // A root depends on its scene being live, a child on its parent. A child with active_self_ set
  // is still inactive under an inactive parent, and comes back by itself when the parent does.
  bool parent_active = o.parent_ ? o.parent_->active_in_hierarchy_ : scene_live(o.scene_);
  bool now = o.active_self_ && parent_active;
  bool was = o.active_in_hierarchy_;
  // Stored before any hook runs, so hooks that query this object see its new state.
  o.active_in_hierarchy_ = now;
  if (now) o.was_ever_active_ = true;
  // Sequences end only when the object goes inactive. Disabling a single behaviour goes through
  // refresh_behaviour alone, which leaves them running. The stop is immediate even inside a batch,
  // where OnDisable waits.
  if (was && !now)
    for (auto& b : o.behaviours_) routines_.stop_all(*b);
  if (batch_depth_ > 0) {
    if (!o.behaviours_.empty()) batch_pending_.push_back(ObjectRef(&o));
  } else {
    for (size_t i = 0; i < o.behaviours_.size(); ++i) refresh_behaviour(*o.behaviours_[i]);
  }
  // Parents are handled before children, as each child reads the flag just set on its parent.
  // Indexing rather than iterators tolerates hooks that add children during the walk.
  for (size_t i = 0; i < o.children_.size(); ++i) refresh_subtree(*o.children_[i]);
}

void World::refresh_behaviour(Behaviour& b) {
  GameObject& o = *b.object_;
  if (o.active_in_hierarchy_ && !b.awoken_) {
    // Set before the call so that a refresh triggered from inside awake() cannot call it again.
    // Awake depends only on the object being active; a disabled behaviour gets it too, without
    // OnEnable.
    b.awoken_ = true;
    b.awake();
  }
  // Worked out after awake(), which may have disabled the behaviour or deactivated the object; in
  // that case OnEnable is not called.
  bool should_be_on = o.active_in_hierarchy_ && b.enabled_;
  if (should_be_on && !b.on_) {
    b.on_ = true;
    b.on_enable();
  } else if (!should_be_on && b.on_) {
    b.on_ = false;
    b.on_disable();
  }
}

void World::destroy_now(GameObject& o) {
  // OnDisable (and the end of every sequence) across the subtree first, then OnDestroy.
  o.destroy_pending_ = true;
  // Clearing this flag makes the refresh below turn the whole subtree off, which calls OnDisable
  // and stops sequences through the usual path.
  o.active_self_ = false;
  {
    int saved_batch = batch_depth_;
    batch_depth_ = 0;  // destruction callbacks run now, whatever batch is open
    refresh_subtree(o);
    batch_depth_ = saved_batch;
  }
  // The subtree is listed breadth first before any OnDestroy runs, so parents hear of it before
  // their children, and children added by a handler do not disturb the walk.
  std::vector<GameObject*> order;
  order.push_back(&o);
  for (size_t i = 0; i < order.size(); ++i)
    for (GameObject* c : order[i]->children_) order.push_back(c);
  for (GameObject* x : order) {
    x->destroy_pending_ = true;
    // OnDestroy pairs with Awake: objects that were never active, and behaviours that never awoke,
    // get none.
    if (!x->was_ever_active_) continue;
    for (size_t i = 0; i < x->behaviours_.size(); ++i) {
      Behaviour& b = *x->behaviours_[i];
      if (b.awoken_) b.on_destroy();
    }
  }
  if (o.parent_) {
    auto& siblings = o.parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), &o));
    o.parent_ = nullptr;
  } else if (auto it = std::find(roots_.begin(), roots_.end(), &o); it != roots_.end()) {
    roots_.erase(it);
  }
  release_object(o);
}

void World::release_object(GameObject& o) {
  // Children may have been added by OnDestroy handlers; release whatever is there now.
  while (!o.children_.empty()) {
    GameObject* c = o.children_.back();
    // Detached before the recursion, so the list shrinks on each pass and the loop ends even when
    // handlers have added children.
    o.children_.pop_back();
    c->parent_ = nullptr;
    release_object(*c);
  }
  for (auto& b : o.behaviours_) {
    routines_.stop_all(*b);
    routines_.forget_owner(*b);
    BehaviourSlot& s = behaviour_slots_[b->id_.index];
    s.behaviour = nullptr;
    // Raising the generation invalidates the handles given out for this behaviour before its index
    // goes back on the free list.
    ++s.generation;
    free_behaviours_.push_back(b->id_.index);
    auto it = std::find(update_list_.begin(), update_list_.end(), b.get());
    // Leaves a hole instead of erasing, because step() may be walking the list by index and
    // erasing would shift later behaviours past it. The holes are removed at the end of the frame.
    if (it != update_list_.end()) {
      *it = nullptr;
      update_list_has_holes_ = true;
    }
  }
  ObjectSlot& slot = objects_[o.id_.index];
  // Raised before the object is deleted, so handles already resolve to null while its destructor
  // runs.
  ++slot.generation;
  free_objects_.push_back(o.id_.index);
  slot.object.reset();
}

void World::process_destruction() {
  if (!timed_destroys_.empty()) {
    // destroy() without a delay only queues, so no hook can touch this list during the walk. The
    // reset handle marks an entry as spent for the erase below, and the object itself goes later
    // in this same call.
    for (auto& td : timed_destroys_)
      if (td.due <= time_.time + kTimeSlack)
        if (GameObject* o = td.object.get()) {
          td.object.reset();
          destroy(*o);
        }
    std::erase_if(timed_destroys_, [](const TimedDestroy& td) { return !td.object; });
  }
  // Behaviours go before objects. Both loops swap the queue out and repeat until it is empty, so
  // something destroyed by an OnDestroy handler of the same kind goes in this call too.
  while (!behaviour_destroy_queue_.empty()) {
    std::vector<Behaviour*> queue;
    queue.swap(behaviour_destroy_queue_);
    for (Behaviour* b : queue) {
      GameObject& o = *b->object_;
      if (o.destroy_pending_) continue;  // goes with its object
      if (b->on_) {
        b->on_ = false;
        b->on_disable();
      }
      routines_.stop_all(*b);
      if (b->awoken_) b->on_destroy();
      // Stopped a second time because on_destroy() may have started new sequences.
      routines_.stop_all(*b);
      routines_.forget_owner(*b);
      BehaviourSlot& s = behaviour_slots_[b->id_.index];
      s.behaviour = nullptr;
      ++s.generation;
      free_behaviours_.push_back(b->id_.index);
      auto it = std::find(update_list_.begin(), update_list_.end(), b);
      if (it != update_list_.end()) {
        *it = nullptr;
        update_list_has_holes_ = true;
      }
      auto& list = o.behaviours_;
      // Removed from its object last, since the steps above still use b.
      list.erase(std::find_if(list.begin(), list.end(), [b](auto& p) { return p.get() == b; }));
    }
  }
  while (!destroy_queue_.empty()) {
    std::vector<ObjectRef> queue;
    queue.swap(destroy_queue_);
    for (const ObjectRef& r : queue)
      if (GameObject* o = r.get()) destroy_now(*o);
  }
}

// ---------------------------------------------------------------------------
// Lookups

GameObject* World::find_with_tag(std::string_view tag) const {
  // Searches in slot order. As freed slots are reused, the first match is not necessarily the
  // oldest object.
  for (const auto& s : objects_)
    if (s.object && s.object->active_in_hierarchy_ && s.object->tag_ == tag) return s.object.get();
  return nullptr;
}

std::vector<GameObject*> World::find_all_with_tag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& s : objects_)
    if (s.object && s.object->active_in_hierarchy_ && s.object->tag_ == tag) out.push_back(s.object.get());
  return out;
}

GameObject* World::find(std::string_view name_or_path) const {
  if (name_or_path.find('/') != std::string_view::npos) {
    // find_path also returns inactive objects, so activity is checked here. A name without a slash
    // is compared with all active objects, not just roots.
    GameObject* o = find_path(name_or_path);
    return o && o->active_in_hierarchy_ ? o : nullptr;
  }
  for (const auto& s : objects_)
    if (s.object && s.object->active_in_hierarchy_ && s.object->name_ == name_or_path) return s.object.get();
  return nullptr;
}

GameObject* World::find_path(std::string_view path) const {
  // "/A/B/C" becomes root name "A" and remainder "B/C". If several live roots are called "A", they
  // are tried in turn until one contains the remainder.
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view root_name = path.substr(0, slash);
  for (GameObject* r : roots_) {
    if (!scene_live(r->scene_) || r->name_ != root_name) continue;
    if (slash == std::string_view::npos) return r;
    if (GameObject* o = r->find(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

std::vector<Behaviour*> World::find_all_of_class(const ClassInfo& info, bool include_inactive) const {
  // Matches the exact class by its info pointer, so derived classes do not count, unlike in
  // find_all, which uses dynamic_cast. With include_inactive, objects of a scene still being
  // staged are found as well.
  std::vector<Behaviour*> out;
  for (const auto& s : objects_)
    if (s.object && (include_inactive || s.object->active_in_hierarchy_))
      for (auto& b : s.object->behaviours_)
        if (b->info_ == &info && !b->destroy_pending_) out.push_back(b.get());
  return out;
}

std::vector<GameObject*> World::roots() const {
  std::vector<GameObject*> out;
  // Roots of a staged scene are left out until it is activated.
  for (GameObject* r : roots_)
    if (scene_live(r->scene_)) out.push_back(r);
  return out;
}

// ---------------------------------------------------------------------------
// Frame loop

void World::set_time_scale(float scale) {
  if (scale < 0.0f) return;
  // Held until the next step() so that the scale and delta stay the same throughout a frame. Zero
  // is accepted and stops scaled time.
  pending_time_scale_ = scale;
}

void World::add_system(System* system) {
  if (running_systems_ > 0) {
    // A service made inside a hook joins from the next phase; the list is being walked.
    pending_systems_.push_back(system);
    return;
  }
  systems_.push_back(system);
  // A stable sort keeps systems of equal order in the sequence they were added.
  std::stable_sort(systems_.begin(), systems_.end(), [](System* a, System* b) { return a->order() < b->order(); });
}

void World::remove_system(System* system) {
  // Nulls the entry rather than erasing it, because run_systems may be walking the list by index.
  // Erasing waits until no walk is under way.
  std::replace(systems_.begin(), systems_.end(), system, static_cast<System*>(nullptr));
  std::erase(pending_systems_, system);
  if (running_systems_ == 0) std::erase(systems_, nullptr);
}

void World::run_systems(void (System::*hook)(World&)) {
  // A counter rather than a flag, since a hook may lead to another run_systems call. Only the
  // outermost run drops the holes and admits the pending systems.
  ++running_systems_;
  for (size_t i = 0; i < systems_.size(); ++i)
    if (System* s = systems_[i]) (s->*hook)(*this);
  --running_systems_;
  if (running_systems_ == 0) {
    std::erase(systems_, nullptr);
    if (!pending_systems_.empty()) {
      std::vector<System*> pending;
      pending.swap(pending_systems_);
      for (System* s : pending) add_system(s);
    }
  }
}

void World::step() {
  // Handles resolve through the current world, so it must be this one before any hook runs.
  make_current();
  in_frame_ = true;

  clock_->advance();
  double now = clock_->now();
  // Clocks add up in double so waits of whole seconds land on the expected frame.
  double udt = std::clamp(now - last_real_, 0.0, clock_->max_delta());
  // Takes the full clock reading, so time cut off by the clamp is dropped, not carried into the
  // next frame.
  last_real_ = now;
  time_.time_scale = pending_time_scale_;
  time_.unscaled_delta_time = static_cast<float>(udt);
  time_.unscaled_time += udt;
  time_.realtime_since_startup = now;
  time_.delta_time = static_cast<float>(udt * time_.time_scale);
  time_.time += udt * time_.time_scale;
  // The first frame has no history and takes its own delta. Later ones blend 80% old with 20% new:
  // 0.02 followed by a frame of 0.04 gives 0.024.
  time_.smooth_delta_time = time_.frame_count == 0 ? time_.delta_time
                                                   : time_.smooth_delta_time * 0.8f + time_.delta_time * 0.2f;
  ++time_.frame_count;

  process_scene_loads();
  run_systems(&System::begin_frame);

  // Start and Update. Behaviours added during this pass wait for the next frame.
  const size_t n = update_list_.size();
  // The behaviour may be null after a release, and on_ is tested again after start(), which may
  // have switched it off. started_ is set first, so Start runs once even if the behaviour is later
  // disabled and enabled again.
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = update_list_[i];
    if (!b || !b->on_) continue;
    if (!b->started_) {
      b->started_ = true;
      b->start();
      if (!b->on_) continue;
    }
    b->update();
  }
  delayed_.run();
  routines_.run_update_pass();
  run_systems(&System::after_update);

  const size_t n_late = update_list_.size();
  for (size_t i = 0; i < n_late; ++i) {
    Behaviour* b = update_list_[i];
    // A behaviour enabled after the update pass has not started yet, so it gets no LateUpdate
    // before its first Start and Update.
    if (b && b->on_ && b->started_) b->late_update();
  }
  process_destruction();
  run_systems(&System::after_late_update);

  run_systems(&System::render);
  for (size_t i = 0; i < update_list_.size(); ++i) {
    Behaviour* b = update_list_[i];
    if (b && b->on_ && b->started_) b->on_gui();
  }
  // Sequences resumed here may destroy things, hence the second round of destruction right after.
  routines_.run_end_of_frame_pass();
  process_destruction();
  run_systems(&System::end_frame);

  if (update_list_has_holes_) {
    std::erase(update_list_, nullptr);
    update_list_has_holes_ = false;
  }
  in_frame_ = false;
  // Runs once in_frame_ is off and no list is being walked, so the load can delete objects at
  // once.
  if (pending_sync_) {
    pending_sync_ = false;
    if (const SceneInfo* info = scenes_.find(pending_sync_load_)) perform_load(*info);
  }
}

// ---------------------------------------------------------------------------
// Scenes

bool World::load_scene(std::string_view name) {
  const SceneInfo* info = scenes_.find(name);
  if (!info) {
    log_error("scene '", name, "' is not registered");
    return false;
  }
  // Inside a frame, or from a sequence's body, the switch waits for the end of the frame:
  // the code asking may belong to an object the load destroys.
  if (in_frame_ || routines_.any_running()) {
    pending_sync_ = true;
    // There is one pending name, so the last request made in a frame wins.
    pending_sync_load_ = info->name;
  } else {
    perform_load(*info);
  }
  return true;
}

bool World::load_scene(int build_index) {
  const SceneInfo* info = scenes_.find(build_index);
  if (!info) {
    log_error("no scene has build index ", build_index);
    return false;
  }
  return load_scene(info->name);
}

void World::reload_active_scene() {
  if (!active_scene_name_.empty()) load_scene(active_scene_name_);
}

std::shared_ptr<SceneLoad> World::load_scene_async(std::string_view name) {
  const SceneInfo* info = scenes_.find(name);
  if (!info) {
    log_error("scene '", name, "' is not registered");
    return nullptr;
  }
  auto op = std::make_shared<SceneLoad>();
  op->name_ = info->name;
  // Nothing is built yet: process_scene_loads picks the request up in a later step(). The caller
  // and the world share the operation, through which activation can be held back.
  async_loads_.push_back(op);
  return op;
}

bool World::scene_load_under_way() const {
  if (pending_sync_) return true;
  for (const auto& op : async_loads_)
    if (!op->built_ || op->allow_scene_activation) return true;
  return false;
}

void World::unload_scene_objects() {
  // Collected first because destroy_now removes each root from roots_, which would upset a direct
  // walk.
  std::vector<GameObject*> doomed;
  for (GameObject* r : roots_)
    if (!r->persistent_ && r->scene_ == active_slot_) doomed.push_back(r);
  for (GameObject* r : doomed) destroy_now(*r);
}

void World::build_scene(const SceneInfo& info, int slot) {
  // Saved and restored so that a nested build returns to the slot of the outer one.
  int saved = building_slot_;
  building_slot_ = slot;
  info.build(*this);
  building_slot_ = saved;
}

void World::perform_load(const SceneInfo& info) {
  const auto started = std::chrono::steady_clock::now();
  // The old scene goes while its slot is still the active one, since that number selects what to
  // destroy. Slot numbers are not reused: the first load gets 2, the next 3.
  unload_scene_objects();
  run_systems(&System::scene_unloaded);
  int slot = next_slot_++;
  active_slot_ = slot;
  active_scene_name_ = info.name;
  active_scene_index_ = info.build_index;
  {
    // The block ends the batch before the scene_activated hooks, so by then the new scene's Awake
    // and OnEnable calls have been made.
    Batch batch(*this);
    build_scene(info, slot);
  }
  time_.scene_load_time = time_.time;
  run_systems(&System::scene_activated);
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  log_info("scene '", info.name, "' loaded in ", ms, " ms");
}

void World::activate_scene(const SceneInfo& info, int slot) {
  unload_scene_objects();
  run_systems(&System::scene_unloaded);
  active_slot_ = slot;
  active_scene_name_ = info.name;
  active_scene_index_ = info.build_index;
  {
    // The objects already exist but were built inactive, so their flags need a refresh now that
    // the slot is live. The batch sets the flags of all these roots before the first Awake, which
    // lets one root's Awake find another.
    Batch batch(*this);
    std::vector<GameObject*> scene_roots;
    for (GameObject* r : roots_)
      if (r->scene_ == slot) scene_roots.push_back(r);
    for (GameObject* r : scene_roots) refresh_subtree(*r);
  }
  time_.scene_load_time = time_.time;
  run_systems(&System::scene_activated);
  log_info("scene '", info.name, "' activated");
}

void World::process_scene_loads() {
  if (async_loads_.empty()) return;
  // Only the oldest request is worked on. One that is built but held back therefore also holds up
  // the requests behind it.
  auto op = async_loads_.front();
  const SceneInfo* info = scenes_.find(op->name_);
  if (!op->built_) {
    // Built now into a slot that is not live: its objects exist but are not yet active.
    staging_slot_ = next_slot_++;
    build_scene(*info, staging_slot_);
    op->built_ = true;
    op->built_frame_ = time_.frame_count;
    op->progress_ = 0.9f;
    return;
  }
  // Activation comes at least one frame after building: a scene built in frame 5 can go live in
  // frame 6 at the earliest, which gives the caller a chance to see progress 0.9.
  if (op->allow_scene_activation && time_.frame_count > op->built_frame_) {
    int slot = staging_slot_;
    staging_slot_ = -1;
    activate_scene(*info, slot);
    op->progress_ = 1.0f;
    op->done_ = true;
    async_loads_.erase(async_loads_.begin());
  }
}

}  // namespace engine
