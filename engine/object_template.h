#pragma once
// A template is a recipe for an object subtree: a builder plus field values applied after
// it. Each copy gets Awake and OnEnable at once, after the whole subtree exists.
#include <functional>
#include <string>
#include <vector>

#include "engine/value.h"

namespace engine {

class GameObject;
class World;

struct TemplateValue {
  std::string path;   // below the copy's root, "" for the root itself
  std::string field;  // "Class.field"
  Value value;
};

struct ObjectTemplate {
  std::string name;
  std::function<GameObject&(World&)> build;
  std::vector<TemplateValue> values;

  explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
