#pragma once
// Hides `Obj` whenever its own object is shown.
#include "engine/behaviour.h"
#include "engine/handle.h"

class Dummy : public engine::Behaviour {
 public:
  engine::ObjectRef Obj;

  void on_enable() override;
  static void reflect(engine::Reflect<Dummy>& r);
};
