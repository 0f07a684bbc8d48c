#pragma once
// Slides the privacy-policy button out and back, one press each way.
#include "engine/behaviour.h"
#include "engine/handle.h"

class i_button_listner_script : public engine::Behaviour {
 public:
  engine::ObjectRef privacy_policy_button;
  bool alter = true;

  void i_button_listner();

  static void reflect(engine::Reflect<i_button_listner_script>& r);
};
