#pragma once
// Forwards a picture number to another object as the named message "change_tex".
#include "engine/behaviour.h"
#include "engine/handle.h"

class texture_no : public engine::Behaviour {
 public:
  engine::ObjectRef obj;

  void texture_is(int no);

  static void reflect(engine::Reflect<texture_no>& r);
};
