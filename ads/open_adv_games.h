#pragma once
// Opens a promoted game's store page from its package id.
#include <string>

#include "engine/behaviour.h"

class open_adv_games : public engine::Behaviour {
 public:
  void open_link(const std::string& pkg_id);

  static void reflect(engine::Reflect<open_adv_games>& r);
};
