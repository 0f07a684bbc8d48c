/*
 * Implements the object tree and the delivery of named messages to behaviours. An object sits in
 * its parent's child list or, without a parent, in the world's root list, and set_parent moves it
 * between them. Changes to the active flag or the parent end in the world's refresh_subtree, as
 * the state in the hierarchy depends on the ancestors. New behaviours go through attach, which
 * links them to the object before the world hears of them.
 */
#include "engine/game_object.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::set_layer(int layer) {
  if (layer < 0 || layer > 31) {
    log_error("layer ", layer, " of ", object_path(this), " is outside 0..31");
    return;
  }
  layer_ = layer;
}

void GameObject::set_active(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  world_.refresh_subtree(*this);
}

GameObject& GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

void GameObject::set_parent(GameObject* parent, bool keep_world) {
  if (parent == parent_) return;
  // is_child_of counts the object itself, and a link to a descendant would make a loop that the
  // walks up the parents never leave.
  if (parent && (parent == this || parent->is_child_of(*this))) {
    log_error("cannot make ", object_path(this), " a child of its own descendant ", object_path(parent));
    return;
  }
  // The world pose is read while the old parent is still linked, because it can't be recovered
  // once parent_ changes.
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  Vec3 scale = transform_.lossy_scale();

  // The erase relies on the object being in the list that parent_ implies, so both must change
  // together.
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  } else {
    world_.roots_.erase(std::find(world_.roots_.begin(), world_.roots_.end(), this));
  }
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
    // Only roots can be persistent, so gaining a parent drops the flag.
    persistent_ = false;
  } else {
    // A new root joins the scene being built, if there is one, or else the active scene.
    scene_ = world_.building_slot_ >= 0 ? world_.building_slot_ : world_.active_slot_;
    world_.roots_.push_back(this);
  }

  transform_.invalidate();
  if (keep_world) {
    transform_.set_position(pos);
    transform_.set_rotation(rot);
    if (parent) {
      Vec3 ps = parent->transform_.lossy_scale();
      // World scale 6 under a parent scale of 2 gives local 3. A zero parent scale can't be
      // divided out, so the world value is used as it is.
      auto safe = [](float a, float b) { return b != 0.0f ? a / b : a; };
      transform_.set_local_scale({safe(scale.x, ps.x), safe(scale.y, ps.y), safe(scale.z, ps.z)});
    } else {
      transform_.set_local_scale(scale);
    }
  }
  world_.refresh_subtree(*this);
}

GameObject* GameObject::find_child(std::string_view name) const {
  for (GameObject* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

GameObject* GameObject::find(std::string_view path) const {
  const GameObject* o = this;
  size_t start = 0;
  while (o && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // Empty parts are skipped, so "a//b" and "/a/b/" both mean "a/b".
    if (!part.empty()) o = o->find_child(part);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  // A path with no names in it never leaves this object and counts as not found.
  return const_cast<GameObject*>(o == this ? nullptr : o);
}

bool GameObject::is_child_of(const GameObject& other) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o == &other) return true;
  return false;
}

int GameObject::sibling_index() const {
  const auto& list = parent_ ? parent_->children_ : world_.roots_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

Behaviour* GameObject::get_by_class(const ClassInfo& info) const {
  // Matches the exact class only; get<T>, which uses dynamic_cast, also finds derived classes.
  for (auto& b : behaviours_)
    if (b->info_ == &info && !b->destroy_pending_) return b.get();
  return nullptr;
}

Behaviour* GameObject::get_by_class(std::string_view class_name) const {
  for (auto& b : behaviours_)
    if (b->info_->name() == class_name && !b->destroy_pending_) return b.get();
  return nullptr;
}

void GameObject::attach(std::unique_ptr<Behaviour> b, const ClassInfo& info) {
  Behaviour& ref = *b;
  // The object and class must be set before registration and refresh receive the behaviour. The
  // reference outlives the move because only the unique_ptr moves.
  ref.object_ = this;
  ref.info_ = &info;
  behaviours_.push_back(std::move(b));
  world_.register_behaviour(ref);
  // During a batch the object is queued in place of an immediate refresh.
  if (world_.batch_depth_ > 0)
    world_.batch_pending_.push_back(ObjectRef(this));
  else
    world_.refresh_behaviour(ref);
}

bool GameObject::send_message(std::string_view method, const Value& arg, SendMode mode) {
  if (!active_in_hierarchy_) {
    if (mode == SendMode::RequireReceiver)
      log_error("SendMessage ", method, " has no receiver! (", object_path(this), " is inactive)");
    return false;
  }
  NameId id = find_name(method);
  bool any = false;
  if (id != kNoName) {
    // Index loop: a handler may add behaviours to this object.
    for (size_t i = 0; i < behaviours_.size(); ++i) {
      Behaviour* b = behaviours_[i].get();
      const MethodInfo* m = b->info_->find_method(id);
      if (!m) continue;
      // Having the method counts as receiving, even when the argument then does not fit and an
      // error is logged.
      any = true;
      bool ok = true;
      m->invoke(*b, arg, ok);
      if (!ok)
        log_error("SendMessage ", method, ": a ", type_name(arg.type()), " does not fit ", b->info_->name(), ".",
                  method, " on ", object_path(this));
    }
  }
  if (!any && mode == SendMode::RequireReceiver)
    log_error("SendMessage ", method, " has no receiver! (", object_path(this), ")");
  return any;
}

void GameObject::broadcast_message(std::string_view method, const Value& arg, SendMode mode) {
  if (!active_in_hierarchy_) return;
  send_message(method, arg, mode);
  // Each child checks its own active state, so an inactive one cuts off its whole branch. With
  // RequireReceiver, every active object reached that lacks the method logs an error.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->broadcast_message(method, arg, mode);
}

}  // namespace engine
