/*
 * Keeps one list of cull distances, zero in every slot but one, and hands it to the camera on the
 * same object at start and on every later update.
 */
#include "view/cam_far_handler.h"

#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/value.h"

void CamFarHandler::start() {
  camera = engine::Ref<engine::render::Camera>(game_object().get<engine::render::Camera>());
  distances.assign(engine::render::Camera::kLayerCount, 0.0f);
  distances[kLayer] = Val;
  engine::render::Camera* c = camera.get();
  if (!c) {
    engine::log_debug("CamFarHandler: ", game_object().name(), " has no camera");
    return;
  }
  c->set_layer_cull_distances(distances);
  std::string line = "CamFarHandler: run; cull distances";
  // Reads the values back from the camera, so the log shows what the camera holds rather than what
  // was sent.
  for (float d : c->layer_cull_distances) line += " " + engine::format_float(d);
  engine::log_debug(line);
}

void CamFarHandler::update() {
  engine::render::Camera* c = camera.get();
  // The list is a public, reflected field, so its size is checked again before slot 29 is written.
  if (!c || distances.size() <= kLayer) return;
  distances[kLayer] = Val;
  c->set_layer_cull_distances(distances);
}

void CamFarHandler::reflect(engine::Reflect<CamFarHandler>& r) {
  r.name("CamFarHandler");
  r.field("Val", &CamFarHandler::Val);
  r.field("camera", &CamFarHandler::camera);
  r.field("distances", &CamFarHandler::distances);
}
