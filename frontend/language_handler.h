#pragma once
// A pager over panels: shows the one at CurrentPanel, and pages forward and back over
// indices 1 to the last (index 0 is never paged to). With one panel or none, paging
// stays where it is.
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"

class languageHandler : public engine::Behaviour {
 public:
  int CurrentPanel = 1;
  std::vector<engine::ObjectRef> Panels;

  void on_enable() override { show_current(); }
  void NextPressed();
  void PrePressed();

  static void reflect(engine::Reflect<languageHandler>& r);

 private:
  void show_current();
  void click();
};
