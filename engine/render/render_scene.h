#pragma once
// The drawable contents of a world: every enabled camera, light, mesh, line and sprite
// renderer registers here while active, so drawing never searches the object tree.
// A plain world service: it exists headless too and costs only the registration.
#include <cstdint>
#include <vector>

namespace engine {
class World;
}

namespace engine::render {

class Camera;
class Light;
class MeshRenderer;
class LineRenderer;
class SpriteRenderer;

class RenderScene {
 public:
  explicit RenderScene(World&) {}

  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Light*>& lights() const { return lights_; }
  const std::vector<MeshRenderer*>& mesh_renderers() const { return meshes_; }
  const std::vector<LineRenderer*>& line_renderers() const { return lines_; }
  const std::vector<SpriteRenderer*>& sprite_renderers() const { return sprites_; }

  void add(Camera* c) { cameras_.push_back(c); }
  void remove(Camera* c) { erase(cameras_, c); }
  void add(Light* l) { lights_.push_back(l); }
  void remove(Light* l) { erase(lights_, l); }
  void add(MeshRenderer* m) { meshes_.push_back(m); }
  void remove(MeshRenderer* m) { erase(meshes_, m); }
  void add(LineRenderer* l) { lines_.push_back(l); }
  void remove(LineRenderer* l) { erase(lines_, l); }
  void add(SpriteRenderer* s) { sprites_.push_back(s); }
  void remove(SpriteRenderer* s) { erase(sprites_, s); }

 private:
  // Unordered removal: registration order carries no meaning, drawing sorts anyway.
  template <class T>
  static void erase(std::vector<T*>& v, T* item) {
    for (size_t i = 0; i < v.size(); ++i)
      if (v[i] == item) {
        v[i] = v.back();
        v.pop_back();
        return;
      }
  }

  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<MeshRenderer*> meshes_;
  std::vector<LineRenderer*> lines_;
  std::vector<SpriteRenderer*> sprites_;
};

}  // namespace engine::render
